// A player who taps whatever can be tapped, in any order, thousands of times: the game must never
// log an error, and the save record must stay consistent (every carried item in exactly one slot,
// no other item in any slot). The seed is fixed, so a failure repeats.
#include <fstream>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/game/PlaySession.h"

namespace {

using testing_support::PlaySession;

// The canvas centres of every shown button a tap there would really reach, but New Game: the
// point is to wander through a game in progress, not to wipe it.
std::vector<engine::Vec2> TappableButtons(engine::World& world) {
    std::vector<engine::Vec2> points;
    world.Walk([&](engine::SceneObject& o) {
        if (!o.button || o.destroyed || o.button->onClick.op == "PushStartButton") return;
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

// The lines of the taps-only play-through of rooms 1 to 4; its prefixes are the starting points.
std::vector<std::string> PlayThrough() {
    std::ifstream in(TENROOMS_SOURCE_DIR "/tests/scenarios/rooms_3_4.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(RandomTaps, TappingAnythingNeverErrsAndKeepsTheSaveConsistent) {
    const std::vector<std::string> script = PlayThrough();
    ASSERT_GT(script.size(), 20u);
    std::mt19937 random(20261223);
    for (int part = 1; part <= 4; ++part) {
        SCOPED_TRACE("starting after " + std::to_string(part) + "/4 of the play-through");
        PlaySession play;
        std::string prefix;
        for (size_t i = 0; i < script.size() * part / 4; ++i)
            prefix += script[i] + "\n";
        play.Do(prefix + "fps 10");
        play.Events();
        int taps = 0;
        for (int step = 0; step < 800; ++step) {
            if (step == 400) play.Do("restart\nwait 4.5");
            auto points = TappableButtons(play.world());
            if (points.empty()) {
                play.Do("frames 1");
                continue;
            }
            engine::Vec2 p = points[random() % points.size()];
            play.Do("tap-at " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nframes 1");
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

} // namespace
