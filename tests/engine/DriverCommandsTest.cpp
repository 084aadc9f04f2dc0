// The driver's command table: the listing and the dispatch know the same commands.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless/Driver.h"
#include "tests/support/TestPaths.h"

namespace {

// The commands scripts use; dropping one from the table must fail here.
const std::vector<std::string> kScriptCommands = {
    "frames", "wait",  "fps",    "press",     "call",    "tap",       "tap-at",  "select",
    "key",    "pause", "resume", "quit",      "restart", "from-save", "network", "motion",
    "ad",     "state", "events", "solutions", "expect",  "screenshot"};

TEST(DriverCommands, TheListingNamesEveryCommandTheDispatchKnows) {
    app::AppOptions o;
    o.headless = true;
    o.lang = "en";
    o.assetDir = tests::DataDir() + "/smoke";
    std::ostringstream out;
    app::Driver d(o, out);

    std::vector<std::string> listed;
    std::istringstream listing(app::Driver::CommandListing());
    // Without a space, find gives npos and substr keeps the whole line, so a command listed alone
    // still yields its name.
    for (std::string line; std::getline(listing, line);)
        listed.push_back(line.substr(0, line.find(' ')));
    // The vectors compare element by element, so an added, dropped or moved command fails here.
    EXPECT_EQ(listed, kScriptCommands);

    for (const std::string& name : kScriptCommands) {
        std::string error;
        d.Execute(name, error);
        // The result of Execute is ignored: a bare name may well fail for want of arguments, and
        // that still proves the dispatch knows it.
        EXPECT_EQ(error.find("unknown command"), std::string::npos) << name << ": " << error;
    }

    std::string error;
    EXPECT_FALSE(d.Execute("bogus", error));
    // The leading space makes the name match at the start of a word.
    for (const std::string& name : kScriptCommands)
        EXPECT_NE(error.find(" " + name), std::string::npos) << "unknown-command line: " << name;
}

} // namespace
