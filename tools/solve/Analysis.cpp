// Reads the explored state graph backwards: which states can still reach the ending, spend each
// carried item, or do what each hint names.
#include "tools/solve/Analysis.h"

namespace solve {

namespace {

// Turns the edges round, so pred[t] lists the states one move before t. A state with two moves to
// t is listed twice, which Backwards tolerates because it marks a state before queueing it.
std::vector<std::vector<int>> Predecessors(const Graph& g) {
    std::vector<std::vector<int>> pred(g.size());
    for (size_t s = 0; s < g.size(); ++s)
        for (int t : g.succ[s])
            pred[t].push_back(static_cast<int>(s));
    return pred;
}

// Searches breadth-first from all targets at once, so a single pass answers for every state. In a
// chain 0 -> 1 -> 2 with target 2 the queue grows 2, 1, 0 and all three come out good; a target
// counts as reaching itself.
std::vector<bool> Backwards(const std::vector<std::vector<int>>& pred,
                            const std::vector<bool>& target) {
    std::vector<bool> good = target;
    std::vector<int> queue;
    for (size_t s = 0; s < target.size(); ++s)
        if (target[s]) queue.push_back(static_cast<int>(s));
    // Goes by index because push_back inside the loop may move the queue's storage.
    for (size_t i = 0; i < queue.size(); ++i)
        for (int p : pred[queue[i]])
            if (!good[p]) {
                good[p] = true;
                queue.push_back(p);
            }
    return good;
}

// Reaching the ending does whatever a hint names.
bool HintDone(const StateInfo& s, int n) {
    return s.ended || (s.hintsSolved >> n & 1u);
}

} // namespace

std::vector<bool> CanReach(const Graph& g, const std::vector<bool>& target) {
    return Backwards(Predecessors(g), target);
}

Findings Analyse(const Graph& g) {
    Findings f;
    const auto pred = Predecessors(g);
    const size_t n = g.size();

    std::vector<bool> ended(n);
    for (size_t s = 0; s < n; ++s)
        ended[s] = g.info[s].ended;
    // The test for no ending yet comes first, so Taps is not asked about state -1. On equal taps
    // the lower state number stays.
    for (size_t s = 0; s < n; ++s)
        if (ended[s] && (f.ending < 0 || g.Taps(static_cast<int>(s)) < g.Taps(f.ending)))
            f.ending = static_cast<int>(s);
    // With no ending in the graph nothing is good here, and every state becomes a dead end.
    const std::vector<bool> canEnd = Backwards(pred, ended);
    for (size_t s = 0; s < n; ++s)
        if (!canEnd[s]) f.deadEnds.Add(g, static_cast<int>(s));

    const size_t items = n ? g.info[0].items.size() : 0;
    f.stranded.resize(items);
    for (size_t i = 0; i < items; ++i) {
        std::vector<bool> spent(n);
        for (size_t s = 0; s < n; ++s)
            spent[s] = g.info[s].items[i] == ItemStatus::Spent;
        const std::vector<bool> canSpend = Backwards(pred, spent);
        for (size_t s = 0; s < n; ++s)
            if (!ended[s] && g.info[s].items[i] == ItemStatus::Carried && !canSpend[s])
                f.stranded[i].Add(g, static_cast<int>(s));
    }

    // Slot 0 is unused so that hint numbers index directly; the general hint's slot stays empty.
    f.staleHints.resize(g.hints + 1);
    std::vector<std::vector<bool>> canDo(g.hints + 1);
    for (int h = 1; h <= g.hints; ++h) {
        if (h == g.generalHint) continue;
        // An ended state counts as done for every hint, so a state that can still reach the ending
        // can do them all: stale hints turn up only in dead ends.
        std::vector<bool> done(n);
        for (size_t s = 0; s < n; ++s)
            done[s] = HintDone(g.info[s], h);
        canDo[h] = Backwards(pred, done);
    }
    for (size_t s = 0; s < n; ++s) {
        if (ended[s]) continue;
        bool named = false;
        for (int h = 1; h <= g.hints; ++h) {
            if (h == g.generalHint || HintDone(g.info[s], h)) continue;
            if (canDo[h][s])
                named = true;
            else
                f.staleHints[h].Add(g, static_cast<int>(s));
        }
        // A gap arises when every hint but the general one is either done or stale.
        if (!named) f.hintGaps.Add(g, static_cast<int>(s));
    }
    return f;
}

} // namespace solve
