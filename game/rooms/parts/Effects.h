#pragma once
#include <string>
#include <vector>

#include "game/core/Global.h"

namespace game::room {

/// One change of the saved progress that a part or a room's handler declares. The part performs
/// it, so that what the class table says a handler does is what it does; a room's own steps
/// change only what the player sees and hears.
struct Effect {
    enum class Kind {
        Set,   // sets the progress flag `flag`
        Clear, // clears the progress flag `flag`
        Place, // takes item `item` into the bar (status "got", a slot, its view, a save)
        Spend, // spends item `item` (status "used", its slot freed, a save)
        Move,  // places room `room` (it becomes the present room, a save)
        Save,  // writes the whole record
    };
    Kind kind;
    bool Global::*flag = nullptr;
    int item = -1;
    std::string room{};
};
using Effects = std::vector<Effect>;

inline Effect SetFlag(bool Global::*flag) {
    return {Effect::Kind::Set, flag};
}
inline Effect ClearFlag(bool Global::*flag) {
    return {Effect::Kind::Clear, flag};
}
inline Effect PlaceItem(int n) {
    return {Effect::Kind::Place, nullptr, n};
}
inline Effect SpendItem(int n) {
    return {Effect::Kind::Spend, nullptr, n};
}
inline Effect GoTo(std::string room) {
    return {Effect::Kind::Move, nullptr, -1, std::move(room)};
}
inline Effect Save() {
    return {Effect::Kind::Save};
}

/// What of the record a room's own steps must leave alone: the progress flags, the item
/// statuses and the present room. Taken before and after the steps, a difference is a change
/// the handler does not declare.
struct ProgressSnapshot {
    std::vector<bool> flags;
    std::vector<std::string> status;
    std::string room;

    static ProgressSnapshot Of(const Global& g);
    bool operator==(const ProgressSnapshot&) const = default;
    /// The first difference from `before`, as "flag 'x' set" / "item 3 'used'" / "room 'r'".
    std::string ChangeFrom(const ProgressSnapshot& before) const;
};

} // namespace game::room
