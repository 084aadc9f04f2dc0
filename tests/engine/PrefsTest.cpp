#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/services/CapturingLog.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/MemoryPrefs.h"

namespace fs = std::filesystem;

namespace {

fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("tenrooms-test-" + name);
    fs::remove_all(dir);
    return dir;
}

TEST(MemoryPrefs, WritesReachTheDiskOnlyOnFlush) {
    auto disk = std::make_shared<engine::PrefsDisk>();
    {
        engine::MemoryPrefs p(disk);
        p.SetInt("a", 3);
        p.SetString("b", "x");
        EXPECT_EQ(p.GetInt("a", 0), 3);
        EXPECT_EQ(p.GetString("b", ""), "x");
        EXPECT_EQ(p.GetInt("b", 7), 7) << "a string read as an int gives the default";
    }
    EXPECT_TRUE(disk->values.empty());
    engine::MemoryPrefs p(disk);
    p.SetInt("a", 4);
    p.Flush();
    EXPECT_EQ(engine::MemoryPrefs(disk).GetInt("a", 0), 4);
}

TEST(FilePrefs, RoundTripsIntsAndStringsThroughTheFile) {
    auto dir = TempDir("roundtrip");
    engine::CapturingLog log;
    {
        engine::FilePrefs p(dir.string(), log);
        p.SetInt("presentScene", 7);
        p.SetString("status3", "used \"quoted\" \u3042");
        p.Flush();
    }
    engine::FilePrefs p(dir.string(), log);
    EXPECT_EQ(p.GetInt("presentScene", 0), 7);
    EXPECT_EQ(p.GetString("status3", ""), "used \"quoted\" \u3042");
    EXPECT_TRUE(log.TakeErrors().empty());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    p.DeleteAll();
    p.Flush();
    EXPECT_FALSE(engine::FilePrefs(dir.string(), log).HasKey("presentScene"));
}

TEST(FilePrefs, UnreadableFileIsSetAsideAndReported) {
    for (const char* bad : {"{not json", "[1,2]", "{\"a\": 1.5}", "",
                            "{\"a\": 18446744073709551615}", "{\"a\": 2147483648}"}) {
        auto dir = TempDir("bad");
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << bad;
        engine::CapturingLog log;
        engine::FilePrefs p(dir.string(), log);
        EXPECT_FALSE(p.HasKey("a")) << bad;
        auto errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find("unreadable"), std::string::npos);
        EXPECT_TRUE(fs::exists(dir / "prefs.json.bad1")) << "the bad file is kept, not lost";
        p.SetInt("a", 1);
        p.Flush();
        EXPECT_EQ(engine::FilePrefs(dir.string(), log).GetInt("a", 0), 1);
    }
}

TEST(FilePrefs, AStringThatIsNotUtf8IsSavedNotThrown) {
    auto dir = TempDir("utf8");
    engine::CapturingLog log;
    {
        engine::FilePrefs p(dir.string(), log);
        p.SetInt("kept", 5);
        p.SetString("broken\xff", "bytes \xc3\x28");
        p.Flush();
    }
    engine::FilePrefs back(dir.string(), log);
    EXPECT_EQ(back.GetInt("kept", 0), 5) << "the rest of the record is not lost";
    EXPECT_TRUE(log.TakeErrors().empty());
}

TEST(FilePrefs, UnwritableFolderIsReportedNotThrown) {
    engine::CapturingLog log;
    engine::FilePrefs p("/proc/tenrooms-cannot-exist", log);
    p.SetInt("a", 1);
    p.Flush();
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

} // namespace

namespace {

// A flush cut short at any step leaves either the previous record or the new one readable.
TEST(FilePrefs, InterruptedFlushLeavesOldOrNewRecord) {
    auto dir = TempDir("crash");
    engine::CapturingLog log;
    auto fill = [](engine::Prefs& p, const std::string& value) {
        for (int i = 0; i < 56; ++i)
            p.SetString("key" + std::to_string(i), value);
    };
    {
        engine::FilePrefs p(dir.string(), log);
        fill(p, "old");
        p.Flush();
    }
    bool sawNew = false;
    for (int step = 0; step < 100 && !sawNew; ++step) {
        {
            engine::FilePrefs p(dir.string(), log);
            fill(p, "new-value-that-is-longer");
            p.CrashAfterStepsForTest(step);
            p.Flush();
        }
        engine::FilePrefs back(dir.string(), log);
        ASSERT_TRUE(log.TakeErrors().empty()) << "step " << step;
        std::string v = back.GetString("key55", "");
        ASSERT_TRUE(v == "old" || v == "new-value-that-is-longer") << "step " << step << ": " << v;
        for (int i = 0; i < 56; ++i)
            ASSERT_EQ(back.GetString("key" + std::to_string(i), ""), v) << "mixed record";
        sawNew = v != "old";
        if (!sawNew) { // put the old record back for the next cut
            engine::FilePrefs reset(dir.string(), log);
            fill(reset, "old");
            reset.Flush();
        }
    }
    EXPECT_TRUE(sawNew) << "some cut point late enough must leave the new record";
}

} // namespace
