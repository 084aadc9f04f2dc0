// A tap's handler may change several saved values (an item taken and another spent); they reach
// the disk in one write, so a power cut at any point leaves the record from before the tap or
// the one from after it, never a mix. Every handler the scenario scripts reach is checked.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/services/MemoryPrefs.h"
#include "engine/services/SimulatedAds.h"
#include "tests/game/PlaySession.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

bool RunsOneHandler(const std::string& line) {
    for (const char* command : {"press ", "call ", "tap ", "tap-at ", "select ", "ad watch"})
        if (line.rfind(command, 0) == 0) return true;
    return false;
}

TEST(OneSavePerTap, EveryHandlerOfEveryScenarioWritesTheRecordAtMostOnce) {
    int handlers = 0;
    for (const auto& entry : fs::directory_iterator(tests::SourceDir() + "/tests/scenarios")) {
        SCOPED_TRACE(entry.path().filename().string());
        testing_support::PlaySession s(false, "en", entry.path().string());
        std::ifstream script(entry.path());
        std::string line;
        for (int number = 1; std::getline(script, line); ++number) {
            const size_t before = s.driver().disk().writes;
            std::string error;
            // A script's own expectations are its test's business; only the writes count here.
            s.driver().Execute(line, error);
            if (!RunsOneHandler(line)) continue;
            ++handlers;
            EXPECT_LE(s.driver().disk().writes - before, 1u)
                << "line " << number << " (" << line << ") saved a part of its changes first";
        }
    }
    EXPECT_GT(handlers, 1000);
}

int SavedInt(testing_support::PlaySession& s, const std::string& key) {
    const auto& values = s.driver().disk().values;
    auto it = values.find(key);
    return it == values.end() ? -1 : std::get<int>(it->second);
}

// The app going to the background writes the record once, play time with it, and coming back
// changes nothing, so writes nothing; quitting writes the play time since.
TEST(OneSavePerTap, APauseWritesOnceWithThePlayTimeAndAResumeNotAtAll) {
    testing_support::PlaySession s;
    s.NewGame();
    s.Do("press MoveMethod.Gotoroom2\nwait 100");
    struct Step {
        const char* command;
        size_t writes;
        int atLeast, atMost; // the stored play time, in seconds
    };
    const Step steps[] = {
        {"pause", 1, 100, 102},
        {"resume", 0, 100, 102},
        {"wait 50", 0, 100, 102},
        {"quit", 1, 150, 152},
    };
    for (const Step& step : steps) {
        const size_t before = s.driver().disk().writes;
        s.Do(step.command);
        EXPECT_EQ(s.driver().disk().writes - before, step.writes) << step.command;
        const int seconds = SavedInt(s, "play_seconds");
        EXPECT_GE(seconds, step.atLeast) << step.command;
        EXPECT_LE(seconds, step.atMost) << step.command;
    }
}

// A video's reward comes from the ad service at the start of a frame: the hint it counts reaches
// the disk in that frame's one write, with whatever a tap of the same frame saves.
TEST(OneSavePerTap, AVideosRewardIsSavedInTheWriteOfItsFrame) {
    testing_support::PlaySession s;
    s.NewGame();
    s.Do("wait 3\npress HintbuttonManager.Onclick_hintbutton");
    auto& ads = static_cast<engine::SimulatedAds&>(*s.driver().game().services().ads);
    ASSERT_TRUE(ads.VideoShowing());
    // Up to the frame that ends the video; then a tap on the way to room 2 lands in it too.
    while (ads.VideoSecondsLeft() > 0.1f)
        s.Do("wait 0.1");
    engine::World& world = s.world();
    world.QueueTap(world.PlacementOf(*world.Find("ArrowRight").Get()).centre);
    const size_t before = s.driver().disk().writes;
    s.Do("wait 0.1");
    EXPECT_EQ(s.driver().disk().writes - before, 1u);
    EXPECT_EQ(SavedInt(s, "hints_watched"), 1);
    EXPECT_EQ(std::get<std::string>(s.driver().disk().values.at("presentScene")), "room2");
}

} // namespace
