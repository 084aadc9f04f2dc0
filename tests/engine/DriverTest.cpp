// The driver's contract with scripts: failure lines, and the exact keys of its JSON lines.
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/Driver.h"

namespace {

app::AppOptions Options() {
    app::AppOptions o;
    o.headless = true;
    o.lang = "en";
    o.assetDir = TENROOMS_TEST_DATA "/smoke"; // no game scenes: the driver itself is under test
    return o;
}

TEST(Driver, FailingLineIsNamedAndStopsTheRun) {
    std::ostringstream out, err;
    app::Driver d(Options(), out);
    std::istringstream script("# comment\nframes 2\nbogus 1\nframes 1\n");
    EXPECT_EQ(d.Run(script, err), 1);
    EXPECT_NE(err.str().find("line 3: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("unknown command 'bogus'"), std::string::npos) << err.str();
    for (const char* bad : {"frames x", "press", "call NoSuch.Op", "expect scene", "network up",
                            "ad dance", "tap nothing-here", "select 3", "key"}) {
        std::string error;
        EXPECT_FALSE(d.Execute(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Driver, EventsLineHasExactlyItsKeys) {
    std::ostringstream out, err;
    app::Driver d(Options(), out);
    std::istringstream script("frames 1\nevents\nsolutions\n");
    ASSERT_EQ(d.Run(script, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    auto events = nlohmann::json::parse(first);
    std::vector<std::string> keys;
    for (auto it = events.begin(); it != events.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ads", "bgm", "error", "info", "scenes", "se", "urls"}));
    EXPECT_FALSE(events["error"].empty()) << "the missing start-up scene is reported";
    EXPECT_TRUE(nlohmann::json::parse(second).is_object());
}

} // namespace
