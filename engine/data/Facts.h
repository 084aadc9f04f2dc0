#pragma once
#include <string>

namespace engine {

/// One thing a class's creation or one of its handlers does to the saved progress of a play, as
/// its registration table declares it. The loader and the tools read these to check a whole
/// house of authored files at once (every item found once and spent somewhere, every room a
/// handler moves to authored) without running the game.
struct ProgressFact {
    enum class Kind {
        Sets,   // sets the progress flag `name` (its save key; "" for none of the game's flags)
        Clears, // clears the progress flag `name` (as for Sets)
        Places, // holds the pickup of item `item`: taking it there is how the item is found
        Makes,  // makes item `item` out of others (as a side effect of a take)
        Spends, // spends item `item`
        Moves,  // places the room `name`
    };
    Kind kind;
    /// The handler that does it; "" for the creation step.
    std::string op;
    /// The flag or the room, for Sets and Moves.
    std::string name;
    /// The item, for Places, Makes and Spends.
    int item = -1;
    /// True when a lock's opening does it (`op` is then the handler that compares, or "" for a
    /// lock that any of its buttons can open).
    bool byLock = false;
};

} // namespace engine
