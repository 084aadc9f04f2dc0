// Rooms 5 and 6 and the veranda through the real game: the edges of their locks (wrong entries
// silent, buffers afresh on re-entry, wheels wrapping, the keypad's clear and enter), the
// awning's push button pressed twice, the stone box's tube, and the water animation that must
// always return. The play-through itself is the scenario rooms_5_6.txt.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Components.h"
#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "tests/game/PlaySession.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

class Rooms56 : public testing_support::NewGameTest {
  protected:
    std::string Display() {
        engine::ObjectRef o = s.world().Find("numText");
        return o.GetText() ? o.GetText()->text : "(none)";
    }
};

TEST_F(Rooms56, DirectionLockTurnsTheWheelAndForgetsPressesOnLeaving) {
    s.Do("call Move.OnMove room5_1\npress Room5_1Manager.Cp_upbutton");
    EXPECT_EQ(Sounds("press Room5_1Manager.Lubutton\npress Room5_1Manager.Ldbutton\n"
                     "press Room5_1Manager.Rubutton"),
              json::array({1, 1, 1}));
    EXPECT_FLOAT_EQ(s.world().Find("wbutton").Angle(), 10);
    // lu rd ld, then a visit elsewhere: the final ru finds no run in a fresh buffer.
    s.Do("press Room5_1Manager.Lubutton\npress Room5_1Manager.Rdbutton\n"
         "press Room5_1Manager.Ldbutton\npress Room5_1Manager.Close_upbutton\n"
         "press MoveMethod.Gotoroom5_2\n"
         "press MoveMethod.Gotoroom5_1\npress Room5_1Manager.Cp_upbutton");
    EXPECT_FLOAT_EQ(s.world().Find("wbutton").Angle(), 0) << "a new visit shows the authored turn";
    EXPECT_EQ(Sounds("press Room5_1Manager.Rubutton"), json::array({1}));
    EXPECT_FALSE(g().room6_open);
    EXPECT_EQ(Sounds("press Room5_1Manager.Lubutton\npress Room5_1Manager.Rdbutton\n"
                     "press Room5_1Manager.Ldbutton\npress Room5_1Manager.Rubutton"),
              json::array({1, 1, 1, 1, 0}));
    EXPECT_TRUE(g().room6_open);
}

TEST_F(Rooms56, WheelsWrapKeepTheirDigitsAndAWrongEnterIsSilent) {
    s.Do("call Move.OnMove room5_2\npress Room5_2Manager.Numbutton");
    for (int i = 0; i < 9; ++i)
        s.Do("press Room5_2Manager.onLever_inputBtn 1");
    s.Do("expect num_answer [0, 9, 0, 0]");
    EXPECT_EQ(Sounds("press Room5_2Manager.onLever_inputBtn 1"), json::array({1}));
    s.Do("expect num_answer [0, 0, 0, 0]");
    s.Do("press Room5_2Manager.onLever_inputBtn 3\npress Room5_2Manager.Close_upnum\n"
         "press MoveMethod.Gotoroom5_1\n"
         "press MoveMethod.Gotoroom5_2\nframes 1");
    EXPECT_EQ(s.world().Find("digit3").GetText()->text, "1")
        << "the lock's windows in the room view show the wheels' digits";
    s.Do("press Room5_2Manager.Numbutton");
    EXPECT_EQ(s.world().Find("num3").GetText()->text, "1") << "a new visit shows the kept digit";
    EXPECT_EQ(Sounds("press Room5_2Manager.onLever_enter"), json::array());
    EXPECT_FALSE(g().room5_numok);
}

TEST_F(Rooms56, AWheelOutsideTheArrayAndALockedInputAreIgnored) {
    s.Do("call Move.OnMove room5_2\npress Room5_2Manager.Numbutton");
    s.Events();
    s.Do("call Room5_2Manager.onLever_inputBtn 4\ncall Room5_2Manager.onLever_inputBtn -1");
    json e = s.Events();
    EXPECT_EQ(e["se"], json::array());
    EXPECT_EQ(e["error"].size(), 2u) << e.dump();
    s.Do("expect num_answer [0, 0, 0, 0]");
    g().num_input = true;
    EXPECT_EQ(Sounds("press Room5_2Manager.onLever_inputBtn 0"), json::array());
    s.Do("expect num_answer [0, 0, 0, 0]");
    g().num_input = false;
}

