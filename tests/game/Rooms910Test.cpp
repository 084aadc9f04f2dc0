// Rooms 9 and 10 and the item views of the box and the memo through the real game: the pool lock
// with and without the memo taken, its wheels apart from room 5's and a wheel outside the six, the
// back shelf with nothing or another item selected, the chicks by item 9's status, the box view
// reopened before and after it opens, and the memo's second page after a restart. The
// play-through itself is the scenario rooms_9_10.txt.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/Global.h"
#include "tests/game/PlaySession.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

constexpr const char* kNewGame = PlaySession::kNewGame;
constexpr const char* kPoolDigits = "472916";

// Turns the pool's wheels from 0 to the solution and tries them.
void EnterPoolDigits(PlaySession& s) {
    s.Do("call Move.OnMove room9_pool\npress Room9_poolManager.Onclick_numlid");
    for (int i = 0; i < 6; ++i)
        for (int n = 0; n < kPoolDigits[i] - '0'; ++n)
            s.Do("press Room9_poolManager.onLever_inputBtn " + std::to_string(i));
    s.Do("press Room9_poolManager.onLever_enter");
}

class Rooms910 : public testing_support::NewGameTest {};

// The memo is spent by the lock whether it is in the bar or was never taken.
void ExpectPoolOpenedAndMemoSpent(PlaySession& s) {
    EnterPoolDigits(s);
    s.Do("expect flags.room9num_ok true\nexpect status.13 \"used\"\nexpect exists.up_num false\n"
         "expect shown.after_lid true\nexpect shown.Item14 true");
    s.Do("call Move.OnMove room9\nframes 1\nexpect exists.numlid false");
}

TEST_F(Rooms910, PoolLockSpendsTheMemoInTheBar) {
    s.Do("call Item.OnGet 13\npress About.OnClose\nexpect positions.0 13");
    ExpectPoolOpenedAndMemoSpent(s);
    s.Do("expect positions.0 -1");
}

TEST_F(Rooms910, PoolLockSpendsTheMemoNeverTaken) {
    ExpectPoolOpenedAndMemoSpent(s);
    s.Do("expect positions.0 -1");
}

TEST_F(Rooms910, PoolWheelsAreApartFromRoom5sAndAWheelOutsideTheSixIsOneErrorLine) {
    s.Do("call Move.OnMove room9_pool\npress Room9_poolManager.Onclick_numlid");
    for (int n = 0; n < 10; ++n)
        s.Do("press Room9_poolManager.onLever_inputBtn 5");
    s.Do("press Room9_poolManager.onLever_inputBtn 4");
    s.Do("expect room9num_answer [0, 0, 0, 0, 1, 0]\nexpect num_answer [0, 0, 0, 0]");
    s.Events();
    s.Do("call Room9_poolManager.onLever_inputBtn 6");
    json e = s.Events();
    EXPECT_EQ(e["se"], json::array());
    ASSERT_EQ(e["error"].size(), 1u) << e.dump();
    EXPECT_NE(e["error"][0].get<std::string>().find("wheel 6"), std::string::npos);
    // The digits outlive the room while the app runs.
    s.Do("call Move.OnMove room9\ncall Move.OnMove room9_pool\nframes 1\n"
         "press Room9_poolManager.Onclick_numlid");
    EXPECT_EQ(s.world().Find("num4").GetText()->text, "1");
    EXPECT_EQ(Sounds("press Room9_poolManager.onLever_enter"), json::array());
    EXPECT_FALSE(g().room9num_ok);
}

// Item 9 comes down only with item 8 selected; anything else leaves the shelf and the selection.
TEST_F(Rooms910, BackShelfGivesItem9OnlyForItem8) {
    s.Do("call Item.OnGet 8\npress About.OnClose\ncall Item.OnGet 15\npress About.OnClose\n"
         "call Move.OnMove back_shelf");
    for (const char* selection : {"", "select 15"}) {
        SCOPED_TRACE(selection);
        s.Do(selection);
        EXPECT_EQ(Sounds("press Back_shelfManager.OnGetItem9"), json::array());
        s.Do("expect status.9 \"\"\nexpect status.8 \"got\"\nexpect shown.Item9 true");
    }
    s.Do("expect selected 15\nselect 8\npress Back_shelfManager.OnGetItem9");
    // Item 9 goes into the first slot free while item 8 still holds slot 0; its view ("Item9")
    // opens.
    s.Do("expect status.9 \"got\"\nexpect status.8 \"used\"\nexpect positions.0 -1\n"
         "expect positions.2 9\nexpect shown.Item9 true");
    s.Do("press About.OnClose\ncall Move.OnMove back_shelf\nframes 1\nexpect exists.Item9 false");
}

