#pragma once
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "tools/solve/Graph.h"

namespace solve {

/// A lock entered as one move: the handlers of its input buttons (never searched one tap at a
/// time) and the driver lines that enter its solution.
struct Lock {
    std::string cls;
    std::string flag; // the progress flag its opening sets
    /// Where the clue is seen: any one of these groups, each of objects that must all have been
    /// on screen ("room/object", or a room alone).
    std::vector<std::vector<std::string>> clue;
    std::set<std::string> ops;
    std::vector<std::string> lines;
};

/// The most places a clue can be seen in: each is one bit of a stage's knowledge.
constexpr size_t kMaxCluePlaces = 32;

/// Reads the lock list (one line per lock, "Class flag : clue : op op ...") and takes each lock's
/// entry from the walkthrough's presses of those handlers. False with the reason when a line
/// cannot be read, a lock names no progress flag, has no clue or no entry in the walkthrough, or
/// the locks name more clue places than kMaxCluePlaces.
bool ReadLocks(std::istream& lockList, const std::vector<std::string>& walkthrough,
               std::vector<Lock>& locks, std::string& error);

struct SearchOptions {
    size_t maxStates = 2000000;
    /// Processes that share the search (the game keeps one world per process).
    int jobs = 1;
    /// Enter a lock's solution only once its clue has been on screen. Without it a lock's
    /// solution is a move whenever its input buttons are (a player may guess).
    bool clues = false;
    /// With clues: lock classes whose solution is still a move whenever their buttons are on
    /// screen (one lock guessed at a time is a search that ends).
    std::set<std::string> guess;
    std::string assetDir; // empty: the build's own assets
};

/// Searches breadth-first over everything a player can do in the real game, from a new game.
/// Returns false, with the reason, when the game cannot be played or the state limit is hit.
bool Explore(const std::vector<Lock>& locks, const SearchOptions& options, Graph& graph,
             std::string& error, std::ostream& progress);

} // namespace solve
