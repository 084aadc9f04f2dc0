// The driver's contract with scripts: failure lines, and the exact keys of its JSON lines.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/Driver.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Prefs.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestPaths.h"

namespace {

app::AppOptions Options() {
    app::AppOptions o;
    o.headless = true;
    o.lang = "en";
    o.assetDir = tests::DataDir() + "/smoke"; // no game scenes: the driver itself is under test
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
        // A new string for each bad line, so a message left by the one before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(d.Execute(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Output that cannot be written (a full disk, a closed pipe) is a failed run, named at the line.
TEST(Driver, OutputThatCannotBeWrittenFailsTheRun) {
    struct FullDisk : std::streambuf {
        // The buffer never sets up a put area, so each character written comes here, and the eof
        // answer puts the stream into a failed state.
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    std::ostringstream err;
    app::Driver d(Options(), out);
    std::istringstream script("frames 1\nstate\nframes 1\n");
    EXPECT_NE(d.Run(script, err), 0);
    EXPECT_EQ(err.str(), "line 2: state: cannot write the output\n");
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
    // An nlohmann::json object iterates in sorted key order, so the expected list is alphabetical
    // whatever order the driver writes in.
    for (auto it = events.begin(); it != events.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ads", "bgm", "error", "info", "scenes", "se", "urls"}));
    EXPECT_FALSE(events["error"].empty()) << "the missing start-up scene is reported";
    EXPECT_TRUE(nlohmann::json::parse(second).is_object());
}

TEST(Driver, ExpectValuesAndCommentsParseAsWritten) {
    std::ostringstream out;
    app::Driver d(Options(), out);
    std::string error;
    // Outside quotes a '#' starts a comment, even one that holds quotes itself; null and -1 stand
    // as bare values.
    for (const char* ok : {R"(expect scene "")", R"(expect scene "" # no scene could start)",
                           R"(expect music.playing false # comment "quoted")",
                           R"(expect room null)", R"(expect selected -1)"}) {
        EXPECT_TRUE(d.Execute(ok, error)) << ok << ": " << error;
    }
    // Failing is not enough here, as a value cut off at the '#' would not match either. The
    // message must show "#" as what was expected.
    EXPECT_FALSE(d.Execute(R"(expect scene "#")", error)) << "a '#' inside quotes is the value";
    EXPECT_NE(error.find(R"(expected "#")"), std::string::npos) << error;
    // Parsers such as strtod take all three as numbers, so parsing alone would not refuse them.
    for (const char* bad : {"wait inf", "wait nan", "wait -1"}) {
        EXPECT_FALSE(d.Execute(bad, error)) << bad;
    }
}

TEST(Driver, LinesStayJsonWhenTextIsNotUtf8) {
    app::AppOptions o = Options();
    // The byte 0xff cannot occur in UTF-8, and by default nlohmann's dump throws on it, so text
    // from outside needs handling before it goes into a line.
    o.firstScene = "Bad\xff"; // its load fails, and the error line names it
    std::ostringstream out, err;
    app::Driver d(o, out);
    std::istringstream script("events\nstate\n");
    ASSERT_EQ(d.Run(script, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        // With exceptions turned off by the last argument, bad text gives a discarded value, and
        // the offending line can be printed.
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
        ++n;
    }
    // Without this count the loop would also pass on no output at all.
    EXPECT_EQ(n, 2);
}

TEST(Driver, FreshStartEmptiesOnlyTheSave) {
    namespace fs = std::filesystem;
    tests::ScratchDir scratch;
    const fs::path& dir = scratch.path();
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // driver opens the folder.
    std::ofstream(dir / "prefs.json") << R"({"presentScene": "room3"})";
    std::ofstream(dir / "notes.txt") << "not the game's";
    app::AppOptions o = Options();
    o.dataDir = dir.string();
    o.fresh = true;
    std::ostringstream out;
    {
        // The save must be gone as soon as the driver is built, with no script run. The block ends
        // the driver's life before the folder is looked at, so its shutdown is covered too.
        app::Driver d(o, out);
        EXPECT_FALSE(d.game().services().prefs->HasKey("presentScene"));
    }
    EXPECT_TRUE(fs::exists(dir / "notes.txt")) << "--fresh must not delete what is not the save";
}

} // namespace

// A run can start on a kept save record; a file that holds none stops it before the first line.
TEST(Driver, FromSaveStartsOnTheRecordOrRefusesTheFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "driver_from_save";
    // Clears what a run that stopped half-way may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "good.json") << R"({"presentScene": "room4", "status3": "got"})";
    std::ofstream(dir / "bad.json") << "[1, 2]";
    {
        app::AppOptions o = Options();
        o.fromSave = (dir / "good.json").string();
        std::ostringstream out, err;
        app::Driver d(o, out);
        EXPECT_EQ(d.disk().values.at("presentScene"), engine::PrefValue("room4"));
        std::istringstream script("from-save " + (dir / "bad.json").string() + "\n");
        // As a script command, a file without a record is a failed line, hence 1.
        EXPECT_EQ(d.Run(script, err), 1);
        EXPECT_NE(err.str().find("holds no save record"), std::string::npos) << err.str();
    }
    for (const char* file : {"bad.json", "missing.json", ""}) {
        app::AppOptions o = Options();
        o.fromSave = (dir / file).string(); // "" names the folder itself
        std::ostringstream out, err;
        app::Driver d(o, out);
        std::istringstream script("frames 1\n");
        // As a start-up option the same file stops the run before "frames 1", hence 2.
        EXPECT_EQ(d.Run(script, err), 2) << file;
        // rfind with position 0 tests the beginning: the message opens with the option's name and
        // not with a script line's number.
        EXPECT_EQ(err.str().rfind("--from-save ", 0), 0u) << err.str();
    }
    fs::remove_all(dir);
}
