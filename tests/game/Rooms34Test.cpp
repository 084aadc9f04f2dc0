// Rooms 3 and 4 through the real game: which taps sound, which stay silent, and what a refused
// tap leaves alone. The play-throughs themselves are the scenarios rooms_3_4*.txt.

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Motion.h"
#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "tests/game/PlaySession.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

// Sounds runs a script and returns what that script alone played: presses made earlier through
// s.Do do not appear in its result. Here too 1 is the tap and 0 the success sound.
class Rooms34 : public testing_support::NewGameTest {
  protected:
    // How far the drawing of an object is shifted by its motion now (0 when it does not move).
    float Shift(const engine::ObjectRef& o) {
        // LookOf returns false when the object has no motion at the present world time, and that
        // counts as no shift. The sign is kept, so callers that ask how far a shake has swung take
        // the absolute value.
        engine::MotionLook look;
        engine::World& w = s.world();
        return w.motion().LookOf(o, w.Time(), look) ? look.shift.x : 0.0f;
    }
};

TEST_F(Rooms34, ClockCoverCountsOnlyOnceTheRoom2ClockWasSeen) {
    s.Do("call Move.OnMove room4_clock");
    // Before the little clock has been seen the plate holds, and every tap answers without a
    // sound: a shake of the plate's drawing that comes to rest where it stands.
    EXPECT_EQ(Sounds("press Room4_clockManager.Onclick_cover\n"
                     "press Room4_clockManager.Onclick_cover\n"
                     "press Room4_clockManager.Onclick_cover"),
              json::array());
    EXPECT_FALSE(g().room4cover_ok);
    engine::ObjectRef cover = s.world().Find("cover");
    ASSERT_TRUE(cover.Alive());
    // Two frames let the shake get under way before it is measured; half a second later it must be
    // over.
    s.Do("press Room4_clockManager.Onclick_cover\nframes 2");
    EXPECT_GT(std::abs(Shift(cover)), 1.0f) << "the refused plate shakes";
    s.Do("wait 0.5");
    EXPECT_EQ(Shift(cover), 0.0f) << "and comes to rest where it stood";
    s.Events();
    // Set by hand in place of a visit to the room 2 clock. Four refused taps came before this, and
    // none may count: two more taps stay silent and the third succeeds. Had the refused ones
    // counted, the first tap here would already have answered 0.
    g().clock_ok = true;
    EXPECT_EQ(Sounds("press Room4_clockManager.Onclick_cover\n"
                     "press Room4_clockManager.Onclick_cover"),
              json::array());
    EXPECT_EQ(Sounds("press Room4_clockManager.Onclick_cover"), json::array({0}));
    EXPECT_TRUE(g().room4cover_ok);
}

TEST_F(Rooms34, AShutDoorwayAnswersSilentlyWithAShake) {
    s.Do("call Move.OnMove room4\nframes 1");
    // The two frames run inside the script so that the shake is already moving when Shift reads it
    // below.
    EXPECT_EQ(Sounds("press MoveMethod.Gotoroom4_clock\nframes 2"), json::array())
        << "the clock is shut until item 0 is spent";
    // The refused move must leave the player in room4.
    s.Do("expect room \"room4\"");
    engine::ObjectRef clock = s.world().Find("clock");
    ASSERT_TRUE(clock.Alive());
    EXPECT_GT(std::abs(Shift(clock)), 1.0f);
    s.Do("wait 0.5");
    EXPECT_EQ(Shift(clock), 0.0f);
}

TEST_F(Rooms34, DialsTickAndWrongOkIsSilent) {
    s.Do("call Move.OnMove room4_clock\ncall Room4_clockManager.Onclick_closelid");
    // One list checks both presses: the dial gives the 1, and the wrong Ok adds nothing to it.
    EXPECT_EQ(Sounds("press Room4_clockManager.Onclick_a1\npress Room4_clockManager.Okbutton"),
              json::array({1}));
    EXPECT_FALSE(g().room4button_ok);
    // Before the dials are solved the lid only opens the close-up, silently; shutting the
    // locked lid is refused, silently too.
    EXPECT_EQ(Sounds("press Room4_clockManager.Close_upbutton\n"
                     "call Room4_clockManager.Onclick_closelid\n"
                     "press Room4_clockManager.Close_upbutton\n"
                     "call Room4_clockManager.Onclick_openlid"),
              json::array());
    s.Do("expect shown.closelid true");
}

TEST_F(Rooms34, SolvedDialsOpenTheLidAndBackShutsItFirst) {
    // The lid is still locked, so this call opens the dials' close-up, where the presses below are
    // made.
    s.Do("call Move.OnMove room4_clock\ncall Room4_clockManager.Onclick_closelid");
    // Ten dial presses, a1 among them; a1 alone was the wrong entry in the test before. Their
    // ticks are left out of the next check, which expects the Ok's success alone.
    s.Do("press Room4_clockManager.Onclick_a1\npress Room4_clockManager.Onclick_a2\n"
         "press Room4_clockManager.Onclick_c1\npress Room4_clockManager.Onclick_c2\n"
         "press Room4_clockManager.Onclick_c3\npress Room4_clockManager.Onclick_d1\n"
         "press Room4_clockManager.Onclick_d2\npress Room4_clockManager.Onclick_d3\n"
         "press Room4_clockManager.Onclick_d4\npress Room4_clockManager.Onclick_e1");
    EXPECT_EQ(Sounds("press Room4_clockManager.Okbutton"), json::array({0}));
    EXPECT_TRUE(g().room4button_ok);
    // Back has two steps while the lid is open. The first press shuts the lid with a tap and stays
    // in room4_clock; the second leaves for room4 without a sound.
    EXPECT_EQ(Sounds("press Room4_clockManager.Gotoroom4"), json::array({1}));
    s.Do("expect room \"room4_clock\"\nexpect shown.closelid true");
    EXPECT_EQ(Sounds("press Room4_clockManager.Gotoroom4"), json::array());
    s.Do("expect room \"room4\"");
}