TEST_F(Rooms56, KeypadFillsItsTemplateClearsAndOpensOnlyOnTheWholeCode) {
    s.Do("call Move.OnMove room6\npress Room6Manager.Onclick_closedoor");
    const std::string blank = Display();
    s.Do("press Room6Manager.numBtn 3\npress Room6Manager.numBtn 8");
    EXPECT_EQ(Display(), "38" + blank.substr(2));
    // A part-filled display is compared whole, placeholders included: no match, no sound.
    EXPECT_EQ(Sounds("press Room6Manager.btnE"), json::array());
    EXPECT_EQ(Sounds("press Room6Manager.btnC"), json::array());
    EXPECT_EQ(Display(), blank);
    s.Do("press Room6Manager.numBtn 1\npress Room6Manager.numBtn 1\n"
         "press Room6Manager.numBtn 1\npress Room6Manager.numBtn 1");
    EXPECT_EQ(Sounds("press Room6Manager.numBtn 2"), json::array({1})) << "a full display";
    EXPECT_EQ(Display(), "1111");
    EXPECT_EQ(Sounds("press Room6Manager.btnE"), json::array());
    EXPECT_FALSE(g().veranda_ok);
    // A key whose text is not one character is refused with one error line and no sound.
    s.Events();
    s.Do("call Room6Manager.numBtn 12");
    json e = s.Events();
    EXPECT_EQ(e["se"], json::array());
    EXPECT_EQ(e["error"].size(), 1u);
    s.Do("press Room6Manager.btnC\npress Room6Manager.numBtn 3\npress Room6Manager.numBtn 8\n"
         "press Room6Manager.numBtn 4\npress Room6Manager.numBtn 1");
    EXPECT_EQ(Sounds("press Room6Manager.btnE"), json::array({0}));
    EXPECT_TRUE(g().veranda_ok);
    EXPECT_TRUE(g().veranda_open);
    s.Do("expect exists.up_door false\nexpect shown.opendoor true");
}

TEST_F(Rooms56, ACodeEnteredDisplayShowsClearAndTheDoorTogglesAsSaved) {
    g().veranda_ok = true;
    s.Do("call Move.OnMove room6\nexpect exists.up_door false\nexpect shown.closedoor true");
    EXPECT_EQ(Sounds("press Room6Manager.Onclick_closedoor"), json::array({1}));
    EXPECT_TRUE(g().veranda_open);
    EXPECT_EQ(Sounds("press Room6Manager.Onclick_opendoor"), json::array({1}));
    EXPECT_FALSE(g().veranda_open);
    s.Do("press Room6Manager.Onclick_closedoor\npress MoveMethod.Gotoroom6_entrance\n"
         "press MoveMethod.Gotoroom6\nexpect shown.opendoor true\nexpect shown.closedoor false");
    // The garden side shows the door from outside only while it is shut.
    s.Do("call Move.OnMove veranda2\nexpect shown.veranda_closedoor false\nexpect "
         "flags.verandaclosedoor_ok false");
}

