// The model of the house's progress: built from class tables and templates (what it refuses),
// and the proof over its stages (the ending, dead ends, stranded items, the script into a stage).
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/Loader.h"
#include "game/HouseModel.h"
#include "game/navigation/MoveMethod.h"
#include "game/registry.h"
#include "game/rooms/parts/RoomClass.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestPaths.h"
#include "tools/solve/ModelProof.h"

namespace {

using game::Global;
using game::HouseModel;
namespace room = game::room;

HouseModel::Move Doorway(int from, const char* to, room::Cond gate = {}) {
    HouseModel::Move m;
    m.place = from;
    m.cls = "MoveMethod";
    m.op = std::string("Goto") + to;
    m.doorway = true;
    m.guard = std::move(gate);
    m.effects = {room::GoTo(to)};
    return m;
}

HouseModel::Move Spot(int at, const char* op, room::Cond guard, int uses, room::Effects effects) {
    HouseModel::Move m;
    m.place = at;
    m.cls = "Trial";
    m.op = op;
    m.guard = std::move(guard);
    m.uses = uses;
    m.effects = std::move(effects);
    return m;
}

// Two rooms and the exit: item 0 lies in room 1 and is spent in room 2 on a lock's box, whose
// opening (and item 0 spent) opens the exit.
HouseModel SmallHouse() {
    HouseModel m;
    m.places = {{"room1", "GameScenes/room1.json"},
                {"room2", "GameScenes/room2.json"},
                {"exit", "GameScenes/exit.json"}};
    m.moves = {Doorway(0, "room2"),
               Doorway(1, "room1"),
               Doorway(0, "exit", room::IsSet(&Global::room1box_ok) && room::Spent(0)),
               Spot(0, "OnGetItem0", !room::Taken(0), -1, {room::PlaceItem(0)}),
               Spot(1, "Okbutton", !room::IsSet(&Global::room1box_ok), -1,
                    {room::SetFlag(&Global::room1box_ok), room::Save()}),
               Spot(1, "Useitem0", {}, 0, {room::SpendItem(0)})};
    return m;
}

TEST(ModelProof, ProvesASoundHouseAndFindsEachFaultWithARecordIntoItsStage) {
    struct Case {
        const char* name;
        void (*plant)(HouseModel&);
        const char* wants; // a word of the failure, or "" for a proof
        const char* file;
    } cases[] = {
        {"sound", [](HouseModel&) {}, "", ""},
        // Spending item 0 is gone: it is stranded, and the exit never opens.
        {"no use spot", [](HouseModel& m) { m.moves.pop_back(); }, "no way to the ending",
         "noending"},
        // The box can be opened only before item 0 is taken: taking it first is a dead end.
        {"dead end",
         [](HouseModel& m) {
             m.moves[4].guard = !room::IsSet(&Global::room1box_ok) && !room::Taken(0);
         },
         "stages with no way to the ending", "deadend"},
        // A second item that nothing spends, and the exit that does not wait for it.
        {"stranded",
         [](HouseModel& m) {
             m.moves.push_back(Spot(1, "OnGetItem4", !room::Taken(4), -1, {room::PlaceItem(4)}));
         },
         "item 4 carried and never spent", "stranded4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HouseModel m = SmallHouse();
        c.plant(m);
        tests::ScratchDir dir;
        std::ostringstream log;
        const bool proved = solve::ProveModel(m, dir.path(), log);
        EXPECT_EQ(proved, !*c.wants) << log.str();
        if (!*c.wants) {
            EXPECT_NE(log.str().find("proved over"), std::string::npos) << log.str();
            continue;
        }
        EXPECT_NE(log.str().find(c.wants), std::string::npos) << log.str();
        // The record loads as a save of that stage; the script names the model's way there.
        std::ifstream record(dir.path() / (std::string(c.file) + ".json"));
        const nlohmann::json j = nlohmann::json::parse(record, nullptr, false);
        ASSERT_TRUE(j.is_object());
        EXPECT_TRUE(j.contains("presentScene") && j.contains("status0") &&
                    j.contains("room1box_ok"));
        std::ifstream script(dir.path() / (std::string(c.file) + ".txt"));
        std::stringstream text;
        text << script.rdbuf();
        EXPECT_NE(text.str().find("from-save " + std::string(c.file) + ".json"), std::string::npos)
            << text.str();
    }
}

// Rooms that lead to each other are one stage; the progress alone tells stages apart.
TEST(ModelProof, StagesCountProgressNotTheRoomsWalkedThrough) {
    solve::StageGraph g;
    std::string error;
    ASSERT_TRUE(solve::SearchStages(SmallHouse(), g, error)) << error;
    // Item 0 not taken, carried or spent, each with the box shut or open; and the exit.
    EXPECT_EQ(g.stages.size(), 7u);
    EXPECT_EQ(g.endings.size(), 1u);
    EXPECT_EQ(g.Moves(g.endings.front()), 4);
}

struct Fixture : room::RoomController {
    void Nothing() {}
    engine::ObjectRef door, panel;
};

// The house's own model: every move has its button and every flag a guard reads is set by some
// move; a class table that breaks either is named.
TEST(HouseModel, EachMoveHasAButtonAndEachFlagAGuardReadsIsSetSomewhere) {
    {
        engine::Registry registry;
        game::RegisterGameClasses(registry);
        engine::DataLoader loader(tests::AssetDir(), registry, nullptr);
        std::vector<std::string> problems;
        const HouseModel m = game::BuildHouseModel(loader, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        bool cover = false;
        for (const HouseModel::Move& mv : m.moves)
            if (mv.cls == "Room4_clockManager" && mv.op == "Onclick_cover")
                cover = mv.kind == room::ModelMove::Kind::Taps &&
                        mv.guard.Text() == "IsSet(clock_ok) && !IsSet(room4cover_ok)";
        EXPECT_TRUE(cover) << "the clock cover is a tap counter guarded by the little clock, "
                              "on screen until it is tapped off";
    }
    using namespace room;
    using C = Fixture;
    engine::Registry registry;
    registry.Add(RoomClass<C>("Fixture")
                     .Op("Look", &C::Nothing,
                         Does<C>{.when = IsSet(&Global::open_memo),
                                 .effects = {SetFlag(&Global::open_ceiling)}})
                     .Op("Unbound", &C::Nothing, Does<C>{.effects = {SetFlag(&Global::room7_ok)}})
                     .Build());
    tests::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "GameScenes");
    std::ofstream(dir.path() / "GameScenes" / "room1.json")
        << R"({"objects": [{"name": "room1", "controllers": [{"class": "Fixture"}],
              "children": [{"name": "desk", "button": {"handler": "Look"}}]}]})";
    // A room that the place names leave out.
    std::ofstream(dir.path() / "GameScenes" / "nowhere.json")
        << R"({"objects": [{"name": "nowhere"}]})";
    engine::DataLoader loader(dir.path().string(), registry, nullptr);
    std::vector<std::string> problems;
    game::BuildHouseModel(loader, problems);
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [](const std::string& p) {
                                return p == "GameScenes/nowhere.json: room 'nowhere' has no "
                                            "place name (game/screens/Places.cpp)";
                            }),
              1);
    problems.erase(
        std::remove_if(problems.begin(), problems.end(),
                       [](const std::string& p) { return p.find("nowhere") != std::string::npos; }),
        problems.end());
    EXPECT_NE(problems[0].find("Fixture handler 'Unbound' changes the progress, but no button"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("'open_memo' is read by a guard, but no move"), std::string::npos)
        << problems[1];
}

