// The navigation gates: every arrow handler against the item statuses and flags it reads.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/Prefab.h"
#include "engine/scene/World.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/HeadlessDevice.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/RecordingAudio.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"
#include "game/navigation/Move.h"
#include "game/navigation/MoveMethod.h"

namespace {

// Every room template is a single object named after its room; nothing else is needed to see
// where the room loader went.
class OneObjectRooms : public engine::AssetSource {
  public:
    std::shared_ptr<const engine::Prefab> LoadPrefab(const std::string& path) override {
        const std::string prefix = "GameScenes/";
        if (path.rfind(prefix, 0) != 0) return nullptr;
        auto p = std::make_shared<engine::Prefab>();
        engine::PrefabNode n;
        n.name = path.substr(prefix.size());
        p->nodes.push_back(n);
        return p;
    }
    std::shared_ptr<const engine::Prefab> LoadScenePrefab(const std::string&) override {
        return nullptr;
    }
    std::vector<engine::ObjectRef> Build(engine::World& world, const engine::Prefab& prefab,
                                         engine::ObjectRef parent) override {
        return {world.CreateObject(prefab.nodes.front().name, parent)};
    }
    bool Call(engine::Controller&, const std::string&, const engine::Arg&) override {
        return false;
    }
};

class MoveMethodGates : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Services s;
        s.prefs = &prefs_;
        s.audio = &audio_;
        s.device = &device_;
        s.log = &log_;
        world_ = std::make_unique<engine::World>(s, rooms_);
        Add<game::Global>("Global");
        Add<game::AudioManager>("AudioManager");
        world_->CreateObject("stage");
        Add<game::Move>("Move");
        nav_ = Add<game::MoveMethod>("Arrows");
        std::vector<engine::ObjectRef> roots = world_->Roots();
        world_->AwakeTree(roots);
        world_->RunPendingStarts();
        // A room no handler leads to, so that every move is visible.
        G().presentScene = "start";
    }

    template <class C> C* Add(const std::string& name) {
        engine::ObjectRef o = world_->CreateObject(name);
        return static_cast<C*>(world_->AddController(o, std::make_unique<C>()));
    }

    game::Global& G() { return *game::Global::instance; }

    // Calls a handler through the class's registration table, as a bound arrow does.
    void Press(const std::string& handler) {
        static const engine::ClassInfo info = game::MoveMethod::Describe();
        const engine::OpInfo* op = info.FindOp(handler);
        ASSERT_NE(op, nullptr) << handler << " is not registered";
        op->invoke(*nav_, {});
    }

    bool Saved() { return prefs_.HasKey("presentScene"); }

    std::shared_ptr<engine::PrefsDisk> disk_ = std::make_shared<engine::PrefsDisk>();
    engine::MemoryPrefs prefs_{disk_};
    engine::RecordingAudio audio_;
    engine::HeadlessDevice device_{"en"};
    engine::CapturingLog log_;
    OneObjectRooms rooms_;
    std::unique_ptr<engine::World> world_;
    game::MoveMethod* nav_ = nullptr;
};

struct GateCase {
    const char* handler;
    const char* room;
    std::function<void(game::Global&)> setup; // the progress before the tap
    bool moves;
};

auto NewGame = [](game::Global&) {};
auto Status = [](int item, const char* s) {
    return [item, s](game::Global& g) { g.status[item] = s; };
};

