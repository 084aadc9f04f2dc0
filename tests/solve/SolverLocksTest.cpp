// The lock list: each lock's flag from the game's class table, its entry from the walkthrough,
// and one cause named for each line it refuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/solve/Explorer.h"

namespace {

// The only walkthrough these tests use. The wait between the first two presses must not end up in
// a lock's entry, and no line here belongs to Room7Manager, which one refusal case relies on.
const std::vector<std::string> kWalk = {
    "press Room1_tableManager.Onclick_aw", "wait 1",
    "press Room1_tableManager.Okbutton",   "press Room4_clockManager.Onclick_cover",
    "press Room4_clockManager.Onclick_a1", "press Room4_clockManager.Okbutton"};

bool Read(const std::string& list, std::vector<solve::Lock>& locks, std::string& error) {
    std::istringstream in(list);
    return solve::ReadLocks(in, kWalk, locks, error);
}

TEST(SolverLocksTest, TheFlagComesFromTheClassTableAndTheEntryFromTheWalkthrough) {
    std::vector<solve::Lock> locks;
    std::string error;
    // A line reads class, optional flag, clue, handlers. In a clue, "or" separates alternatives
    // and "and" joins places within one, so clue is a list of lists: the first lock has one
    // alternative of two places, the last has two alternatives. The comment line adds no lock,
    // hence four from five lines.
    ASSERT_TRUE(Read("# a comment\n"
                     "Room1_tableManager : room2/up_picture and room1/room1_sofa : Onclick_aw "
                     "Okbutton\n"
                     "Room4_clockManager : room2_shelf1/up_clock : Onclick_a1 Okbutton\n"
                     "Room4_clockManager : room4/lamplight : Onclick_cover\n"
                     "Room4_clockManager room4cover_ok : room4 or room3/b : Onclick_cover\n",
                     locks, error))
        << error;
    ASSERT_EQ(locks.size(), 4u);
    EXPECT_EQ(locks[0].flag, "room1box_ok");
    EXPECT_EQ(locks[0].lines, (std::vector<std::string>{"press Room1_tableManager.Onclick_aw",
                                                        "press Room1_tableManager.Okbutton"}));
    EXPECT_EQ(locks[0].clue.size(), 1u);
    EXPECT_EQ(locks[0].clue[0].size(), 2u);
    // One class, two locks: told apart by their handlers.
    EXPECT_EQ(locks[1].flag, "room4button_ok");
    EXPECT_EQ(locks[2].flag, "room4cover_ok");
    EXPECT_EQ(locks[2].lines, (std::vector<std::string>{"press Room4_clockManager.Onclick_cover"}));
    // Here the flag is written out in the list and agrees with the one its handler leads to; a
    // flag that disagrees is refused, as the clock_ok case below shows.
    EXPECT_EQ(locks[3].flag, "room4cover_ok");
    EXPECT_EQ(locks[3].clue.size(), 2u);
}

TEST(SolverLocksTest, EachRefusedLineNamesItsOneCause) {
    // Builds "room0 or room1 ... or room32", 33 places, one more than the limit.
    std::string many;
    for (int i = 0; i < 33; ++i)
        many += (i ? " or room" : "room") + std::to_string(i);
    // Each line is broken in one way so that its message can be pinned down. Room7Manager has to
    // get past the flag lookup to fail for its missing walkthrough entry.
    const struct {
        std::string line, cause;
    } cases[] = {
        {"Room1_tableManager room2/up_picture Okbutton", "expected \"Class : clue : handlers\""},
        {"NoSuchManager : room1 : Okbutton", "names no progress flag"},
        {"Room1_tableManager : room1 : Onclick_zz", "names no progress flag"},
        {"Room1_tableManager clock_ok : room1 : Okbutton", "\"clock_ok\" is not the flag"},
        {"Room1_tableManager :  : Okbutton", "no clue"},
        {"Room1_tableManager : room1 or : Okbutton", "no clue"},
        {"Room7Manager : room7 : Onclick_l2", "no entry in the walkthrough"},
        {"Room1_tableManager : " + many + " : Okbutton", "33 clue places; at most 32"},
    };
    for (const auto& c : cases) {
        std::vector<solve::Lock> locks;
        std::string error;
        EXPECT_FALSE(Read("\n" + c.line + "\n", locks, error)) << c.line;
        // The blank line put in front makes the refused line number 2, which shows that blank
        // lines are skipped but still counted. The clue limit's message is not held to naming a
        // line.
        EXPECT_NE(error.find(c.cause), std::string::npos) << c.line << ": " << error;
        if (c.cause.find("clue places") == std::string::npos) {
            EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        }
    }
}

} // namespace
