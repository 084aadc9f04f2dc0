#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/solve/Graph.h"
#include "tools/solve/Wire.h"

namespace solve {

/// Two independent 64-bit hashes of a state's key (the key itself is a few kilobytes) or of a
/// record's bytes.
struct KeyHash {
    uint64_t a = 0, b = 0;
    bool operator==(const KeyHash&) const = default;
    bool operator<(const KeyHash& o) const { return a != o.a ? a < o.a : b < o.b; }
};
struct KeyHashHasher {
    size_t operator()(const KeyHash& h) const { return static_cast<size_t>(h.a ^ (h.b << 1)); }
};
KeyHash HashOf(const std::string& bytes);

/// A move found by the search: from state `from` of worker `fromWorker` by move `move` (of the
/// share that holds the edge) into state `to` of that share.
struct Edge {
    uint32_t fromWorker, from, move, to;
};

/// One worker's share of the search, in its own numbers.
struct Share {
    bool ownsStart = false;      // its state 0 is the new game
    std::vector<KeyHash> hash;   // per state
    std::vector<StateInfo> info; // per state; `room` indexes `rooms`
    std::vector<std::string> rooms;
    std::vector<Move> moves;
    std::vector<Edge> edges; // the moves into its states
    std::vector<Sighting> sightings;
    long transitions = 0, driverLines = 0, sceneLoads = 0;
    std::vector<std::string> cluePlaces;
};

/// A move's lines as one text, a line each, and back.
std::string JoinLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(const std::string& text);

/// A state's StateInfo as bytes, field by field (its padding is no part of them).
void PutInfo(WireOut& w, const StateInfo& info);
StateInfo GetInfo(WireIn& in);

std::string WriteShare(const Share& share);
/// False when the bytes are not a whole share.
bool ReadShare(const std::string& bytes, Share& share);

/// Puts the workers' shares together into one graph, the new game as state 0, numbered the same
/// way however the states were shared out: states by key hash, moves by label, each state's
/// moves by (move, state). False when a share names a state or move it does not have.
bool Merge(const std::vector<Share>& shares, Graph& g, std::string& error);

} // namespace solve
