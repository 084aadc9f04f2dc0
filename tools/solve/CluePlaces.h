#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/solve/Explorer.h"

namespace engine {
class World;
}

namespace solve {

/// Every place the locks' clues are seen ("room/object", or a room alone), each one bit of what
/// a player has seen.
struct CluePlaces {
    explicit CluePlaces(const std::vector<Lock>& locks);

    /// The places, in the order of their bits.
    std::vector<std::string> places;

    /// The places on screen now, as bits: an object of that name shown, inside an object of the
    /// place's room (or the room itself).
    uint32_t OnScreen(engine::World& w) const;
    /// Whether the clue of `lock` is known, from the places seen so far.
    bool Knows(const Lock& lock, uint32_t seen) const;

  private:
    int Index(const std::string& spec) const;
    std::unordered_map<std::string, std::vector<std::pair<std::string, int>>> byName_;
};

} // namespace solve