TEST_F(Rooms34, LampLightsOnItsFinalPressAndThenIgnoresPresses) {
    s.Do("call Move.OnMove room4_lamp");
    // The run is c a c b c a b. Six presses tap and leave the lamp off; the seventh taps and then
    // succeeds, giving 1 and 0 in that order.
    EXPECT_EQ(Sounds("press Room4_lampManager.Onclick_c\npress Room4_lampManager.Onclick_a\n"
                     "press Room4_lampManager.Onclick_c\npress Room4_lampManager.Onclick_b\n"
                     "press Room4_lampManager.Onclick_c\npress Room4_lampManager.Onclick_a"),
              json::array({1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(g().room4lamp_on);
    EXPECT_EQ(Sounds("press Room4_lampManager.Onclick_b"), json::array({1, 0}));
    EXPECT_TRUE(g().room4lamp_on);
    // Once lit, the lamp's buttons lose even their tap.
    EXPECT_EQ(Sounds("press Room4_lampManager.Onclick_a\npress Room4_lampManager.Onclick_b"),
              json::array());
}

TEST_F(Rooms34, ColourLockWrongOkSilentAndOkAgainRepeatsSuccess) {
    s.Do("call Move.OnMove room3_un");
    // The 1 belongs to aw; the Ok that follows it is wrong and silent.
    EXPECT_EQ(Sounds("press Room3_unManager.Onclick_aw\npress Room3_unManager.Okbutton"),
              json::array({1}));
    EXPECT_FALSE(g().unbutton_ok);
    // The run carries on from the aw pressed above, which is not pressed again: the wrong Ok does
    // not force a fresh start.
    s.Do("press Room3_unManager.Onclick_ab\npress Room3_unManager.Onclick_ag\n"
         "press Room3_unManager.Onclick_ap\npress Room3_unManager.Onclick_ar\n"
         "press Room3_unManager.Onclick_bw\npress Room3_unManager.Onclick_bb\n"
         "press Room3_unManager.Onclick_cw\npress Room3_unManager.Onclick_cb\n"
         "press Room3_unManager.Onclick_cg\npress Room3_unManager.Onclick_cp\n"
         "press Room3_unManager.Onclick_dw\npress Room3_unManager.Onclick_ew\n"
         "press Room3_unManager.Onclick_eb\npress Room3_unManager.Onclick_eg");
    // Two separate checks, so each Ok must give its own success sound.
    EXPECT_EQ(Sounds("press Room3_unManager.Okbutton"), json::array({0}));
    EXPECT_EQ(Sounds("press Room3_unManager.Okbutton"), json::array({0}));
    EXPECT_TRUE(g().unbutton_ok);
    s.Do("expect shown.Item5 true");
}

TEST_F(Rooms34, Room3UsesSoundAndSpendTheirItemAnotherSelectionChangesNothing) {
    // Both items are held but 5 is the one selected, so trying to use item 3 must fail without
    // spending either or changing the selection.
    s.Do("call Item.OnGet 3\npress About.OnClose\ncall Item.OnGet 5\npress About.OnClose\n"
         "call Move.OnMove room3\nselect 5");
    EXPECT_EQ(Sounds("press Room3Manager.Useitem3"), json::array());
    s.Do("expect selected 5\nexpect shown.b false\nexpect status.3 \"got\"");
    // The door press is silent and brings up the close-up where item 5 is used; the single 0 comes
    // from that use.
    EXPECT_EQ(Sounds("press Room3Manager.Onclick_closedoor\npress Room3Manager.Useitem5"),
              json::array({0}));
    // A spent item also clears the selection, where -1 means nothing is selected. The shut door
    // and its close-up are checked with exists, since they must be gone and not merely hidden.
    s.Do("expect status.5 \"used\"\nexpect exists.up_closedoor false\n"
         "expect exists.closedoor false\nexpect shown.opendoor true\nexpect selected -1");
    // Selecting is silent, and item 3 answers with a tap where item 5 gave the success sound.
    EXPECT_EQ(Sounds("select 3\npress Room3Manager.Useitem3"), json::array({1}));
    s.Do("expect shown.b true\nexpect status.3 \"used\"\nexpect selected -1");
}

TEST_F(Rooms34, Room3UsesNeedTheirItemAndTheNumberBoardClosesWithRoom6) {
    s.Do("call Move.OnMove room3");
    // No item has been collected, so both uses are refused. Opening and closing the door's
    // close-up are silent as well, which leaves the whole list empty.
    EXPECT_EQ(Sounds("press Room3Manager.Useitem3\npress Room3Manager.Onclick_closedoor\n"
                     "press Room3Manager.Useitem5\npress Room3Manager.close_upclosedoor"),
              json::array());
    s.Do("expect shown.b false\nexpect exists.closedoor true\nexpect selected -1");
    // Set directly, without playing the room 5 lock that opens room 6. From then on the board's
    // button is silent and its close-up stays hidden.
    g().room6_open = true;
    EXPECT_EQ(Sounds("press Room3Manager.Upnumbutton"), json::array());
    s.Do("expect shown.upnum false");
}

} // namespace
