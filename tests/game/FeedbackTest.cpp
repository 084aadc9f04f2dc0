// What the player sees of a tap that changes nothing and of a lock's presses, through the real
// game: every refused tap and wrong entry shakes where the player looks (silently), a sequence
// lock marks each press, and the arrows and close controls of every room lie above its art.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Motion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/navigation/MoveMethod.h"
#include "tests/game/PlaySession.h"

namespace {

using nlohmann::json;

using testing_support::PlaySession;

// The shown object called `name` (the first in tree order).
engine::ObjectRef Shown(engine::World& w, const std::string& name) {
    engine::ObjectRef found;
    w.Walk([&](engine::SceneObject& o) {
        if (!found.Get() && !o.destroyed && o.name == name && o.self.IsShownInHierarchy())
            found = o.self;
    });
    return found;
}

engine::MotionLook Look(engine::World& w, const engine::ObjectRef& o) {
    engine::MotionLook look;
    w.motion().LookOf(o, w.Time(), look);
    return look;
}

class Feedback : public testing_support::NewGameTest {
  protected:
    int Marks() {
        int n = 0;
        s.world().Walk([&](engine::SceneObject& o) {
            n += !o.destroyed && o.name == "press_mark" && o.self.IsShownInHierarchy();
        });
        return n;
    }
};

// Each case: the way to the tap, the tap, the objects that must answer it, and the sounds the
// tap makes (a refusal adds none; a sequence lock's press is an entry, and taps).
struct Refusal {
    const char* what;
    const char* setup;
    const char* tap;
    std::vector<const char*> shaken;
    json sounds = json::array();
};

const Refusal kRefusals[] = {
    {"a shut doorway", "call Move.OnMove room4", "press MoveMethod.Gotoroom4_clock", {"clock"}},
    {"the clock cover before the little clock",
     "call Move.OnMove room4_clock",
     "press Room4_clockManager.Onclick_cover",
     {"cover"}},
    {"a locked door",
     "call Move.OnMove room2_shelf2",
     "press Room2_shelf2Manager.Onclick_ldoorclose",
     {"ldoor_close"}},
    {"a keyhole without its key",
     "call Move.OnMove room2_shelf1",
     "press Room2_shelf1Manager.Useitem0",
     {"Usebutton"}},
    {"a wrong item on a spot",
     "call Item.OnGet 3\npress About.OnClose\ncall Move.OnMove room3\nselect 3\n"
     "press Room3Manager.Onclick_closedoor",
     "press Room3Manager.Useitem5",
     {"lockplate"}},
    {"the shed painting before its leaf lock",
     "call Move.OnMove room7\npress Room7Manager.Picturebutton",
     "press Room7Manager.Onclick_picture1",
     {"picture1"}},
    {"the seed bag without the hook",
     "call Move.OnMove back_shelf",
     "press Back_shelfManager.OnGetItem9",
     {"Item9"}},
    {"the suns' sockets with nothing selected",
     "call Move.OnMove room8\npress Room8Manager.Onclick_closedoor",
     "press Room8Manager.Useitem",
     {"sockets"}},
    {"the table box's Ok with wrong tiles",
     "call Move.OnMove room1_table",
     "press Room1_tableManager.Okbutton",
     {"aw", "fw", "Ok"}},
    {"the colour box's Ok with wrong colours",
     "call Move.OnMove room3_un",
     "press Room3_unManager.Okbutton",
     {"a_w", "e_w", "ok"}},
    {"the clock dials' Ok at a wrong time",
     "call Move.OnMove room4_clock\ncall Room4_clockManager.Onclick_closelid",
     "press Room4_clockManager.Okbutton",
     {"a1", "e1", "ok"}},
    {"the drawer's wheels at a wrong code",
     "call Move.OnMove room5_2\npress Room5_2Manager.Numbutton",
     "press Room5_2Manager.onLever_enter",
     {"wheel0", "wheel3", "pull"}},
    {"a wrong keypad code",
     "call Move.OnMove room6\npress Room6Manager.Onclick_closedoor\n"
     "press Room6Manager.numBtn 1\npress Room6Manager.numBtn 1\npress Room6Manager.numBtn 1\n"
     "press Room6Manager.numBtn 1",
     "press Room6Manager.btnE",
     {"numText", "keyE"}},
    {"a wrong sequence on the lamp",
     "call Move.OnMove room4_lamp",
     "press Room4_lampManager.Onclick_b",
     {"button_a", "button_b", "button_c"},
     json::array({1})},
};

TEST(Refusals, EveryRefusedTapAndWrongEntryShakesWhereThePlayerLooksSilently) {
    for (const Refusal& r : kRefusals) {
        for (bool motion : {true, false}) {
            SCOPED_TRACE(std::string(r.what) + (motion ? ", motion on" : ", motion off"));
            PlaySession s;
            s.NewGame();
            s.Do(std::string(r.setup) + "\nframes 1\nwait 1\nmotion " + (motion ? "on" : "off"));
            json before = s.State();
            s.Events();
            s.Do(r.tap);
            EXPECT_EQ(s.Events()["se"], r.sounds) << "a refusal makes no sound";
            EXPECT_EQ(s.State(), before) << "and changes nothing";
            // Three frames on (0.3 s), the fourth frame a player steps to, it still shows.
            s.Do("frames 3");
            for (const char* name : r.shaken) {
                engine::ObjectRef o = Shown(s.world(), name);
                ASSERT_TRUE(o.Get()) << name;
                engine::MotionLook look = Look(s.world(), o);
                if (motion)
                    EXPECT_GT(std::abs(look.shift.x), 4.0f) << name << " shakes";
                else
                    EXPECT_EQ(look.shift.x, 0.0f) << name << " stands still";
                EXPECT_GT(look.refused, 0.3f) << name << " looks refused";
            }
            s.Do("wait 1");
            for (const char* name : r.shaken) {
                engine::MotionLook look = Look(s.world(), Shown(s.world(), name));
                EXPECT_EQ(look.shift.x, 0.0f) << name << " comes to rest";
                EXPECT_EQ(look.refused, 0.0f) << name;
            }
        }
    }
}

TEST_F(Feedback, ASequenceLockMarksEachPressAndClearsOnAWrongEntryAndOnLeaving) {
    s.Do("call Move.OnMove room4_lamp\nframes 1");
    EXPECT_EQ(Marks(), 0);
    // The solution is "acbcab": its "b" also ends a wrong entry, but not one that may still go on.
    s.Do("press Room4_lampManager.Onclick_a\npress Room4_lampManager.Onclick_c");
    EXPECT_EQ(Marks(), 2);
    s.Do("press Room4_lampManager.Onclick_b");
    EXPECT_EQ(Marks(), 3) << "a, c, b may be the solution's start: no wrong entry yet";
    s.Do("press Room4_lampManager.Onclick_a\npress Room4_lampManager.Onclick_a");
    EXPECT_EQ(Marks(), 5);
    s.Do("press Room4_lampManager.Onclick_b");
    EXPECT_EQ(Marks(), 0) << "a wrong entry: the marks go out";
    s.Do("press Room4_lampManager.Onclick_c\nframes 1\ncall Move.OnMove room4\nframes 1\n"
         "call Move.OnMove room4_lamp\nframes 1");
    EXPECT_EQ(Marks(), 0) << "leaving forgets the presses";
    // What the lock accepts stays the same: the run may start anywhere in the presses, and the
    // row never holds more marks than the solution has presses.
    s.Do("press Room4_lampManager.Onclick_c\npress Room4_lampManager.Onclick_c\n"
         "press Room4_lampManager.Onclick_a\npress Room4_lampManager.Onclick_c\n"
         "press Room4_lampManager.Onclick_b\npress Room4_lampManager.Onclick_c\n"
         "press Room4_lampManager.Onclick_a");
    EXPECT_EQ(Marks(), 6);
    EXPECT_FALSE(g().room4lamp_on);
    s.Do("press Room4_lampManager.Onclick_b");
    EXPECT_TRUE(g().room4lamp_on);
    EXPECT_EQ(Marks(), 0) << "the opened lock keeps no marks";
}

// A room with an arrow drawn before an open door over it, and a close-up whose close button is
// drawn before the lid over it: the controls come to the top of their own layer, and the
// close-up stays above the room's arrow.
TEST(ControlsOnTop, ArrowsAndClosesGoAboveTheArtOfTheirLayerAndUnderTheCloseUps) {
    PlaySession session; // its world, on a scene of its own drawing
    engine::World& world = session.world();
    auto make = [&](const std::string& name, engine::ObjectRef parent, engine::Vec2 pos,
                    engine::Vec2 size, const std::string& sprite, const std::string& op = "") {
        engine::ObjectRef r = world.CreateObject(name, parent);
        engine::SceneObject* o = r.Get();
        o->local.position = pos;
        o->size = size;
        o->image.emplace();
        o->image->sprite = sprite;
        if (!op.empty()) {
            o->button.emplace();
            o->button->onClick.op = op;
        }
        return r;
    };
    engine::ObjectRef room = make("room", {}, {540, 745}, {1080, 1190}, "GameScenes/r/bg");
    engine::ObjectRef arrow =
        make("ArrowLeft", room, {-430, 480}, {170, 170}, "ui/arrow_left", "Gotoroom1");
    engine::ObjectRef door = make("opendoor", room, {-400, 400}, {300, 500},
                                  "GameScenes/r/opendoor", "Onclick_opendoor");
    engine::ObjectRef doorway =
        make("doorway", room, {0, 0}, {300, 600}, "GameScenes/r/doorway", "Gotoroom2");
    engine::ObjectRef closed =
        make("closedoor", room, {0, 0}, {300, 600}, "GameScenes/r/closedoor");
    engine::ObjectRef panel = make("up_box", room, {0, 0}, {1080, 1190}, "GameScenes/r/up_box");
    engine::ObjectRef close =
        make("Close", panel, {0, 500}, {150, 150}, "ui/close_button", "Close_upbox");
    engine::ObjectRef lid = make("lid", panel, {0, 450}, {600, 300}, "GameScenes/r/lid");
    panel.Hide();

    game::MoveMethod::RaiseControls(world, room);
    const std::vector<engine::ObjectRef> order = room.Get()->children;
    EXPECT_EQ(order, (std::vector<engine::ObjectRef>{door, doorway, closed, arrow, panel}))
        << "a doorway drawn in the room's art stays under the door that shuts it";
    EXPECT_EQ(panel.Get()->children, (std::vector<engine::ObjectRef>{lid, close}));
    const engine::Vec2 arrowCorner{540 - 430 + 80, 745 + 480 - 80};
    EXPECT_EQ(world.HitTest(arrowCorner), arrow);
    panel.Show();
    EXPECT_EQ(world.HitTest(arrowCorner), panel) << "the close-up covers the room's arrow";
    EXPECT_EQ(world.HitTest({540 + 70, 745 + 500 - 70}), close);
    room.Destroy();
}

// The house: in every room and close-up, each arrow and close button takes a tap anywhere on
// its drawing.
TEST_F(Feedback, EveryArrowAndCloseOfEveryRoomTakesTapsAllOverItsDrawing) {
    namespace fs = std::filesystem;
    std::vector<std::string> rooms;
    for (const auto& e : fs::directory_iterator(fs::path(tests::AssetDir()) / "GameScenes"))
        if (e.path().extension() == ".json") rooms.push_back(e.path().stem().string());
    std::sort(rooms.begin(), rooms.end());
    ASSERT_GT(rooms.size(), 20u);
    engine::World& w = s.world();
    auto isControl = [](const engine::SceneObject& o) {
        if (!o.button || !o.image || o.image->sprite.rfind("ui/", 0) != 0) return false;
        const std::string& op = o.button->onClick.op;
        return op.rfind("Goto", 0) == 0 || op.rfind("Close_", 0) == 0 || op.rfind("close_", 0) == 0;
    };
    auto under = [](engine::ObjectRef o, const engine::ObjectRef& root) {
        for (; o.Get(); o = o.Parent())
            if (o == root) return true;
        return false;
    };
    // The shown controls under `root` (a room, or a close-up over it).
    auto checkShown = [&](const std::string& where, const engine::ObjectRef& root) {
        int checked = 0;
        w.Walk([&](engine::SceneObject& o) {
            if (o.destroyed || !isControl(o) || !o.self.IsShownInHierarchy()) return;
            if (!under(o.self, root)) return;
            engine::Placement p = w.PlacementOf(o);
            for (float fx : {-0.4f, 0.0f, 0.4f})
                for (float fy : {-0.4f, 0.0f, 0.4f}) {
                    engine::Vec2 at{p.centre.x + fx * 2 * p.halfSize.x,
                                    p.centre.y + fy * 2 * p.halfSize.y};
                    EXPECT_EQ(w.ButtonFor(w.HitTest(at)), &o.button->onClick)
                        << where << ": " << o.name << " at " << fx << ", " << fy;
                }
            ++checked;
        });
        return checked;
    };
    for (const std::string& room : rooms) {
        // The water holds every tap while it drains; the garden is only ever a picture.
        if (room == "water_animation" || room == "ending") continue;
        s.Do("call Move.OnMove " + room + "\nframes 1");
        engine::ObjectRef root = w.Find(room);
        ASSERT_TRUE(root.Get()) << room;
        int checked = checkShown(room, root);
        // Each close-up in turn, shown over the room.
        for (const engine::ObjectRef& c : std::vector<engine::ObjectRef>(root.Get()->children)) {
            engine::SceneObject* o = c.Get();
            if (!o || o->destroyed || o->shown || o->size.x < 1080 || o->size.y < 1190) continue;
            c.Show();
            checked += checkShown(room + "/" + o->name, c);
            c.Hide();
        }
        EXPECT_GT(checked, 0) << room << " has no way out";
    }
}

} // namespace
