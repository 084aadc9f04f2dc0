// Room parts: authored lock solutions (what the load-time checks refuse, what the driver
// reports), and the availability of spots that their sparkles follow.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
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
    // A null solution leaves the key out of the map altogether, so the check meets a field that
    // was never authored, not one authored as an empty string.
    std::map<std::string, engine::FieldValue> values;
    if (solution) values["solution"] = std::string(solution);
    engine::AuthoredController a{values,
                                 [&](const std::string& op) { return bound.count(op) > 0; }};
    std::vector<std::string> problems;
    check(a, problems);
    return problems;
}

// Each row of the layout is one letter and each button is named by row and colour, so Onclick_ab
// is row a, colour b. A solution has one colour per row: "gw" wants g in row a and w in row b.
// Each bad case is wrong in one way and must give exactly one problem.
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
    // Each set lacks a single op, so a refusal can only come from that button. Without Onclick_ab,
    // "gw" is refused although it contains no b: the cycle runs w, b, g, so row a passes b on its
    // way to g. "ww" never leaves w in row a and is still accepted.
    std::set<std::string> noAb = all, noOk = all;
    noAb.erase("Onclick_ab");
    noOk.erase("Okbutton");
    for (const Case& c :
         {Case{"gw", all, ""}, Case{nullptr, all, "not authored"}, Case{"g", all, "2 rows"},
          Case{"gx", all, "not one of"}, Case{"gw", noAb, "Onclick_ab"}, Case{"ww", noAb, ""},
          Case{"gw", noOk, "Okbutton"}}) {
        auto p = Problems(c.solution, c.bound, check);
        if (!*c.wants) {
            // The streamed text is evaluated only when the expectation fails, which means p has an
            // element, so front() is never called on an empty vector.
            EXPECT_TRUE(p.empty()) << (c.solution ? c.solution : "(none)") << ": " << p.front();
            continue;
        }
        // This has to be an ASSERT: p[0] below needs an element. Requiring exactly one also
        // catches a check that reports the same mistake twice.
        ASSERT_EQ(p.size(), 1u) << (c.solution ? c.solution : "(none)");
        EXPECT_NE(p[0].find(c.wants), std::string::npos) << p[0];
    }
}

TEST(LockSolutions, SequenceSolutionMustBeMadeOfBoundButtonsTokens) {
    // Each entry pairs a handler with the token its button adds. All tokens have two letters, so
    // "luldrdru" reads as lu, ld, rd, ru and uses each button once.
    const std::vector<game::room::TokenButton> buttons = {
        {"Lubutton", "lu"}, {"Ldbutton", "ld"}, {"Rubutton", "ru"}, {"Rdbutton", "rd"}};
    const std::set<std::string> all = {"Lubutton", "Ldbutton", "Rubutton", "Rdbutton"};
    auto check = [&](auto& a, auto& p) { CheckSequenceSolution(a, "solution", buttons, p); };
    EXPECT_TRUE(Problems("luldrdru", all, check).empty());
    // The first token, lu, matches, but the remaining xx belongs to no button, so a valid
    // beginning is not enough.
    auto noToken = Problems("luxx", all, check);
    ASSERT_EQ(noToken.size(), 1u);
    EXPECT_NE(noToken[0].find("not made of its buttons' tokens"), std::string::npos);
    // The text splits into lu and ld without trouble, but only the first has a bound button. The
    // problem must name the handler that is absent, Ldbutton.
    auto unbound = Problems("luld", {"Lubutton"}, check);
    ASSERT_EQ(unbound.size(), 1u);
    EXPECT_NE(unbound[0].find("Ldbutton"), std::string::npos) << unbound[0];
    EXPECT_EQ(Problems(nullptr, all, check).size(), 1u);
}