// A button is reachable while nothing shown lies over its centre and what holds it is shown: a
// doorway behind a door waits for the door, one beside it does not, one inside a panel waits for
// the panel's offer, and one under a door that never goes can never be tapped.
TEST(HouseModel, AButtonIsReachableWhileNothingShownLiesOverIt) {
    using namespace room;
    using C = Fixture;
    engine::Registry registry;
    registry.Add(game::MoveMethod::Describe());
    registry.Add(RoomClass<C>("Fixture")
                     .ShownUntil(ROOM_FIELD(door), IsSet(&Global::room6_open))
                     .Panel(ROOM_FIELD(panel), "Open", "", OfferWhile(IsSet(&Global::open_memo)))
                     .Build());
    tests::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "GameScenes");
    std::ofstream(dir.path() / "x.svg") << "<svg/>";
    std::ofstream(dir.path() / "GameScenes" / "room1.json") << R"({"objects": [{"name": "room1",
        "size": [1000, 1000], "controllers": [{"class": "Fixture"}, {"class": "MoveMethod"}],
        "children": [
          {"name": "behind", "pos": [0, 0], "size": [100, 100], "button": {"handler": "Gotoroom2"}},
          {"name": "beside", "pos": [300, 0], "size": [100, 100], "button": {"handler": "Gotoroom3"}},
          {"name": "under", "pos": [-300, 0], "size": [100, 100], "button": {"handler": "Gotoroom4"}},
          {"name": "door", "pos": [0, 0], "size": [200, 200], "image": {"sprite": "x"}},
          {"name": "wall", "pos": [-300, 0], "size": [200, 200], "image": {"sprite": "x"}},
          {"name": "opener", "pos": [0, 300], "size": [100, 100], "button": {"handler": "Open"}},
          {"name": "panel", "pos": [0, 0], "size": [1000, 1000], "shown": false, "children": [
            {"name": "inside", "pos": [0, -300], "size": [100, 100],
             "button": {"handler": "Gotoroom5_1"}}]}]}]})";
    std::vector<std::string> broken;
    engine::DataLoader loader(dir.path().string(), registry,
                              [&](const std::string& p) { broken.push_back(p); });
    std::vector<std::string> problems;
    const HouseModel m = game::BuildHouseModel(loader, problems);
    ASSERT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
    std::map<std::string, std::string> guards;
    for (const HouseModel::Move& mv : m.moves)
        guards[mv.op] = mv.guard.Given() ? mv.guard.Text() : "always";
    EXPECT_EQ(guards["Gotoroom2"], "IsSet(room6_open)") << ::testing::PrintToString(guards);
    EXPECT_EQ(guards["Gotoroom3"], "always");
    EXPECT_EQ(guards.count("Gotoroom4"), 0u);
    EXPECT_EQ(guards["Gotoroom5_1"], "IsSet(open_memo)");
    // (The fixture's flags are set nowhere: two problems of their own.)
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("MoveMethod.Gotoroom4: no button of it can ever be tapped"),
              std::string::npos)
        << problems[0];
}

} // namespace
