// A player who taps whatever can be tapped, in any order, thousands of times: the game must never
// log an error, and the save record must stay consistent (every carried item in exactly one slot,
// no other item in any slot). The seed is fixed, so a failure repeats.
#include <fstream>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/game/PlaySession.h"
#include "tests/support/TestPaths.h"

namespace {

using testing_support::PlaySession;

// The canvas centres of every shown button a tap there would really reach, but New Game (and its
// confirmation) and the settings button: the point is to wander through a game in progress, not
// to wipe it or to sit in the settings window. Taps anywhere still reach both now and then.
std::vector<engine::Vec2> TappableButtons(engine::World& world) {
    std::vector<engine::Vec2> points;
    world.Walk([&](engine::SceneObject& o) {
        if (!o.button || o.destroyed) return;
        const std::string& op = o.button->onClick.op;
        if (op == "PushStartButton" || op == "OnConfirmNewGame" || op == "OnOpen") return;
        engine::ObjectRef ref = world.Find(o.name);
        if (!ref.Get() || !ref.IsShownInHierarchy()) return;
        engine::Vec2 c = world.PlacementOf(o).centre;
        if (world.HitTest(c).Get() == &o) points.push_back(c);
    });
    return points;
}

void ExpectConsistent(const nlohmann::json& state, int step) {
    const auto& status = state["status"];
    const auto& positions = state["positions"];
    ASSERT_EQ(status.size(), 20u);
    ASSERT_EQ(positions.size(), 10u);
    std::multiset<int> inSlots;
    for (const auto& p : positions)
        if (p.get<int>() != -1) inSlots.insert(p.get<int>());
    for (int i = 0; i < 20; ++i) {
        std::string s = status[i];
        ASSERT_TRUE(s.empty() || s == "got" || s == "used") << "step " << step << ": " << s;
        ASSERT_EQ(inSlots.count(i), s == "got" ? 1u : 0u)
            << "step " << step << ": item " << i << " is \"" << s << "\"";
    }
}

// A tap on one of the tappable buttons, picked at random; "" when there is none.
std::string TapARandomButton(engine::World& world, std::mt19937& random) {
    auto points = TappableButtons(world);
    if (points.empty()) return "";
    engine::Vec2 p = points[random() % points.size()];
    return "tap-at " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// The lines of the taps-only play-through of rooms 3 and 4, which starts on the save that rooms 1
// and 2 leave (named from the scenarios' folder); its prefixes are the starting points.
std::vector<std::string> PlayThrough() {
    const std::string folder = tests::SourceDir() + "/tests/scenarios/";
    std::ifstream in(folder + "rooms_3_4.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("from-save ", 0) == 0) line = "from-save " + folder + line.substr(10);
        lines.push_back(line);
    }
    return lines;
}

// The play-through up to the first line that starts with `mark` (a section's heading), as one
// script: nothing for "" (a new game), all of it for "(end)".
std::string PrefixUpTo(const std::vector<std::string>& script, const std::string& mark) {
    std::string prefix;
    if (mark.empty()) return prefix;
    for (const std::string& line : script) {
        if (line.rfind(mark, 0) == 0) return prefix;
        prefix += line + "\n";
    }
    EXPECT_EQ(mark, "(end)") << "the play-through has no line starting with " << mark;
    return prefix;
}

TEST(RandomTaps, TappingAnythingNeverErrsAndKeepsTheSaveConsistent) {
    const std::vector<std::string> script = PlayThrough();
    ASSERT_GT(script.size(), 20u);
    std::mt19937 random(20261223);
    for (const char* start : {"# --- Room 3", "restart", "# --- The colour lock", "(end)"}) {
        SCOPED_TRACE(std::string("starting at '") + start + "' of the play-through");
        PlaySession play;
        play.Do(PrefixUpTo(script, start) + "fps 10");
        play.Events();
        int taps = 0;
        for (int step = 0; step < 800; ++step) {
            if (step == 400) play.Do("restart\nwait 4.5");
            const std::string tap = TapARandomButton(play.world(), random);
            if (tap.empty()) {
                play.Do("frames 1");
                continue;
            }
            play.Do(tap + "\nframes 1");
            ++taps;
            auto events = play.Events();
            ASSERT_TRUE(events["error"].empty())
                << "step " << step << ": " << events["error"].dump();
            auto state = play.State();
            if (!state["status"].is_null()) ExpectConsistent(state, step);
            if (HasFailure()) return;
        }
        EXPECT_GT(taps, 600);
    }
}

// What a restart must bring back: the saved parts of the state.
nlohmann::json SavedRecord(const nlohmann::json& state) {
    return {{"room", state["room"]},
            {"status", state["status"]},
            {"positions", state["positions"]},
            {"flags", state["flags"]}};
}

// A seeded random player over the real game from several points of the play-through: taps on
// buttons and anywhere at all, item selections, pauses and restarts. After every step no error
// line has appeared and each carried item sits in exactly one slot; after a restart the record
// is the one before it.
TEST(Monkey, RandomPlayNeverErrsAndRestartsRestoreTheRecord) {
    const std::vector<std::string> script = PlayThrough();
    std::mt19937 random(20261224);
    int restarts = 0, selections = 0;
    for (const char* start : {"", "# --- Room 4", "# --- Item 4", "(end)"}) {
        SCOPED_TRACE(std::string("starting at '") + start + "' of the play-through");
        PlaySession play;
        play.Do(PrefixUpTo(script, start) + "wait 4.5\nfps 10");
        play.Events();
        // Steps in the hint scene, which only reads the game, do not shorten the walk through
        // the game (its rows take most of the taps there).
        int hintSteps = 0;
        for (int step = 0; step < 600 + hintSteps; ++step) {
            const int roll = static_cast<int>(random() % 100);
            const nlohmann::json before = play.State();
            if (before["scene"] == "HintScene") ++hintSteps;
            std::string action;
            if (roll < 55) {
                action = TapARandomButton(play.world(), random);
            } else if (roll < 75) {
                action = "tap-at " + std::to_string(random() % 1080) + " " +
                         std::to_string(random() % 1920);
            } else if (roll < 87) {
                std::vector<int> carried;
                if (before["positions"].is_array())
                    for (const auto& p : before["positions"])
                        if (p.get<int>() != -1) carried.push_back(p.get<int>());
                if (!carried.empty() && before["scene"] == "GameScene") {
                    action = "select " + std::to_string(carried[random() % carried.size()]);
                    ++selections;
                } else if (before["scene"] == "HintScene") {
                    action = "press HintManager.Closebutton"; // back to the game for an item
                }
            } else if (roll < 94) {
                action = "pause\nframes 1\nresume";
            } else if (roll < 97) {
                action = "frames " + std::to_string(1 + random() % 20);
            } else {
                action = "restart\nwait 4.5";
            }
            if (action.empty()) action = "frames 1";
            play.Do(action + "\nframes 1");
            auto events = play.Events();
            ASSERT_TRUE(events["error"].empty())
                << "step " << step << ", " << action << ": " << events["error"].dump();
            auto state = play.State();
            if (!state["status"].is_null()) ExpectConsistent(state, step);
            if (action.rfind("restart", 0) == 0 && !before["status"].is_null()) {
                ++restarts;
                ASSERT_EQ(SavedRecord(state), SavedRecord(before)) << "step " << step;
            }
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(restarts, 20);
    EXPECT_GT(selections, 100);
}

} // namespace