// The problems of a wheel or keypad check, with the authored arguments of each handler's buttons
// and the texts of the objects each field binds.
std::vector<std::string>
ArgProblems(const char* solution, std::map<std::string, std::vector<engine::Arg>> args,
            std::map<std::string, std::vector<std::string>> texts,
            const std::function<void(const engine::AuthoredController&, std::vector<std::string>&)>&
                check) {
    std::map<std::string, engine::FieldValue> values;
    if (solution) values["solution"] = std::string(solution);
    // An op counts as bound when args has an entry for it, and that entry lists one argument per
    // button bound to the op. A field with no entry in texts yields an empty list of texts.
    engine::AuthoredController a{values, [&](const std::string& op) { return args.count(op) > 0; },
                                 [&](const std::string& op) { return args[op]; },
                                 [&](const std::string& field) { return texts[field]; }};
    std::vector<std::string> problems;
    check(a, problems);
    return problems;
}

// The length of a solution is judged against what the template shows: one digit per wheel face, or
// as many characters as the keypad's display text. Each character must then be reachable with the
// buttons' authored arguments, and the enter handler must be bound too.
TEST(LockSolutions, WheelAndKeypadSolutionsMustBeEnterableWithTheTemplatesButtons) {
    using engine::Arg;
    using game::room::CheckKeypadSolution;
    using game::room::CheckWheelSolution;
    auto wheels = [](auto& a, auto& p) {
        CheckWheelSolution(a, "solution", "num_text", "onLever_inputBtn", "onLever_enter", p);
    };
    auto keypad = [](auto& a, auto& p) {
        CheckKeypadSolution(a, "solution", "numText", "numBtn", "btnE", p);
    };
    // Three faces make a wheel solution three digits long, and their text is where the wheels
    // start. The cases give input buttons to wheels 0 and 2 only, so wheel 1 keeps its "0": "507"
    // can be entered, while "517" cannot.
    const std::map<std::string, std::vector<std::string>> faces = {{"num_text", {"0", "0", "0"}}};
    // The three dashes set the keypad's length, so "12" is too short. With keys for "1" and "2"
    // alone, "121" can be typed by pressing a key twice, but "123" lacks its last key.
    const std::map<std::string, std::vector<std::string>> display = {{"numText", {"---"}}};
    // Keypad buttons carry the character they type as a string, whereas the wheel buttons in the
    // cases carry the wheel's index as an integer.
    const std::vector<Arg> keys = {Arg(std::string("1")), Arg(std::string("2"))};
    struct Case {
        const char* solution;
        std::map<std::string, std::vector<Arg>> args;
        bool isWheel;
        const char* wants; // a word of the one problem, or "" for none
    };
    for (const Case& c : {
             Case{"507",
                  {{"onLever_inputBtn", {Arg(0), Arg(2)}}, {"onLever_enter", {Arg()}}},
                  true,
                  ""},
             Case{"57",
                  {{"onLever_inputBtn", {Arg(0), Arg(2)}}, {"onLever_enter", {Arg()}}},
                  true,
                  "3 wheel faces"},
             Case{"5a7",
                  {{"onLever_inputBtn", {Arg(0), Arg(2)}}, {"onLever_enter", {Arg()}}},
                  true,
                  "one digit"},
             Case{"517",
                  {{"onLever_inputBtn", {Arg(0), Arg(2)}}, {"onLever_enter", {Arg()}}},
                  true,
                  "wheel 1"},
             Case{"507", {{"onLever_inputBtn", {Arg(0), Arg(2)}}}, true, "onLever_enter"},
             Case{nullptr, {}, true, "not authored"},
             Case{"121", {{"numBtn", keys}, {"btnE", {Arg()}}}, false, ""},
             Case{"12", {{"numBtn", keys}, {"btnE", {Arg()}}}, false, "starts with 3"},
             Case{"123", {{"numBtn", keys}, {"btnE", {Arg()}}}, false, "needs \"3\""},
             Case{"121", {{"numBtn", keys}}, false, "btnE"},
         }) {
        // The solution kind selects the texts together with the check, since each check reads its
        // own field: num_text for the wheels, numText for the keypad.
        auto p = c.isWheel ? ArgProblems(c.solution, c.args, faces, wheels)
                           : ArgProblems(c.solution, c.args, display, keypad);
        const char* name = c.solution ? c.solution : "(none)";
        if (!*c.wants) {
            EXPECT_TRUE(p.empty()) << name << ": " << p.front();
            continue;
        }
        ASSERT_EQ(p.size(), 1u) << name;
        EXPECT_NE(p[0].find(c.wants), std::string::npos) << name << ": " << p[0];
    }
}

