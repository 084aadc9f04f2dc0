// The workers' shares of the search: their bytes, and the merge that must give the same graph
// however the states were shared out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/solve/Share.h"

namespace {

using solve::Edge;
using solve::Graph;
using solve::KeyHash;
using solve::Share;

// A small house: state i has hash kHashes[i] and room kRooms[i]; moves by label.
const std::vector<KeyHash> kHashes = {{7, 1}, {2, 9}, {5, 5}, {4, 0}, {9, 3}};
const std::vector<std::string> kRooms = {"room1", "room1", "room2", "room2", "room3"};
struct Step {
    int from;
    std::string move;
    int to;
};
// Seven moves under three labels. States 3 and 4 are each reached from two states, and the last
// move leads back to the start, so edges run both ways between workers.
const std::vector<Step> kSteps = {{0, "press A", 1}, {0, "press B", 2}, {1, "press B", 3},
                                  {2, "press A", 3}, {3, "wait 1", 4},  {4, "press A", 0},
                                  {2, "press B", 4}};

// Shares the house among `workers`, each state to the worker of its hash, each move held by the
// worker of the state it leads to, everything in that worker's own numbers and order (states in
// `visit` order).
std::vector<Share> ShareOut(size_t workers, const std::vector<int>& visit) {
    // The first loop must place every state before the second one runs, because an edge needs the
    // worker and local number of both its ends. So `visit` has to list each state exactly once.
    // With two workers and the order 0, 2, 1, 4, 3, worker 1 holds states 0, 2, 4 as its 0, 1, 2,
    // and worker 0 holds 1, 3 as its 0, 1.
    std::vector<Share> shares(workers);
    std::vector<std::pair<size_t, uint32_t>> where(kHashes.size());
    for (int s : visit) {
        const size_t w = kHashes[s].a % workers;
        Share& p = shares[w];
        where[s] = {w, static_cast<uint32_t>(p.hash.size())};
        if (s == 0) p.ownsStart = true;
        p.hash.push_back(kHashes[s]);
        solve::StateInfo info;
        // One bit per state, so the tests can recover the house's own number after the merge has
        // renumbered the states.
        info.flags = 1u << s;
        auto room = std::find(p.rooms.begin(), p.rooms.end(), kRooms[s]);
        // Rooms are numbered in the order this worker meets them, so one room can have different
        // numbers in two shares. The iterator is taken anew from insert because growing the vector
        // invalidates the old one.
        if (room == p.rooms.end()) room = p.rooms.insert(p.rooms.end(), kRooms[s]);
        info.room = static_cast<int>(room - p.rooms.begin());
        p.info.push_back(info);
    }
    // Walked backwards so that edges and move numbers do not already stand in the table's order.
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it) {
        Share& p = shares[where[it->to].first];
        auto m = std::find_if(p.moves.begin(), p.moves.end(),
                              [&](const solve::Move& x) { return x.label == it->move; });
        if (m == p.moves.end()) m = p.moves.insert(p.moves.end(), {{it->move}, it->move});
        // An edge holds the source's worker, its number there, the move in this share's numbering
        // and the target's number in this share. In the two-worker example above, the step from 2
        // to 4 becomes {1, 1, 0, 2}.
        p.edges.push_back({static_cast<uint32_t>(where[it->from].first), where[it->from].second,
                           static_cast<uint32_t>(m - p.moves.begin()), where[it->to].second});
        p.transitions += 1;
    }
    // The sighting is kept by the worker that holds state 3, under its local number, so the merge
    // has to translate it as well.
    shares[where[3].first].sightings.push_back(
        {solve::Sighting::UnseenSolve, static_cast<int>(where[3].second), 0});
    return shares;
}

