// What rooms 1 and 2 play: wrong entries and refused taps are silent, entries and doors tap,
// solved locks and the second shelf's uses succeed. The driver scenarios cover the state.
#include <gtest/gtest.h>

#include "game/core/Global.h"
#include "tests/game/PlaySession.h"

namespace {

using testing_support::PlaySession;

// The closing events command reads off whatever the title and opening screens logged, so a test's
// first check sees just its own sounds.
const char* kIntoGame = R"(wait 4.5
press TitleManager.PushStartButton
wait 4.5
press Opening2SceneManager.Startbutton
events)";

// Fifteen presses that set the table box but leave out Okbutton, so each test decides when, and
// how often, to confirm. The run starts by entering room1_table, so it has to be played from a
// room that offers that move.
const char* kSolveTable = R"(press MoveMethod.Gotoroom1_table
press Room1_tableManager.Onclick_aw
press Room1_tableManager.Onclick_ap
press Room1_tableManager.Onclick_ar
press Room1_tableManager.Onclick_ay
press Room1_tableManager.Onclick_bw
press Room1_tableManager.Onclick_bp
press Room1_tableManager.Onclick_br
press Room1_tableManager.Onclick_by
press Room1_tableManager.Onclick_bb
press Room1_tableManager.Onclick_cw
press Room1_tableManager.Onclick_cp
press Room1_tableManager.Onclick_ew
press Room1_tableManager.Onclick_ep
press Room1_tableManager.Onclick_er
press Room1_tableManager.Onclick_fw)";

// Reading the log also empties it, so each call returns the sounds made since the last read, in
// order. In these lists 1 is the tap and 0 the success sound.
nlohmann::json Se(PlaySession& s) {
    return s.Events()["se"];
}

TEST(Rooms12Sounds, TableBoxTapsOkSilentWhenWrongSuccessAgainWhenRepeated) {
    PlaySession s;
    s.Do(kIntoGame);
    // Two presses but one sound: moving to the table is silent and the entry taps.
    s.Do("press MoveMethod.Gotoroom1_table\npress Room1_tableManager.Onclick_aw");
    EXPECT_EQ(Se(s), nlohmann::json::array({1}));
    s.Do("press Room1_tableManager.Okbutton");
    EXPECT_EQ(Se(s), nlohmann::json::array()) << "a wrong Ok is silent";
    // Leaving and coming back shows that the stray aw and the wrong Ok above do not spoil the full
    // run that follows.
    s.Do("press MoveMethod.Gotoroom1");
    s.Do(kSolveTable);
    // Drops the fifteen entry taps, so the next check holds the two Ok presses alone.
    s.Events();
    s.Do("press Room1_tableManager.Okbutton\npress Room1_tableManager.Okbutton");
    EXPECT_EQ(Se(s), nlohmann::json::array({0, 0}));
}

TEST(Rooms12Sounds, ShelfDoorsRefuseUntilTheKeyThenTapAndTheBackButtonShutsFirst) {
    PlaySession s;
    s.Do(kIntoGame);
    s.Do(kSolveTable);
    s.Do("press Room1_tableManager.Okbutton\npress Room1_tableManager.OnGetItem0\n"
         "press About.OnClose\npress MoveMethod.Gotoroom1\npress MoveMethod.Gotoroom2\n"
         "press MoveMethod.Gotoroom2_shelf1");
    s.Events();
    s.Do("press Room2_shelf1Manager.Onclick_closedoor_l\npress Room2_shelf1Manager.Useitem0");
    EXPECT_EQ(Se(s), nlohmann::json::array())
        << "a locked door and an unselected key are refused silently";
    // Using the key answers with the door's tap, not with the success sound.
    s.Do("select 0\npress Room2_shelf1Manager.Useitem0");
    EXPECT_EQ(Se(s), nlohmann::json::array({1}));
    s.Do("press Room2_shelf1Manager.Gotoroom2");
    EXPECT_EQ(Se(s), nlohmann::json::array({1})) << "the first tap shuts the open door";
    // Cake box: every symbol taps; the final one also succeeds.
    s.Do("press Room2_shelf1Manager.Onclick_closedoor_r\npress Room2_shelf1Manager.Boxbutton");
    s.Events();
    // The order of the letters is the code. Six presses give seven sounds, because b, the last,
    // taps and then succeeds.
    for (const char* l : {"d", "e", "a", "h", "f", "b"})
        s.Do(std::string("press Room2_shelf1Manager.Onclick_") + l);
    EXPECT_EQ(Se(s), nlohmann::json::array({1, 1, 1, 1, 1, 1, 0}));
    // The clock behind the left door: opening it and closing it both tap.
    s.Do("press Room2_shelf1Manager.Onclick_closedoor_l");
    s.Events();
    s.Do("press Room2_shelf1Manager.Clockbutton\npress Room2_shelf1Manager.Close_upclock");
    EXPECT_EQ(Se(s), nlohmann::json::array({1, 1}));
}

