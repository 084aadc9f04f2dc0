// The hint the hint scene opens first, read from small graphs made by hand: only a step that can
// be done next, one on every way to the ending before one some ways skip, then the nearest.
#include <string>

#include <gtest/gtest.h>

#include "tools/solve/Graph.h"
#include "tools/solve/HintTable.h"

namespace {

using solve::Graph;
using solve::StateInfo;

// Hints 1 and 2 are steps, 3 the general hint, 4 the last door (done only by the ending).
struct Builder {
    Graph g;

    Builder() {
        g.hints = 4;
        g.generalHint = 3;
        g.rooms.push_back("room1");
    }
    // A state of its own stage (its flags are its number), with the hints in `solved` done.
    int State(uint32_t solved, bool ended = false) {
        StateInfo info;
        info.room = 0;
        info.flags = static_cast<uint32_t>(g.info.size());
        info.hintsSolved = solved;
        info.ended = ended;
        g.info.push_back(info);
        g.parent.push_back(-1);
        g.via.push_back(-1);
        g.succ.emplace_back();
        g.succMove.emplace_back();
        return static_cast<int>(g.info.size()) - 1;
    }
    void Edge(int from, int to, int taps) {
        g.moves.push_back({std::vector<std::string>(taps, "press A.Tap"), "A.Tap"});
        g.succ[from].push_back(to);
        g.succMove[from].push_back(static_cast<int>(g.moves.size()) - 1);
    }
    std::map<std::string, int> Table() {
        g.ShortestPaths();
        return solve::NextHints(g, solve::NextStepTaps(g),
                                [](const StateInfo& s) { return std::to_string(s.flags); });
    }
};

constexpr uint32_t kH1 = 1u << 1, kH2 = 1u << 2;

TEST(SolverHintTable, AStepOnEveryWayBeatsANearerOneThatSomeWaysSkip) {
    Builder b;
    const int start = b.State(0), side = b.State(kH2), both = b.State(kH1 | kH2),
              main = b.State(kH1), end = b.State(0, true);
    b.Edge(start, side, 1); // hint 2 one tap away, but the ending can be reached without it
    b.Edge(side, both, 3);
    b.Edge(start, main, 3); // hint 1 three taps away, on every way
    b.Edge(both, end, 1);
    b.Edge(main, end, 1);
    const auto table = b.Table();
    EXPECT_EQ(table.at("0"), 1);
    EXPECT_EQ(table.at("1"), 1) << "after the side step, hint 1 is the one left";
    EXPECT_EQ(table.at("3"), 4) << "only the last door is on every way from here";
    EXPECT_EQ(table.count("4"), 0u) << "the ending has no row";
}

TEST(SolverHintTable, OfTwoStepsOnEveryWayTheNearerOneComesFirst) {
    Builder b;
    const int start = b.State(0), one = b.State(kH1), two = b.State(kH2), both = b.State(kH1 | kH2),
              end = b.State(0, true);
    b.Edge(start, one, 2);
    b.Edge(start, two, 1);
    b.Edge(one, both, 1);
    b.Edge(two, both, 1);
    b.Edge(both, end, 1);
    EXPECT_EQ(b.Table().at("0"), 2);
}

TEST(SolverHintTable, AStepBehindAnotherIsNotNextAndIsFoundWrong) {
    Builder b;
    // A walk inside the stage costs taps but does no step.
    const int start = b.State(0), walked = b.State(0), one = b.State(kH1),
              both = b.State(kH1 | kH2), end = b.State(0, true);
    b.Edge(start, walked, 2);
    b.Edge(walked, one, 1);
    b.Edge(one, both, 1);
    b.Edge(both, end, 1);
    const auto next = solve::NextStepTaps(b.g);
    EXPECT_EQ(next[1][start], 3u);
    EXPECT_EQ(next[2][start], SIZE_MAX) << "hint 1's step comes before hint 2's";
    EXPECT_EQ(next[2][one], 1u);
    EXPECT_TRUE(next[3].empty()) << "the general hint is no step";
    b.g.ShortestPaths();
    const solve::Finding wrong =
        solve::WrongNextHints(b.g, next, [&](const StateInfo& s) { return s.flags == 0 ? 2 : 0; });
    EXPECT_EQ(wrong.count, 4u) << "the start names hint 2, the rest have no row";
    EXPECT_EQ(wrong.first, start);
    const auto table = b.Table();
    EXPECT_EQ(table.at("0"), 1);
    const solve::Finding right = solve::WrongNextHints(
        b.g, next, [&](const StateInfo& s) { return table.at(std::to_string(s.flags)); });
    EXPECT_EQ(right.count, 0u);
}

} // namespace
