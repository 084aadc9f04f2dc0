#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/solve/Analysis.h"
#include "tools/solve/Graph.h"

namespace solve {

/// For each hint, the taps from each state to the move that does its step, when that step is
/// the next one done (no other hint's step comes before it); SIZE_MAX where it is not.
std::vector<std::vector<size_t>> NextStepTaps(const Graph& g);

/// Per stage of progress (`stageKey` of a state: its flags and items), the hint of the step the
/// player most likely needs next, from the stage's states that the fewest taps reach: among the
/// steps that can be done next, one on every way to the ending before one that some ways skip,
/// then the one the fewest taps away, then the lower hint. Ended states have no stage.
std::map<std::string, int> NextHints(const Graph& g, const std::vector<std::vector<size_t>>& next,
                                     const std::function<std::string(const StateInfo&)>& stageKey);

/// States before the ending for which `hintFor` (the table as the game reads it) names no hint
/// whose step can be done next.
Finding WrongNextHints(const Graph& g, const std::vector<std::vector<size_t>>& next,
                       const std::function<int(const StateInfo&)>& hintFor);

} // namespace solve
