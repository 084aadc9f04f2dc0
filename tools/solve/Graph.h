#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace solve {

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
    uint32_t hintsSolved = 0; // bit n: hint n (1..Graph::hints) is done with in this state
    uint32_t cluesSeen = 0;   // the clue places known in this state's stage (Graph::cluePlaces)
};

/// What the player sees going wrong on one move: the move `move` from state `state`.
struct Sighting {
    enum Kind : uint8_t {
        SilentTap,      // a press on a sparkling spot that changes nothing and plays no sound
        UnseenSolve,    // progress made (a flag set, an item taken) with nothing visible changing
        RefusedStretch, // every tap in the room refused, and still refused a second later
        Kinds
    };
    Kind kind = SilentTap;
    int state = -1;
    int move = -1;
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
    std::vector<Sighting> sightings;
    int hints = 0;       // the hint scene's hints are 1 to `hints` (StateInfo::hintsSolved)
    int generalHint = 0; // the one that is always shown
    long transitions = 0;
    long driverLines = 0;
    long sceneLoads = 0; // states put in the live game from a record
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

/// The prologue of every path: title, opening, into the game.
const std::vector<std::string>& NewGameLines();

} // namespace solve
