// The hint to try next, per stage of progress: read from the state graph of the search that waits
// for clues, so a new player is pointed at a step whose clue is already found, not at a lock they
// would have to guess.
#include "tools/solve/HintTable.h"

#include <climits>
#include <functional>
#include <queue>
#include <tuple>
#include <utility>

namespace solve {

namespace {

using Pred = std::vector<std::vector<std::pair<int, int>>>; // per state: (predecessor, move)

Pred PredecessorMoves(const Graph& g) {
    Pred pred(g.size());
    for (size_t s = 0; s < g.size(); ++s)
        for (size_t k = 0; k < g.succ[s].size(); ++k)
            pred[g.succ[s][k]].emplace_back(static_cast<int>(s), g.succMove[s][k]);
    return pred;
}

// Reaching the ending does whatever a hint names.
bool Done(const StateInfo& s, int h) {
    return s.ended || (s.hintsSolved >> h & 1u);
}

// The taps of the path of fewest taps from the new game to each state.
std::vector<size_t> TapsFromStart(const Graph& g) {
    std::vector<size_t> taps(g.size(), SIZE_MAX);
    if (g.size() > 0) taps[0] = 0;
    for (size_t s = 0; s < g.size(); ++s) {
        std::vector<int> up;
        int t = static_cast<int>(s);
        for (; taps[t] == SIZE_MAX; t = g.parent[t])
            up.push_back(t);
        for (auto it = up.rbegin(); it != up.rend(); ++it)
            taps[*it] = taps[g.parent[*it]] + g.MoveTaps(g.via[*it]);
    }
    return taps;
}

// Whether every way from each state to the ending does hint `h`'s step on the way.
std::vector<bool> OnEveryWay(const Graph& g, const Pred& pred, int h) {
    bool doneBefore = false;
    for (const StateInfo& s : g.info)
        doneBefore = doneBefore || (!s.ended && (s.hintsSolved >> h & 1u));
    // A step no record marks done (the last door) is done by the ending itself.
    if (!doneBefore) return std::vector<bool>(g.size(), true);
    std::vector<bool> without(g.size());
    std::vector<int> queue;
    for (size_t s = 0; s < g.size(); ++s)
        if (g.info[s].ended && !(g.info[s].hintsSolved >> h & 1u)) {
            without[s] = true;
            queue.push_back(static_cast<int>(s));
        }
    for (size_t i = 0; i < queue.size(); ++i)
        for (auto [p, m] : pred[queue[i]])
            if (!without[p] && !(g.info[p].hintsSolved >> h & 1u)) {
                without[p] = true;
                queue.push_back(p);
            }
    std::vector<bool> every(g.size());
    for (size_t s = 0; s < g.size(); ++s)
        every[s] = !without[s];
    return every;
}

} // namespace

std::vector<std::vector<size_t>> NextStepTaps(const Graph& g) {
    const Pred pred = PredecessorMoves(g);
    std::vector<size_t> moveTaps(g.moves.size());
    for (size_t m = 0; m < moveTaps.size(); ++m)
        moveTaps[m] = g.MoveTaps(static_cast<int>(m));
    auto solved = [&](int s) { return g.info[s].ended ? ~0u : g.info[s].hintsSolved; };
    std::vector<std::vector<size_t>> dist(g.hints + 1);
    for (int h = 1; h <= g.hints; ++h) {
        if (h == g.generalHint) continue;
        // Backwards from the moves that do the step, through moves that do no other hint's.
        std::vector<size_t>& d = dist[h];
        d.assign(g.size(), SIZE_MAX);
        using Entry = std::pair<size_t, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        for (size_t t = 0; t < g.size(); ++t) {
            if (!Done(g.info[t], h)) continue;
            for (auto [p, m] : pred[t])
                if (!Done(g.info[p], h) && moveTaps[m] < d[p]) {
                    d[p] = moveTaps[m];
                    queue.emplace(d[p], p);
                }
        }
        while (!queue.empty()) {
            auto [dq, q] = queue.top();
            queue.pop();
            if (dq != d[q]) continue;
            for (auto [p, m] : pred[q]) {
                if (Done(g.info[p], h) || solved(p) != solved(q)) continue;
                const size_t nd = dq + moveTaps[m];
                if (nd < d[p]) {
                    d[p] = nd;
                    queue.emplace(nd, p);
                }
            }
        }
    }
    return dist;
}

std::map<std::string, int> NextHints(const Graph& g, const std::vector<std::vector<size_t>>& next,
                                     const std::function<std::string(const StateInfo&)>& stageKey) {
    const Pred pred = PredecessorMoves(g);
    std::vector<std::vector<bool>> every(g.hints + 1);
    for (int h = 1; h <= g.hints; ++h)
        if (!next[h].empty()) every[h] = OnEveryWay(g, pred, h);
    // Each stage is read where the fewest taps reach it: where a player stands who has just
    // made that progress. Of states the same taps away the best hint wins, so the table does not
    // depend on how the search numbered its states.
    const std::vector<size_t> taps = TapsFromStart(g);
    std::map<std::string, size_t> nearest;
    std::vector<std::string> keys(g.size());
    for (size_t s = 0; s < g.size(); ++s) {
        if (g.info[s].ended) continue;
        keys[s] = stageKey(g.info[s]);
        auto [it, added] = nearest.emplace(keys[s], taps[s]);
        if (!added && taps[s] < it->second) it->second = taps[s];
    }
    using Rank = std::tuple<bool, size_t, int>; // (skipped by some way, taps to it, hint)
    std::map<std::string, Rank> best;
    for (size_t s = 0; s < g.size(); ++s) {
        if (g.info[s].ended || taps[s] != nearest[keys[s]]) continue;
        for (int h = 1; h <= g.hints; ++h) {
            if (next[h].empty() || next[h][s] == SIZE_MAX) continue;
            const Rank rank{!every[h][s], next[h][s], h};
            auto [it, added] = best.emplace(keys[s], rank);
            if (!added && rank < it->second) it->second = rank;
        }
    }
    std::map<std::string, int> table;
    for (const auto& [key, rank] : best)
        table[key] = std::get<2>(rank);
    return table;
}

Finding WrongNextHints(const Graph& g, const std::vector<std::vector<size_t>>& next,
                       const std::function<int(const StateInfo&)>& hintFor) {
    Finding wrong;
    for (size_t s = 0; s < g.size(); ++s) {
        if (g.info[s].ended) continue;
        const int h = hintFor(g.info[s]);
        if (h < 1 || h > g.hints || next[h].empty() || next[h][s] == SIZE_MAX)
            wrong.Add(g, static_cast<int>(s));
    }
    return wrong;
}

} // namespace solve
