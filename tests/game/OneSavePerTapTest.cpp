// A tap's handler may change several saved values (an item taken and another spent); they reach
// the disk in one write, so a power cut at any point leaves the record from before the tap or
// the one from after it, never a mix. Every handler the scenario scripts reach is checked.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/services/MemoryPrefs.h"
#include "tests/game/PlaySession.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

bool RunsOneHandler(const std::string& line) {
    for (const char* command : {"press ", "call ", "tap ", "tap-at ", "select "})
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

} // namespace
