#pragma once
#include <cstddef>
#include <vector>

#include "tools/solve/Graph.h"

namespace solve {

/// The state of a kind of finding that the fewest taps reach, and how many states have it.
struct Finding {
    int first = -1;
    size_t count = 0;
    size_t firstTaps = 0;

    void Add(const Graph& g, int s) {
        const size_t taps = g.Taps(s);
        if (first < 0 || taps < firstTaps) first = s, firstTaps = taps;
        ++count;
    }
};

/// What the state graph says of the game.
struct Findings {
    int ending = -1; // the state showing the ending that the fewest taps reach
    /// States from which the ending can no longer be reached.
    Finding deadEnds;
    /// Per item: states before the ending in which it is carried and can never be spent again.
    std::vector<Finding> stranded;
    /// States before the ending in which no hint but the general one names something that can
    /// still be done.
    Finding hintGaps;
    /// Per hint: states in which it is shown but can no longer be done.
    std::vector<Finding> staleHints;
};

/// For every state, whether some state with `target` set is reachable from it.
std::vector<bool> CanReach(const Graph& g, const std::vector<bool>& target);

Findings Analyse(const Graph& g);

} // namespace solve
