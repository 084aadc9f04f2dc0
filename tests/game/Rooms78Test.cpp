// Rooms 7 and 8 through the real game: the edges of the leaf lock (turns, silence once solved),
// the painting after it has been opened once, the locker shut on every visit and its back arrow,
// the ceiling lid, and room 8's three suns in every order. The play-through itself is the
// scenario rooms_7_8.txt.

#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "tests/game/PlaySession.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

class Rooms78 : public testing_support::NewGameTest {
  protected:
    void SetUp() override {
        NewGameTest::SetUp();
        g().push_lever = true;
    }
    // Puts item n into the bar, as its room would, and closes its view.
    void Give(int n) { s.Do("call Item.OnGet " + std::to_string(n) + "\npress About.OnClose"); }
    float PictureAngle() { return s.world().Find("picture1").Angle(); }
};

TEST_F(Rooms78, LeavesTurnThePictureAndAreDeafOnceItOpens) {
    s.Do("call Move.OnMove room7\npress Room7Manager.Picturebutton");
    EXPECT_EQ(Sounds("press Room7Manager.Onclick_l3\npress Room7Manager.Onclick_l5"),
              json::array({1, 1}));
    EXPECT_FLOAT_EQ(PictureAngle(), 20) << "l3 and l5 turn counter-clockwise";
    s.Do("press Room7Manager.Onclick_l2\npress Room7Manager.Onclick_l4\n"
         "press Room7Manager.Onclick_l2");
    EXPECT_FLOAT_EQ(PictureAngle(), -10) << "l2 and l4 turn clockwise";
    // Any presses before, then the six of the solution.
    EXPECT_EQ(Sounds("press Room7Manager.Onclick_l3\npress Room7Manager.Onclick_l2\n"
                     "press Room7Manager.Onclick_l5\npress Room7Manager.Onclick_l5\n"
                     "press Room7Manager.Onclick_l4\npress Room7Manager.Onclick_l3"),
              json::array({1, 1, 1, 1, 1, 1, 0}));
    EXPECT_TRUE(g().open_picture);
    s.Do("expect shown.picture2 true\nexpect shown.picture1 false");
    // Shut again, the painting keeps its turn; the leaves no longer do anything.
    s.Do("press Room7Manager.Onclick_picture2");
    const float turned = PictureAngle();
    EXPECT_EQ(Sounds("press Room7Manager.Onclick_l2\npress Room7Manager.Onclick_l5"),
              json::array());
    EXPECT_FLOAT_EQ(PictureAngle(), turned);
}

TEST_F(Rooms78, AnOpenedPictureHangsShutAndStraightOnEveryVisitAndOpensOnATap) {
    g().open_picture = true;
    s.Do("call Move.OnMove room7\npress Room7Manager.Picturebutton\n"
         "expect shown.picture1 true\nexpect shown.picture2 false");
    EXPECT_FLOAT_EQ(PictureAngle(), 0);
    EXPECT_EQ(Sounds("press Room7Manager.Onclick_picture1"), json::array({1}));
    s.Do("expect shown.picture2 true");
    // The close control first shuts the painting, keeping the panel, and only then closes.
    EXPECT_EQ(Sounds("press Room7Manager.Close_uppicture"), json::array({1}));
    s.Do("expect shown.picture1 true\nexpect shown.up_picture true");
    EXPECT_EQ(Sounds("press Room7Manager.Close_uppicture"), json::array());
    s.Do("expect shown.up_picture false");
}

TEST_F(Rooms78, ThePictureOpensItsCloseUpUntilBothItemsAreFound) {
    struct Case {
        const char* item12;
        const char* item13;
        bool opens;
    };
    for (const Case& c : {Case{"", "", true}, Case{"got", "", true}, Case{"", "used", true},
                          Case{"used", "got", false}}) {
        g().status[12] = c.item12;
        g().status[13] = c.item13;
        s.Do("call Move.OnMove room7\nframes 1\npress Room7Manager.Picturebutton");
        EXPECT_EQ(s.world().Find("up_picture").Alive(), c.opens)
            << "12 \"" << c.item12 << "\", 13 \"" << c.item13 << "\"";
    }
}

