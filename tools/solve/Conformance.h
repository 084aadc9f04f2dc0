#pragma once
#include <string>
#include <vector>

#include "game/HouseModel.h"
#include "tools/solve/Graph.h"

namespace solve {

/// A move of the real game that the model of the house does not make: from state `state` of the
/// search the game went to `to`, which is neither a walk on the same progress nor a stage the
/// model reaches in one move.
struct Mismatch {
    int state = -1;
    int to = -1;
    std::string what; // "room7: flags +open_locker, item 8 carried"
};

/// Checks every move of the searched game against the model: the record must change exactly as
/// one of the model's moves from that stage changes it. Returns the mismatches found (at most
/// `most`) and sets `stages` to the number of the model's stages the search passed through.
std::vector<Mismatch> CheckAgainstModel(const game::HouseModel& model, const Graph& graph,
                                        size_t& stages, size_t most = 10);

} // namespace solve