TEST_F(Rooms56, TheWallIsDeafOnceSolvedAndThePushButtonSoundsAgainChangingNothing) {
    s.Do("call Move.OnMove veranda2\npress Veranda2Manager.Wallbutton");
    EXPECT_EQ(
        Sounds("press Veranda2Manager.Onclick_sixbutton\npress Veranda2Manager.Onclick_forbutton"),
        json::array({1, 1}))
        << "a wrong run is silent beyond its taps";
    s.Do("press Veranda2Manager.Onclick_threebutton\npress Veranda2Manager.Onclick_onebutton\n"
         "press Veranda2Manager.Onclick_fivebutton\npress Veranda2Manager.Onclick_twobutton\n"
         "press Veranda2Manager.Onclick_sixbutton\npress Veranda2Manager.Onclick_forbutton");
    EXPECT_TRUE(g().stonewall_ok);
    EXPECT_EQ(Sounds("press Veranda2Manager.Onclick_onebutton"), json::array());
    s.Do("press Veranda2Manager.Close_upwall");
    EXPECT_EQ(Sounds("press Veranda2Manager.Onclick_pushbutton"), json::array({0}));
    s.Do("press Veranda2Manager.OnGetItem7\npress About.OnClose");
    EXPECT_EQ(Sounds("press Veranda2Manager.Onclick_pushbutton"), json::array({0}));
    s.Do("expect exists.Item7 false\nexpect exists.eaves1 false\nexpect shown.eaves2 true");
    // The wall's close-up is gone: its spot does nothing any more.
    s.Do("press Veranda2Manager.Wallbutton\nexpect exists.up_wall false");
    // Veranda 1 shows the awning and its drip, no rain.
    s.Do("call Move.OnMove veranda1\nexpect exists.rain false\nexpect shown.eaves3 true\n"
         "expect shown.rain2 true");
}

TEST_F(Rooms56, Item16LiesUnderTheTubeUntilItem15OpensIt) {
    s.Do("call Item.OnGet 15\npress About.OnClose\ncall Move.OnMove veranda2_stonebox");
    std::string error;
    EXPECT_FALSE(s.driver().Execute("press Veranda2_stoneboxMAnager.OnGetitem16", error))
        << "the closed tube covers item 16";
    s.Do("select 15");
    EXPECT_EQ(Sounds("press Veranda2_stoneboxMAnager.Useitem15"), json::array({0}));
    s.Do("expect status.15 \"used\"\nexpect exists.up_tube1 false\nexpect shown.up_tube2 true\n"
         "press Veranda2_stoneboxMAnager.OnGetitem16\npress About.OnClose\nexpect status.16 "
         "\"got\"");
    s.Do("call Move.OnMove veranda2\nexpect exists.tube1 false\nexpect shown.tube2 true");
    // Item 16 taken, the stone box is shut for good.
    s.Do("press MoveMethod.Gotoveranda2_stonebox\nexpect room \"veranda2\"");
}

// The drain holds every tap on the stage while it plays: an hourglass says so all along, and the
// hold ends the moment the last thing moves (no dead time after the door has come clear).
TEST_F(Rooms56, TheDrainShowsThatTapsWaitAndHoldsThemNoLongerThanItMoves) {
    g().push_lever = true;
    s.Do("call Move.OnMove water_animation\nframes 1\nexpect shown.busy true");
    engine::ObjectRef root = s.world().Find("water_animation");
    ASSERT_NE(root.GetAnimation(), nullptr);
    float lastMove = 0;
    for (const engine::AnimationTrack& t : root.GetAnimation()->tracks)
        if (!t.keys.empty()) lastMove = std::max(lastMove, t.keys.back().first);
    ASSERT_GT(lastMove, 1.0f);
    s.Do("wait " + std::to_string(lastMove - 0.1f) +
         "\nexpect room \"water_animation\"\nexpect shown.busy true");
    s.Do("wait 0.2\nexpect room \"veranda1\"");
}

TEST_F(Rooms56, TheWaterAnimationReturnsWhenPausedOrEndingWithoutItsEvent) {
    g().push_lever = true;
    s.Do("call Move.OnMove water_animation\nwait 0.5\ncall Water_animationManager.AnimationPause\n"
         "wait 6\nexpect room \"water_animation\"");
    // A tap anywhere resumes a pause.
    s.Do("tap-at 540 700\nwait 5\nexpect room \"veranda1\"");
    // An animation that finishes without reaching AnimationEnd still returns.
    s.Do("call Move.OnMove water_animation\nwait 0.2");
    engine::ObjectRef root = s.world().Find("water_animation");
    ASSERT_NE(root.GetAnimation(), nullptr);
    root.GetAnimation()->events.clear();
    s.Do("wait 5\nexpect room \"veranda1\"");
}

} // namespace