TEST(SolverShareTest, BytesReadBackAsWrittenAndATruncatedShareIsRefused) {
    Share p = ShareOut(1, {0, 1, 2, 3, 4})[0];
    // ShareOut leaves these two fields unset; filling them makes the round trip cover them too.
    p.cluePlaces = {"room2/up_table"};
    p.driverLines = 42;
    const std::string bytes = solve::WriteShare(p);
    Share q;
    ASSERT_TRUE(solve::ReadShare(bytes, q));
    // Comparing the bytes written again checks the written fields without needing an equality
    // operator on Share.
    EXPECT_EQ(solve::WriteShare(q), bytes);
    EXPECT_EQ(q.moves.size(), 3u);
    EXPECT_EQ(q.driverLines, 42);
    EXPECT_FALSE(solve::ReadShare(bytes.substr(0, bytes.size() - 1), q));
    EXPECT_FALSE(solve::ReadShare(bytes + "x", q));
}

TEST(SolverShareTest, TheMergedGraphIsTheSameHoweverTheStatesWereSharedOut) {
    Graph one, two, three;
    std::string error;
    // The single-worker merge is the reference; the other two differ both in how states are split
    // and in the order they are visited.
    ASSERT_TRUE(solve::Merge(ShareOut(1, {0, 1, 2, 3, 4}), one, error)) << error;
    ASSERT_TRUE(solve::Merge(ShareOut(2, {0, 2, 1, 4, 3}), two, error)) << error;
    ASSERT_TRUE(solve::Merge(ShareOut(3, {0, 4, 3, 2, 1}), three, error)) << error;
    for (const Graph* g : {&two, &three}) {
        EXPECT_EQ(g->succ, one.succ);
        EXPECT_EQ(g->succMove, one.succMove);
        EXPECT_EQ(g->rooms, one.rooms);
        ASSERT_EQ(g->size(), one.size());
        for (size_t s = 0; s < one.size(); ++s) {
            EXPECT_EQ(g->info[s].flags, one.info[s].flags);
            EXPECT_EQ(g->info[s].room, one.info[s].room);
        }
        ASSERT_EQ(g->sightings.size(), 1u);
        EXPECT_EQ(g->sightings[0].state, one.sightings[0].state);
        EXPECT_EQ(g->transitions, 7);
    }
    // The new game is state 0, every state keeps its room, every move its label.
    EXPECT_EQ(one.info[0].flags, 1u);
    for (size_t s = 0; s < one.size(); ++s) {
        // The flag's lowest set bit gives the house's state number: flags 8 means state 3, whose
        // room must be room2.
        const int original = __builtin_ctz(one.info[s].flags);
        EXPECT_EQ(one.rooms[one.info[s].room], kRooms[original]);
    }
    size_t edges = 0;
    for (size_t s = 0; s < one.size(); ++s)
        for (size_t k = 0; k < one.succ[s].size(); ++k) {
            const int from = __builtin_ctz(one.info[s].flags);
            const int to = __builtin_ctz(one.info[one.succ[s][k]].flags);
            const std::string& label = one.moves[one.succMove[s][k]].label;
            EXPECT_TRUE(std::any_of(
                kSteps.begin(), kSteps.end(),
                [&](const Step& st) { return st.from == from && st.to == to && st.move == label; }))
                << from << " " << label << " " << to;
            ++edges;
        }
    // The lookup above catches an edge that is not in the house; the count catches one that was
    // dropped.
    EXPECT_EQ(edges, kSteps.size());
}

TEST(SolverShareTest, AMergeRefusesSharesThatNameWhatTheyDoNotHave) {
    std::string error;
    Graph g;
    std::vector<Share> shares = ShareOut(2, {0, 1, 2, 3, 4});
    // Two shares exist, numbered 0 and 1, so worker 5 is out of range.
    shares[0].edges.push_back({5, 0, 0, 0}); // from a worker that does not exist
    EXPECT_FALSE(solve::Merge(shares, g, error));
    EXPECT_NE(error.find("names no state"), std::string::npos);
    // Built afresh so that the bad edge is gone and the missing start is the only reason left to
    // refuse.
    shares = ShareOut(2, {0, 1, 2, 3, 4});
    for (Share& p : shares)
        p.ownsStart = false;
    EXPECT_FALSE(solve::Merge(shares, g, error));
}

} // namespace
