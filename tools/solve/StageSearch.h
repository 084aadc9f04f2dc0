#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/HouseModel.h"

namespace solve {

/// A stage of the house's progress: what of the record the model's moves read (the progress
/// flags that matter, each item's status) and the room the player is in.
struct Stage {
    uint32_t flags = 0;
    uint64_t items = 0; // two bits an item: 0 not taken, 1 carried, 2 spent
    uint16_t room = 0;  // a place of the model
    bool operator==(const Stage&) const = default;
    int Item(int n) const { return static_cast<int>(items >> (2 * n) & 3u); }
};

/// Every stage a player can reach from a new game, guessing included: any lock opened as soon
/// as its spot is reached, any tap counter tapped through, any carried item tried on any spot
/// that takes one; with the move into each from the stage it was first reached from.
struct StageGraph {
    std::vector<Stage> stages;
    std::vector<int> parent; // -1 for the new game
    std::vector<int> via;    // the model's move into it
    /// The stages each stage leads to: next[first[s]] .. next[first[s + 1] - 1].
    std::vector<uint32_t> first, next;
    std::vector<uint16_t> nextMove; // the model's move of each of `next`
    std::vector<int> endings;       // the stages in the exit
    /// The flags a stage holds: those through which some move can still change an item, a room
    /// or another such flag. The others (a lamp switched on for its light alone) are left out.
    uint32_t keptFlags = 0;
    int Moves(int s) const;
    size_t Edges() const { return next.size(); }
};

/// The flags that matter to the progress: read by a guard or gate of a move that changes an
/// item, the room or another flag that matters.
uint32_t FlagsThatMatter(const game::HouseModel& model);

/// The model's moves over stages: where the player can walk, and where each move leads.
class StageModel {
  public:
    /// `alsoKeep`: flags a stage holds whether or not they matter to the progress (those the
    /// hints read).
    explicit StageModel(const game::HouseModel& model, uint32_t alsoKeep = 0);
    ~StageModel();
    /// Empty, or why the model cannot be searched (a move to no room, too many flags).
    const std::string& Error() const;
    uint32_t Kept() const;
    int Exit() const;
    int Start() const;
    /// The stage as the search names it: its flags that matter, and for its room the first
    /// place the player can walk to and back from.
    Stage Settle(Stage s) const;
    /// Every place the player can walk to from the stage's room.
    const std::vector<int>& Walks(const Stage& s) const;
    /// The stages one move on, with the model's move into each (the stage itself left out).
    void Next(const Stage& s, std::vector<std::pair<Stage, int>>& out) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Searches the model; false with the reason when the house has more rooms, flags or items than
/// a stage holds, when a move goes to no room of the house, or past `maxStages` (0: no limit).
bool SearchStages(const game::HouseModel& model, StageGraph& graph, std::string& error,
                  size_t maxStages = 0, uint32_t alsoKeep = 0);

/// A stage's record, as the game reads it back.
void LoadStage(const game::HouseModel& model, const Stage& s, game::Global& g);

} // namespace solve
