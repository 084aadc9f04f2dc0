#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace solve {

/// A lock entered as one move once its clue has been seen: the handlers of its input buttons
/// (never searched one tap at a time) and the driver lines that enter its solution.
struct Lock {
    std::string cls;
    std::string flag; // the progress flag its opening sets
    /// Where the clue is seen: any one of these groups, each of objects that must all have been
    /// on screen ("room/object", or a room alone).
    std::vector<std::vector<std::string>> clue;
    std::set<std::string> ops;
    std::vector<std::string> lines;
};

/// Reads the lock list (one line per lock, "Class flag : clue : op op ...") and takes each lock's
/// entry from the walkthrough's presses of those handlers. False with the reason when a line
/// cannot be read or a lock has no entry in the walkthrough.
bool ReadLocks(std::istream& lockList, const std::vector<std::string>& walkthrough,
               std::vector<Lock>& locks, std::string& error);

/// One move of a player: the driver lines it plays, and its name in a written walkthrough.
struct Move {
    std::vector<std::string> lines;
    std::string label;
};

/// An item's progress in a state.
enum class ItemStatus : uint8_t { NotTaken, Carried, Spent };

/// What the analyses read of one state: its saved record, where the player is, the ending.
struct StateInfo {
    uint32_t flags = 0; // bit i: progress flag i, in save order
    std::array<ItemStatus, 20> items{};
    int room = -1;            // index into Graph::rooms: the present room of the record
    bool ended = false;       // "EndScene" is on screen
    uint32_t hintsSolved = 0; // bit n: hint n (1..18) is done with in this state
    uint32_t cluesSeen = 0;   // the clue places known in this state's stage (Graph::cluePlaces)
};

/// The explored state graph. State 0 is the new game; the tree of `parent` / `via` holds a
/// path of the fewest taps to each state.
struct Graph {
    std::vector<StateInfo> info;
    std::vector<int> parent;                // -1 for the new game
    std::vector<int> via;                   // the move from the parent
    std::vector<std::vector<int>> succ;     // the states one move on
    std::vector<std::vector<int>> succMove; // the move to each of them
    std::vector<Move> moves;
    std::vector<std::string> rooms;
    std::vector<std::string> cluePlaces; // the bits of StateInfo::cluesSeen
    long transitions = 0;
    long driverLines = 0;
    double seconds = 0;

    size_t size() const { return info.size(); }
    /// Makes `parent` / `via` a tree of shortest paths (in taps) from the new game.
    void ShortestPaths();
    /// The taps of move `m`: its presses and selections.
    size_t MoveTaps(int m) const;
    /// The moves from the new game to state `s`.
    std::vector<int> PathTo(int s) const;
    /// A driver script that plays the new game to state `s`; `about` heads it as a comment.
    std::string Script(int s, const std::string& about) const;
    /// The number of taps in the path to `s` (a lock entry counts each of its presses).
    size_t Taps(int s) const;
};

/// Searches breadth-first over everything a player can do in the real game, from a new game.
/// Returns false, with the reason, when the game cannot be played or the state limit is hit.
bool Explore(const std::vector<Lock>& locks, size_t maxStates, Graph& graph, std::string& error,
             std::ostream& progress);

/// The prologue of every path: title, opening, into the game.
const std::vector<std::string>& NewGameLines();

} // namespace solve
