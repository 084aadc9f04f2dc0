// Room parts: authored lock solutions (what the load-time checks refuse, what the driver
// reports), and the availability of spots that their sparkles follow.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Loader.h"
#include "game/core/Global.h"
#include "game/rooms/parts/LockChecks.h"
#include "tests/game/PlaySession.h"

namespace {

using game::room::CheckGridSolution;
using game::room::CheckSequenceSolution;

// The problems a check finds with `solution` (absent when null) and the ops the file binds.
template <class Check>
std::vector<std::string> Problems(const char* solution, std::set<std::string> bound, Check check) {
    std::map<std::string, engine::FieldValue> values;
    if (solution) values["solution"] = std::string(solution);
    engine::AuthoredController a{values,
                                 [&](const std::string& op) { return bound.count(op) > 0; }};
    std::vector<std::string> problems;
    check(a, problems);
    return problems;
}

TEST(LockSolutions, GridSolutionMustBeEnterableWithTheTemplatesButtons) {
    const game::GridLayout grid{.rows = "ab", .order = "wbg", .cycle = "wbg"};
    const std::set<std::string> all = {"Onclick_aw", "Onclick_ab", "Onclick_ag", "Onclick_bw",
                                       "Onclick_bb", "Onclick_bg", "Okbutton"};
    auto check = [&](auto& a, auto& p) { CheckGridSolution(a, "solution", grid, "Okbutton", p); };
    struct Case {
        const char* solution;
        std::set<std::string> bound;
        const char* wants; // a word of the one problem, or "" for none
    };
    std::set<std::string> noAb = all, noOk = all;
    noAb.erase("Onclick_ab");
    noOk.erase("Okbutton");
    for (const Case& c :
         {Case{"gw", all, ""}, Case{nullptr, all, "not authored"}, Case{"g", all, "2 rows"},
          Case{"gx", all, "not one of"}, Case{"gw", noAb, "Onclick_ab"}, Case{"ww", noAb, ""},
          Case{"gw", noOk, "Okbutton"}}) {
        auto p = Problems(c.solution, c.bound, check);
        if (!*c.wants) {
            EXPECT_TRUE(p.empty()) << (c.solution ? c.solution : "(none)") << ": " << p.front();
            continue;
        }
        ASSERT_EQ(p.size(), 1u) << (c.solution ? c.solution : "(none)");
        EXPECT_NE(p[0].find(c.wants), std::string::npos) << p[0];
    }
}

TEST(LockSolutions, SequenceSolutionMustBeMadeOfBoundButtonsTokens) {
    const std::vector<game::room::TokenButton> buttons = {
        {"Lubutton", "lu"}, {"Ldbutton", "ld"}, {"Rubutton", "ru"}, {"Rdbutton", "rd"}};
    const std::set<std::string> all = {"Lubutton", "Ldbutton", "Rubutton", "Rdbutton"};
    auto check = [&](auto& a, auto& p) { CheckSequenceSolution(a, "solution", buttons, p); };
    EXPECT_TRUE(Problems("luldrdru", all, check).empty());
    auto noToken = Problems("luxx", all, check);
    ASSERT_EQ(noToken.size(), 1u);
    EXPECT_NE(noToken[0].find("not made of its buttons' tokens"), std::string::npos);
    auto unbound = Problems("luld", {"Lubutton"}, check);
    ASSERT_EQ(unbound.size(), 1u);
    EXPECT_NE(unbound[0].find("Ldbutton"), std::string::npos) << unbound[0];
    EXPECT_EQ(Problems(nullptr, all, check).size(), 1u);
}

TEST(LockSolutions, DriverReportsEachPackagedLocksAuthoredSolution) {
    testing_support::PlaySession s;
    nlohmann::json solutions = s.Solutions();
    for (const char* lock : {"Room1_tableManager", "Room2_shelf1Manager", "Room3_unManager",
                             "Room4_clockManager", "Room4_lampManager"}) {
        ASSERT_TRUE(solutions.contains(lock)) << lock << " in " << solutions.dump();
        EXPECT_TRUE(solutions[lock].is_string());
        EXPECT_FALSE(solutions[lock].get<std::string>().empty()) << lock;
    }
}

} // namespace

namespace {

// Spots follow their offer: the room parts and the navigation table tell whether a handler would
// do anything now, which is what a spot's sparkle shows.
TEST(SpotOffers, PanelsAndDoorwaysAreAvailableExactlyWhileTheyWouldAct) {
    testing_support::PlaySession s;
    s.Do("wait 4.5\npress TitleManager.PushStartButton\nwait 4.5\n"
         "press Opening2SceneManager.Startbutton\npress MoveMethod.Gotoroom2");
    engine::World& world = s.world();
    engine::DataLoader& loader = s.driver().game().loader();
    auto available = [&](const char* cls, const char* op) {
        engine::ObjectRef room = world.Find("room2");
        for (auto& c : room.Get()->controllers)
            if (c->classInfo && c->classInfo->name == cls) return loader.Available(*c, op);
        ADD_FAILURE() << "no " << cls;
        return false;
    };
    ASSERT_NE(game::Global::instance, nullptr);
    EXPECT_TRUE(available("Room2Manager", "Picturebutton"));
    EXPECT_TRUE(available("MoveMethod", "Gotoroom2_shelf1"));
    game::Global::instance->room1box_ok = true;
    game::Global::instance->unbutton_ok = true;
    EXPECT_FALSE(available("Room2Manager", "Picturebutton")) << "the painting's box is open";
    EXPECT_TRUE(available("Room2Manager", "Tablebutton")) << "the cake box is still shut";
    EXPECT_FALSE(available("MoveMethod", "Gotoroom2_shelf1")) << "the shelves are closed for good";
    EXPECT_TRUE(available("MoveMethod", "Gotoroom3"));
}

} // namespace