TEST_F(Rooms910, TheChicksFollowItem9) {
    struct Case {
        const char* status;
        bool piyo3, piyo4, box;
    };
    for (const Case& c : {Case{"", true, false, false}, Case{"got", false, true, false},
                          Case{"used", false, false, true}}) {
        SCOPED_TRACE(c.status);
        g().status[9] = c.status;
        s.Do("call Move.OnMove room10\nframes 1");
        auto shown = [&](const char* name) { return s.world().Find(name).Alive(); };
        EXPECT_EQ(shown("piyo3"), c.piyo3);
        EXPECT_EQ(shown("piyo4"), c.piyo4);
        EXPECT_EQ(shown("Item10"), c.box);
    }
    // Item 10 taken: the cushion stays empty.
    s.Do("press Room10Manager.OnGetitem10\npress About.OnClose\ncall Move.OnMove room10\n"
         "frames 1\nexpect exists.Item10 false");
    // The feeder: only item 9 selected feeds the chicks.
    g().status[9] = "";
    s.Do("call Item.OnGet 9\npress About.OnClose\ncall Move.OnMove piyo2");
    EXPECT_EQ(Sounds("press Piyo2Manager.Useitem9"), json::array());
    EXPECT_EQ(Sounds("select 9\npress Piyo2Manager.Useitem9"), json::array({0}));
    s.Do("expect status.9 \"used\"\nexpect shown.piyo4 true\ncall Move.OnMove piyo2\n"
         "frames 1\nexpect shown.piyo4 true");
}

// The box view: a fresh entry on each opening, open for good once solved; presses after the
// opening find the solution again and only sound and save.
TEST_F(Rooms910, BoxViewReopenedBeforeAndAfterItOpens) {
    s.Do("call Item.OnGet 10\nexpect shown.lid true\nexpect shown.Item11 false");
    s.Do("press Item10Manager.Onclick_w1\npress Item10Manager.Onclick_w4\n"
         "press Item10Manager.Onclick_w0\npress Item10Manager.Onclick_w5\npress About.OnClose");
    s.Do("select 10\nselect 10");
    EXPECT_EQ(Sounds("press Item10Manager.Onclick_w2"), json::array({1}));
    EXPECT_FALSE(g().open_item10);
    EXPECT_EQ(Sounds("press Item10Manager.Onclick_w1\npress Item10Manager.Onclick_w4\n"
                     "press Item10Manager.Onclick_w0\npress Item10Manager.Onclick_w5\n"
                     "press Item10Manager.Onclick_w2"),
              json::array({1, 1, 1, 1, 1, 0}));
    s.Do("expect flags.open_item10 true\nexpect exists.lid false\nexpect shown.Item11 true");
    EXPECT_EQ(Sounds("press Item10Manager.Onclick_w2"), json::array({1, 0}));
    s.Do("press About.OnClose\nselect 10\nselect 10\nexpect exists.lid false\n"
         "expect shown.Item11 true");
    s.Do("press Item10Manager.OnGetitem11\nframes 1");
    s.Do("expect status.11 \"got\"\nexpect status.10 \"used\"\nexpect positions.0 -1\n"
         "expect positions.1 11\nexpect exists.lid false");
    EXPECT_TRUE(s.world().Find("Item11").Alive()) << "item 11's own view stays";
    EXPECT_FALSE(s.world().Find("w0").Alive()) << "the box's view is closed";
}

TEST_F(Rooms910, MemoOpensOnItsSecondPageAfterARestart) {
    s.Do("call Item.OnGet 13\nexpect shown.memo1 true\nexpect shown.memo2 false");
    EXPECT_EQ(Sounds("press Item13Manager.Onclick_memo1"), json::array({1}));
    s.Do("press About.OnClose\nrestart\nwait 4.5\npress TitleManager.OnLoadBtn\n"
         "select 13\nselect 13\nexpect exists.memo1 false\nexpect shown.memo2 true");
}

} // namespace
