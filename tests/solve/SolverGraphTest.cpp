// The solver's reading of a state graph, on small graphs made by hand: the path of fewest taps,
// dead ends, stranded items, hint gaps and stale hints, and the puzzle chart's order.
#include <algorithm>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tools/solve/Analysis.h"
#include "tools/solve/Chart.h"
#include "tools/solve/Graph.h"

namespace {

using solve::Graph;
using solve::ItemStatus;
using solve::StateInfo;

// A graph built state by state; moves are named by their lines.
struct Builder {
    Graph g;

    Builder() {
        g.hints = 19;
        g.generalHint = 18;
    }

    int State(StateInfo info = {}) {
        if (info.room < 0) info.room = 0;
        g.info.push_back(info);
        g.parent.push_back(-1);
        g.via.push_back(-1);
        g.succ.emplace_back();
        g.succMove.emplace_back();
        if (g.rooms.empty()) g.rooms.push_back("room1");
        return static_cast<int>(g.info.size()) - 1;
    }
    int MoveOf(std::vector<std::string> lines) {
        g.moves.push_back({lines, lines.front()});
        return static_cast<int>(g.moves.size()) - 1;
    }
    void Edge(int from, int to, std::vector<std::string> lines = {"press A.Tap"}) {
        g.succ[from].push_back(to);
        g.succMove[from].push_back(MoveOf(std::move(lines)));
    }
    Graph& Done() {
        g.ShortestPaths();
        return g;
    }
};

StateInfo Ended() {
    StateInfo s;
    s.ended = true;
    return s;
}

StateInfo Carrying(int item, ItemStatus status = ItemStatus::Carried) {
    StateInfo s;
    s.items[item] = status;
    return s;
}

TEST(SolverGraph, ThePathOfFewestTapsWinsAndWaitsAreFree) {
    Builder b;
    int start = b.State(), lockOpen = b.State(), end = b.State(Ended());
    // One move that is three presses, against two moves of one press and a wait.
    b.Edge(start, lockOpen, {"press L.A", "press L.B", "press L.C"});
    int middle = b.State();
    b.Edge(start, middle, {"press A.Tap"});
    b.Edge(middle, lockOpen, {"wait 1"});
    b.Edge(lockOpen, end, {"select 3", "press B.Use"});
    Graph& g = b.Done();
    EXPECT_EQ(g.Taps(end), 3u);
    EXPECT_EQ(g.PathTo(end).size(), 3u);
    const std::string script = g.Script(end, "to the end");
    EXPECT_NE(script.find("press A.Tap\nwait 1\nselect 3\npress B.Use\n"), std::string::npos)
        << script;
    EXPECT_EQ(script.find("press L.A"), std::string::npos);
}

TEST(SolverGraph, FindsDeadEndsStrandedItemsAndHintGaps) {
    Builder b;
    StateInfo withKey = Carrying(0);
    int start = b.State();
    int key = b.State(withKey);     // item 0 carried, the way on still open
    int trapped = b.State(withKey); // item 0 carried, nothing leads on
    int spent = b.State(Carrying(0, ItemStatus::Spent));
    int end = b.State(Ended());
    b.Edge(start, key);
    b.Edge(key, spent);
    b.Edge(spent, end);
    b.Edge(key, trapped);
    b.Edge(trapped, trapped); // a tap that changes nothing
    const solve::Findings f = solve::Analyse(b.Done());
    EXPECT_EQ(f.ending, end);
    EXPECT_EQ(f.deadEnds.count, 1u);
    EXPECT_EQ(f.deadEnds.first, trapped);
    EXPECT_EQ(f.stranded[0].count, 1u) << "carried where it can still be spent is no finding";
    EXPECT_EQ(f.stranded[0].first, trapped);
    // No hint is ever done but by the ending: in the trap every hint is stale and none names
    // a step still possible.
    EXPECT_EQ(f.hintGaps.count, 1u);
    EXPECT_EQ(f.hintGaps.first, trapped);
    EXPECT_EQ(f.staleHints[1].count, 1u);
    EXPECT_EQ(f.staleHints[18].count, 0u) << "the general hint is never stale";
}

TEST(SolverGraph, AHintDoneEverywhereLeavesAGapUntilTheEnding) {
    Builder b;
    StateInfo allDone;
    for (int h = 1; h <= 19; ++h)
        if (h != 19) allDone.hintsSolved |= 1u << h;
    int start = b.State(), last = b.State(allDone), end = b.State(Ended());
    b.Edge(start, last);
    b.Edge(last, end);
    solve::Findings f = solve::Analyse(b.Done());
    EXPECT_EQ(f.hintGaps.count, 0u) << "hint 19 names the last step until the ending";
    EXPECT_EQ(f.deadEnds.count, 0u);

    b.g.info[last].hintsSolved |= 1u << 19;
    f = solve::Analyse(b.g);
    EXPECT_EQ(f.hintGaps.count, 1u);
    EXPECT_EQ(f.hintGaps.first, last);
}

TEST(SolverGraph, TheChartOrdersFlagsItemsAndRoomsAndMergesWhatComesTogether) {
    // room1: flag a, then room2 is entered and item 0 taken together, then flag b; flag c is
    // set and cleared again (a door that opens and shuts).
    Builder b;
    auto info = [](uint32_t flags, ItemStatus item0, int room) {
        StateInfo s;
        s.flags = flags;
        s.items[0] = item0;
        s.room = room;
        return s;
    };
    b.State();
    b.g.rooms = {"room1", "room2"};
    int a = b.State(info(1, ItemStatus::NotTaken, 0));
    int door = b.State(info(1 | 4, ItemStatus::NotTaken, 0));
    int taken = b.State(info(1, ItemStatus::Carried, 1));
    int flagB = b.State(info(1 | 2, ItemStatus::Carried, 1));
    b.Edge(0, a);
    b.Edge(a, door);
    b.Edge(door, a);
    b.Edge(a, taken);
    b.Edge(taken, flagB);
    const solve::Chart chart = solve::BuildChart(b.Done(), {"a", "b", "c"});
    EXPECT_EQ(chart.notProgress, std::vector<std::string>{"c"});
    auto node = [&](const std::string& event) {
        for (size_t i = 0; i < chart.nodes.size(); ++i) {
            const auto& ev = chart.nodes[i].events;
            if (std::find(ev.begin(), ev.end(), event) != ev.end()) return static_cast<int>(i);
        }
        return -1;
    };
    ASSERT_GE(node("flag a"), 0);
    EXPECT_EQ(node("room room2"), node("item 0 taken")) << "they always come together";
    EXPECT_EQ(node("flag c"), -1);
    EXPECT_EQ(node("item 0 spent"), -1) << "it never happens";
    const std::pair<int, int> expected[] = {{node("room room1"), node("flag a")},
                                            {node("flag a"), node("item 0 taken")},
                                            {node("item 0 taken"), node("flag b")}};
    for (const auto& e : expected)
        EXPECT_NE(std::find(chart.edges.begin(), chart.edges.end(), e), chart.edges.end())
            << e.first << " -> " << e.second;
    EXPECT_EQ(chart.edges.size(), 3u) << "the order is transitively reduced";

    std::istringstream labels("# a comment\nflag a: The first step\\nclue: the wall\n");
    const std::string dot = solve::ChartDot(chart, solve::ReadLabels(labels));
    EXPECT_NE(dot.find("label=\"The first step\\nclue: the wall\""), std::string::npos) << dot;
    EXPECT_NE(dot.find("label=\"item 0 taken\\nroom2\""), std::string::npos) << dot;
}

} // namespace