TEST(Rooms12Sounds, ClockButtonSavesEachTapUntilTheDialsAreSolvedThenIsSilent) {
    PlaySession s;
    s.Do(kIntoGame);
    // The move saves with clock_ok still false, so only the button's own save can keep it.
    s.Do("call Move.OnMove room2_shelf1\ncall Room2_shelf1Manager.Clockbutton");
    EXPECT_EQ(Se(s), nlohmann::json::array({1}));
    // The restart drops the running state, and the flag is checked before OnLoadBtn, so a true
    // here must have come from the save.
    s.Do("restart\nwait 4.5\nexpect flags.clock_ok true\npress TitleManager.OnLoadBtn\n"
         "expect room \"room2_shelf1\"");
    ASSERT_NE(game::Global::instance, nullptr);
    // Put back to false so that a write by the button would show in the last check; with
    // room4button_ok set, the button must leave it alone.
    game::Global::instance->clock_ok = false;
    game::Global::instance->room4button_ok = true;
    s.Events();
    s.Do("call Room2_shelf1Manager.Clockbutton");
    EXPECT_EQ(Se(s), nlohmann::json::array()) << "the solved dials need the clock no more";
    s.Do("expect shown.up_clock false\nexpect flags.clock_ok false");
}

TEST(Rooms12Sounds, SecondShelfUsesSucceedAndItsDoorsTapOnlyOnceUnlocked) {
    PlaySession s;
    s.Do(kIntoGame);
    // Item 4 is handed over and the shelf entered directly, which skips the rooms in between.
    s.Do("call Item.OnGet 4\npress About.OnClose\ncall Move.OnMove room2_shelf2");
    s.Events();
    // Locked doors and the plate with nothing selected are refused silently.
    s.Do("press Room2_shelf2Manager.Onclick_rdoorclose\npress "
         "Room2_shelf2Manager.Onclick_ldoorclose\n"
         "press Room2_shelf2Manager.Nebutton\npress Room2_shelf2Manager.Useitem4");
    EXPECT_EQ(Se(s), nlohmann::json::array());
    s.Do("expect flags.shelf2_open false\nexpect shown.up_ne true");
    s.Do("select 4\npress Room2_shelf2Manager.Useitem4");
    EXPECT_EQ(Se(s), nlohmann::json::array({0}));
    // The right door is free now; the left one waits for the second screw.
    s.Do("expect selected 4\npress Room2_shelf2Manager.Onclick_rdoorclose\n"
         "press Room2_shelf2Manager.Onclick_ldoorclose");
    EXPECT_EQ(Se(s), nlohmann::json::array({1})) << "one opens, one is refused silently";
    s.Do("expect shown.ldoor_open false\npress Room2_shelf2Manager.Cpbutton\n"
         "press Room2_shelf2Manager.Useitem4_2");
    EXPECT_EQ(Se(s), nlohmann::json::array({0}));
    // Closing the close-up is silent. The three taps are the left door opening, the left door
    // shutting, and the right door, open since the earlier step, shutting.
    s.Do(
        "press Room2_shelf2Manager.Close_upne2\npress Room2_shelf2Manager.Onclick_ldoorclose\n"
        "press Room2_shelf2Manager.Onclick_ldooropen\npress Room2_shelf2Manager.Onclick_rdooropen");
    EXPECT_EQ(Se(s), nlohmann::json::array({1, 1, 1}));
}

} // namespace