const GateCase kCases[] = {
    // A new game: every room but four is open.
    {"Gotoroom1", "room1", NewGame, true},
    {"Gotoroom1_table", "room1_table", NewGame, true},
    {"Gotoroom2", "room2", NewGame, true},
    {"Gotoroom2_shelf1", "room2_shelf1", NewGame, true},
    {"Gotoroom2_shelf2", "room2_shelf2", NewGame, true},
    {"Gotoroom3", "room3", NewGame, true},
    {"Gotoroom3_un", "room3_un", NewGame, true},
    {"Gotoroom4", "room4", NewGame, true},
    {"Gotoroom4_lamp", "room4_lamp", NewGame, true},
    {"Gotoroom4_clock", "room4_clock", NewGame, false},
    {"Gotoroom5_1", "room5_1", NewGame, true},
    {"Gotoroom5_2", "room5_2", NewGame, true},
    {"Gotoroom6", "room6", NewGame, true},
    {"Gotoroom6_entrance", "room6_entrance", NewGame, true},
    {"Gotoveranda1", "veranda1", NewGame, true},
    {"Gotoveranda2", "veranda2", NewGame, true},
    {"Gotoveranda2_stonebox", "veranda2_stonebox", NewGame, true},
    {"Gotoroom7", "room7", NewGame, false},
    {"Gotoroom7_locker", "room7_locker", NewGame, true},
    {"Gotoroom7_ceiling", "room7_ceiling", NewGame, false},
    {"Gotoroom8", "room8", NewGame, true},
    {"Gotoroom9", "room9", NewGame, true},
    {"Gotoroom9_pool", "room9_pool", NewGame, true},
    {"Gotoroom10", "room10", NewGame, true},
    {"Gotopiyo2", "piyo2", NewGame, true},
    {"Gotoback_shelf", "back_shelf", NewGame, true},
    {"Gotoexit", "exit", NewGame, false},

    // Rooms that close once their pickup has been taken ("got" or "used" alike).
    {"Gotoroom1_table", "room1_table", Status(0, "got"), false},
    {"Gotoroom1_table", "room1_table", Status(0, "used"), false},
    {"Gotoroom3_un", "room3_un", Status(5, "got"), false},
    {"Gotoveranda2_stonebox", "veranda2_stonebox", Status(16, "got"), false},
    {"Gotoroom7_locker", "room7_locker", Status(8, "used"), false},
    {"Gotoback_shelf", "back_shelf", Status(9, "got"), false},
    // A status other than "" closes too: the gate compares the whole string.
    {"Gotoroom1_table", "room1_table", Status(0, "x"), false},

    // Rooms that open once an item has been spent, not merely taken.
    {"Gotoroom4_clock", "room4_clock", Status(0, "got"), false},
    {"Gotoroom4_clock", "room4_clock", Status(0, "used"), true},
    {"Gotoroom4_clock", "room4_clock", Status(0, "used "), false},
    {"Gotoroom7_ceiling", "room7_ceiling", Status(11, "got"), false},
    {"Gotoroom7_ceiling", "room7_ceiling", Status(11, "used"), true},

    // piyo2 stays open while item 9 is "" or carried, and closes once it is spent.
    {"Gotopiyo2", "piyo2", Status(9, "got"), true},
    {"Gotopiyo2", "piyo2", Status(9, "used"), false},

    // The pool stays open while either of its two pickups is still there.
    {"Gotoroom9_pool", "room9_pool", Status(14, "got"), true},
    {"Gotoroom9_pool", "room9_pool", Status(15, "used"), true},
    {"Gotoroom9_pool", "room9_pool",
     [](game::Global& g) {
         g.status[14] = "got";
         g.status[15] = "got";
     },
     false},
    {"Gotoroom9_pool", "room9_pool",
     [](game::Global& g) {
         g.status[14] = "used";
         g.status[15] = "got";
     },
     false},

    // The flags that close rooms for good; each shelf of room 2 stays open for what it still
    // holds for the bar: the first for item 2, the second while item 4 is carried.
    {"Gotoroom2_shelf2", "room2_shelf2", [](game::Global& g) { g.unbutton_ok = true; }, false},
    {"Gotoroom2_shelf2", "room2_shelf2",
     [](game::Global& g) {
         g.unbutton_ok = true;
         g.status[4] = "got";
     },
     true},
    {"Gotoroom2_shelf2", "room2_shelf2",
     [](game::Global& g) {
         g.unbutton_ok = true;
         g.status[4] = "used";
     },
     false},
    {"Gotoroom2_shelf1", "room2_shelf1",
     [](game::Global& g) {
         g.unbutton_ok = true;
         g.cakebutton_ok = true;
         g.status[2] = "got";
     },
     false},
    {"Gotoroom2_shelf1", "room2_shelf1",
     [](game::Global& g) {
         g.unbutton_ok = true;
         g.status[2] = "used";
     },
     false},
    {"Gotoroom2_shelf1", "room2_shelf1",
     [](game::Global& g) {
         g.unbutton_ok = true;
         g.cakebutton_ok = true;
     },
     true},
    {"Gotoroom4_lamp", "room4_lamp", [](game::Global& g) { g.room4button_ok = true; }, false},
    // Flags that other gates do not read leave them alone.
    {"Gotoroom2_shelf1", "room2_shelf1", [](game::Global& g) { g.room4button_ok = true; }, true},
    {"Gotoroom4_lamp", "room4_lamp", [](game::Global& g) { g.unbutton_ok = true; }, true},

    // Room 7 opens with the lever.
    {"Gotoroom7", "room7", [](game::Global& g) { g.push_lever = true; }, true},

    // The exit needs all three of items 12, 14 and 16 spent.
    {"Gotoexit", "exit",
     [](game::Global& g) { g.status[12] = g.status[14] = g.status[16] = "used"; }, true},
    {"Gotoexit", "exit",
     [](game::Global& g) {
         g.status[12] = g.status[14] = "used";
         g.status[16] = "got";
     },
     false},
    {"Gotoexit", "exit", [](game::Global& g) { g.status[12] = g.status[16] = "used"; }, false},
    {"Gotoexit", "exit",
     [](game::Global& g) {
         g.status[14] = g.status[16] = "used";
         g.status[12] = "got";
     },
     false},
};