TEST_F(Rooms78, TheLockerShowsShutOnEveryVisitAndItsBackArrowShutsItFirst) {
    s.Do("call Move.OnMove room7_locker");
    EXPECT_EQ(Sounds("press Room7_lockerManager.Onclick_closedoor"), json::array())
        << "locked: the door does not open, and a refused tap is silent";
    s.Do("expect shown.closedoor true");
    g().open_locker = true;
    s.Do("press Room7_lockerManager.Gotoroom7\npress MoveMethod.Gotoroom7_locker\n"
         "expect shown.closedoor true\nexpect shown.opendoor false\n"
         "expect exists.upbutton false");
    EXPECT_EQ(Sounds("press Room7_lockerManager.Onclick_closedoor"), json::array({1}));
    EXPECT_EQ(Sounds("press Room7_lockerManager.Gotoroom7"), json::array({1}));
    s.Do("expect room \"room7_locker\"\nexpect shown.closedoor true\nexpect shown.opendoor false");
    EXPECT_EQ(Sounds("press Room7_lockerManager.Gotoroom7"), json::array());
    s.Do("expect room \"room7\"");
}

TEST_F(Rooms78, TheCeilingLidOpensForGoodWithOneTap) {
    g().status[11] = "used";
    s.Do("call Move.OnMove room7\npress MoveMethod.Gotoroom7_ceiling");
    EXPECT_EQ(Sounds("press Room7_ceilingManager.Onclick_closelid"), json::array({1}));
    EXPECT_TRUE(g().open_ceiling);
    s.Do("restart\nwait 4.5\npress TitleManager.OnLoadBtn\nexpect room \"room7_ceiling\"\n"
         "expect exists.close_lid false\nexpect shown.open_lid true");
}

TEST_F(Rooms78, TheThreeSunsOpenTheDoorInAnyOrderOnTheThirdUse) {
    g().status[11] = "used"; // room 7's door open, the way to room 8 and back
    Give(8);
    std::array<int, 3> order{12, 14, 16};
    do {
        for (int n : order)
            g().status[n] = "";
        s.Do("call Move.OnMove room8");
        for (int n : order)
            Give(n);
        s.Do("press Room8Manager.Onclick_closedoor");
        // Another item selected places nothing and keeps its selection.
        EXPECT_EQ(Sounds("select 8\npress Room8Manager.Useitem"), json::array());
        s.Do("expect selected 8");
        const std::string label = std::to_string(order[0]) + " " + std::to_string(order[1]) + " " +
                                  std::to_string(order[2]);
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(order[i]);
            EXPECT_EQ(Sounds("select " + n + "\npress Room8Manager.Useitem"),
                      i < 2 ? json::array({1}) : json::array({1, 0}))
                << label << ", use " << i + 1;
            if (i == 1) {
                // Two placed: a visit elsewhere brings back just their suns and the door shut.
                s.Do("press Room8Manager.Close_upclosedoor\npress MoveMethod.Gotoroom7\n"
                     "press MoveMethod.Gotoroom8\n"
                     "expect shown.closedoor true\nexpect shown.opendoor false\n"
                     "press Room8Manager.Onclick_closedoor");
                for (int k = 0; k < 3; ++k) {
                    const std::string sun = "sun" + std::to_string(1 + (order[k] - 12) / 2);
                    const std::string shown = k < 2 ? "true" : "false";
                    s.Do("expect shown." + sun + " " + shown + "\nexpect shown.up_" + sun + " " +
                         shown);
                }
            }
        }
        s.Do("expect exists.closedoor false\nexpect exists.up_closedoor false\n"
             "expect shown.opendoor true\nexpect shown.sun1 true\nexpect shown.sun2 true\n"
             "expect shown.sun3 true");
    } while (std::next_permutation(order.begin(), order.end()));
}

} // namespace
