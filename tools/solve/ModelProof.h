#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "game/HouseModel.h"

namespace solve {

/// A stage of the house's progress: what of the record the model's moves read (the progress
/// flags, each item's status) and the room the player is in.
struct Stage {
    uint32_t flags = 0;
    uint64_t items = 0; // two bits an item: 0 not taken, 1 carried, 2 spent
    uint16_t room = 0;  // a place of the model
    bool operator==(const Stage&) const = default;
};

/// Every stage a player can reach from a new game, guessing included: any lock opened as soon
/// as its spot is reached, any tap counter tapped through, any carried item tried on any spot
/// that takes one; with the move into each from the stage it was first reached from.
struct StageGraph {
    std::vector<Stage> stages;
    std::vector<int> parent;                // -1 for the new game
    std::vector<int> via;                   // the model's move into it
    std::vector<std::pair<int, int>> edges; // (from, to)
    std::vector<int> endings;               // the stages in the exit
    uint32_t keptFlags = 0;                 // the flags a stage holds: those that some move reads
    int Moves(int s) const;
};

/// Searches the model; false with the reason when the house has more rooms, flags or items than
/// a stage holds, or more than `maxStages` stages (0: no limit).
bool SearchStages(const game::HouseModel& model, StageGraph& graph, std::string& error,
                  size_t maxStages = 0);

/// The record of a stage, as the game saves it (prefs.json), and a driver script that loads it.
std::string StageRecord(const game::HouseModel& model, const Stage& s);
std::string StageScript(const game::HouseModel& model, const StageGraph& g, int s,
                        const std::string& why, const std::string& recordFile);

/// The proof over the model: the ending reachable, no dead end, no stranded item. Prints each
/// result, writes a record and a script into the nearest failing stage into `out`; true when the
/// house is proved.
bool ProveModel(const game::HouseModel& model, const std::filesystem::path& out, std::ostream& log,
                size_t maxStages = 0);

} // namespace solve