TEST_F(MoveMethodGates, EachGateAgainstTheProgressItReads) {
    for (const GateCase& c : kCases) {
        SCOPED_TRACE(std::string(c.handler));
        G().SaveDataDelete();
        G().presentScene = "start";
        c.setup(G());
        Press(c.handler);
        world_->Tick(0.1f); // a replaced room leaves the stage at the end of the frame
        if (c.moves) {
            EXPECT_EQ(G().presentScene, c.room);
            EXPECT_TRUE(Saved()) << "a move saves";
            EXPECT_TRUE(world_->Find(c.room).Alive()) << "the room is on the stage";
        } else {
            EXPECT_EQ(G().presentScene, "start");
            EXPECT_FALSE(Saved()) << "a refused tap saves nothing";
        }
    }
    EXPECT_TRUE(audio_.TakeEvents().empty()) << "arrows make no sound of their own";
}

// Every arrow of the table takes no argument, is one the gate cases above try, and declares
// the room those cases see it move to.
TEST_F(MoveMethodGates, EveryArrowIsTriedByTheGateCasesAndDeclaresItsRoom) {
    engine::ClassInfo info = game::MoveMethod::Describe();
    std::map<std::string, std::string> tried;
    for (const GateCase& c : kCases)
        tried[c.handler] = c.room;
    std::map<std::string, std::string> declared;
    for (const engine::ProgressFact& f : info.facts)
        if (f.kind == engine::ProgressFact::Kind::Moves) declared[f.op] = f.name;
    EXPECT_EQ(declared, tried);
    for (const engine::OpInfo& op : info.ops) {
        EXPECT_EQ(op.arg, engine::ArgKind::None) << op.name;
        EXPECT_TRUE(tried.count(op.name)) << op.name << " has no case in the gate table";
    }
}

TEST_F(MoveMethodGates, Veranda2MarksTheClosedDoorOnlyWhileItIsClosed) {
    G().veranda_open = true;
    Press("Gotoveranda2");
    EXPECT_EQ(G().presentScene, "veranda2");
    EXPECT_FALSE(G().verandaclosedoor_ok);

    G().veranda_open = false;
    Press("Gotoveranda2");
    EXPECT_TRUE(G().verandaclosedoor_ok);
    EXPECT_EQ(prefs_.GetInt("verandaclosedoor_ok", 0), 1) << "saved by the move";

    // Opening the door later never clears it.
    G().veranda_open = true;
    Press("Gotoveranda2");
    EXPECT_TRUE(G().verandaclosedoor_ok);
}

TEST_F(MoveMethodGates, Room7MarksTheVisitOnlyWhenTheMoveHappens) {
    Press("Gotoroom7");
    EXPECT_FALSE(G().room7_ok);
    EXPECT_FALSE(Saved());

    G().push_lever = true;
    Press("Gotoroom7");
    EXPECT_TRUE(G().room7_ok);
    EXPECT_EQ(G().presentScene, "room7");
    EXPECT_EQ(prefs_.GetInt("room7_ok", 0), 1) << "saved by the move";
}

TEST_F(MoveMethodGates, WithoutARoomLoaderTheArrowsDoNothing) {
    // A scene without "Move": the arrows report it once and never set a flag.
    engine::ObjectRef o = world_->CreateObject("Lonely");
    auto* lonely = static_cast<game::MoveMethod*>(
        world_->AddController(o, std::make_unique<game::MoveMethod>()));
    world_->Find("Move").Hide();
    lonely->Start();
    EXPECT_EQ(log_.TakeErrors().size(), 1u);
    lonely->Gotoveranda2();
    G().push_lever = true;
    lonely->Gotoroom7();
    EXPECT_FALSE(G().verandaclosedoor_ok);
    EXPECT_FALSE(G().room7_ok);
    EXPECT_EQ(G().presentScene, "start");
}

} // namespace