TEST(LockSolutions, AWheelInputFlagAuthoredTrueIsRefused) {
    engine::ClassInfo global = game::Global::Describe();
    // With no registered checks the loop below would find no problems, and the row with the flag
    // authored false would pass without testing anything.
    ASSERT_FALSE(global.checks.empty());
    for (auto [flag, on, refused] :
         {std::tuple{"num_input", true, true}, std::tuple{"room9num_input", true, true},
          std::tuple{"num_input", false, false}}) {
        std::map<std::string, engine::FieldValue> values{{flag, on}};
        engine::AuthoredController a{values, [](const std::string&) { return false; }};
        std::vector<std::string> problems;
        // Problems from all the class's checks are gathered in one list, so a flag authored true
        // must be refused exactly once across them, and one authored false by none.
        for (const auto& check : global.checks)
            check(a, problems);
        EXPECT_EQ(problems.size(), refused ? 1u : 0u) << flag;
    }
}

TEST(LockSolutions, DriverReportsEachPackagedLocksAuthoredSolution) {
    testing_support::PlaySession s;
    nlohmann::json solutions = s.Solutions();
    for (const char* lock : {"Room1_tableManager", "Room2_shelf1Manager", "Room3_unManager",
                             "Room4_clockManager", "Room4_lampManager", "Room5_1Manager",
                             "Room5_2Manager", "Room6Manager", "Veranda2Manager"}) {
        // Looking for the key first keeps the indexing below from adding a null entry for a
        // missing lock. It also fails here, with the output in the message, if the driver's line
        // could not be parsed.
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
    s.NewGame();
    s.Do("press MoveMethod.Gotoroom2");
    engine::World& world = s.world();
    engine::DataLoader& loader = s.driver().game().loader();
    // The room and its controller are looked up by name on every call, and the loader is asked
    // afresh, so each answer reflects the values in Global at that moment.
    auto available = [&](const char* cls, const char* op) {
        engine::ObjectRef room = world.Find("room2");
        for (auto& c : room.Get()->controllers)
            if (c->classInfo && c->classInfo->name == cls) return loader.Available(*c, op);
        // A bare false would satisfy the EXPECT_FALSE lines below, so a wrong class name has to
        // fail the test explicitly.
        ADD_FAILURE() << "no " << cls;
        return false;
    };
    ASSERT_NE(game::Global::instance, nullptr);
    EXPECT_TRUE(available("Room2Manager", "Picturebutton"));
    EXPECT_TRUE(available("MoveMethod", "Gotoroom2_shelf1"));
    // The flags are written straight into Global with no handler run and no frame passed, so the
    // answers that follow depend on the saved progress alone.
    game::Global::instance->room1box_ok = true;
    game::Global::instance->unbutton_ok = true;
    EXPECT_FALSE(available("Room2Manager", "Picturebutton")) << "the painting's box is open";
    EXPECT_TRUE(available("Room2Manager", "Tablebutton")) << "the cake box is still shut";
    EXPECT_TRUE(available("MoveMethod", "Gotoroom2_shelf1")) << "the cake box is still shut";
    EXPECT_FALSE(available("MoveMethod", "Gotoroom2_shelf2")) << "the second shelf is closed";
    // With both flags set, the first shelf stays on offer only because status[2] is still empty.
    // Setting it to "got" below removes that last reason.
    game::Global::instance->cakebutton_ok = true;
    EXPECT_TRUE(available("MoveMethod", "Gotoroom2_shelf1")) << "item 2 is still in the box";
    game::Global::instance->status[2] = "got";
    EXPECT_FALSE(available("MoveMethod", "Gotoroom2_shelf1")) << "the shelves are closed for good";
    // A doorway that reads none of these values must still be on offer, which shows that the
    // refusals above come from their own gates.
    EXPECT_TRUE(available("MoveMethod", "Gotoroom3"));
}

} // namespace

namespace {

// A spot that has served its purpose loses its sparkle: each row is a spot still worth a tap in
// one state and spent in the next, in the room that shows it.
TEST(SpotOffers, SpentSpotsLoseTheirSparkle) {
    using G = game::Global;
    using Set = std::function<void(G&)>;
    // The two setups are applied in turn to the same game, so spent adds to what live has set and
    // need not repeat it.
    struct Row {
        const char* room;
        const char* cls;
        const char* op;
        Set live;
        Set spent;
    };
    const Set nothing = [](G&) {};
    const std::vector<Row> table = {
        {"room2_shelf1", "Room2_shelf1Manager", "Boxbutton", nothing,
         [](G& g) { g.cakebutton_ok = true; }},
        {"room2", "MoveMethod", "Gotoroom2_shelf1", nothing,
         [](G& g) {
             // This state leaves unbutton_ok unset, unlike the previous test, so the doorway must
             // lose its offer without that flag.
             g.status[0] = "used";
             g.status[2] = "got";
             g.cakebutton_ok = g.room4button_ok = true;
         }},
        {"room4", "MoveMethod", "Gotoroom4_clock", [](G& g) { g.status[0] = "used"; },
         [](G& g) {
             // status[0] is still "used" from the live setup, so the clock's own opening condition
             // continues to hold and the offer must end because of the values set here.
             g.room4cover_ok = g.room4button_ok = true;
             g.status[4] = "got";
         }},
        {"room4_clock", "Room4_clockManager", "Onclick_closelid", nothing,
         [](G& g) {
             g.room4button_ok = true;
             g.status[4] = "got";
         }},
        {"room9_pool", "Room9_poolManager", "Upbutton", nothing,
         [](G& g) { g.status[15] = "got"; }},
        {"room9_pool", "Room9_poolManager", "Holebutton", nothing,
         [](G& g) { g.status[15] = "got"; }},
        {"veranda1", "Veranda1Manager", "Leverbutton", nothing,
         [](G& g) {
             g.status[7] = "used";
             g.push_lever = true;
         }},
        // Clues whose puzzle is done, and the ladder to a lid left open.
        {"room3", "Room3Manager", "Shelfbutton", nothing, [](G& g) { g.status[3] = "used"; }},
        {"room6", "Room6Manager", "Deskbutton", nothing, [](G& g) { g.veranda_ok = true; }},
        {"veranda1", "Veranda1Manager", "Underbutton", nothing, [](G& g) { g.push_lever = true; }},
        {"room7", "MoveMethod", "Gotoroom7_ceiling", [](G& g) { g.status[11] = "used"; },
         [](G& g) { g.open_ceiling = true; }},
        {"room10", "Room10Manager", "Shelfnutton", nothing, [](G& g) { g.open_item10 = true; }},
    };
    for (const Row& row : table) {
        // A new session for each row keeps one row's flags and statuses from deciding the next
        // row's result.
        testing_support::PlaySession s;
        s.NewGame();
        ASSERT_NE(G::instance, nullptr);
        // The live state is in place before the room is loaded, so the room is built with that
        // progress already made.
        row.live(*G::instance);
        // Calling the room loader directly bypasses the arrows' gates. The room4_clock row needs
        // this: it starts from a new game, where Gotoroom4_clock would refuse to move.
        s.Do(std::string("call Move.OnMove ") + row.room + "\nframes 1");
        engine::DataLoader& loader = s.driver().game().loader();
        auto available = [&] {
            engine::ObjectRef room = s.world().Find(row.room);
            if (room.Get())
                for (auto& c : room.Get()->controllers)
                    if (c->classInfo && c->classInfo->name == row.cls)
                        return loader.Available(*c, row.op);
            // Reached when either the room or the controller is absent. Without the recorded
            // failure, the false returned here would pass for a spent spot.
            ADD_FAILURE() << row.room << " has no " << row.cls;
            return false;
        };
        EXPECT_TRUE(available()) << row.room << " " << row.op << " while it is still worth a tap";
        // The room is not reloaded and no frame runs before the second question, so the offer must
        // change as soon as the progress does.
        row.spent(*G::instance);
        EXPECT_FALSE(available()) << row.room << " " << row.op << " once it is spent";
    }
}

} // namespace
