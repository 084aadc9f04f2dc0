/*
 * Copies and compares the part of the record that a room's own steps must leave alone. Of() stores
 * the flags in the order of Global::Flags(), and ChangeFrom() relies on that order to name the
 * flag that differs.
 */
#include "game/rooms/parts/Effects.h"

namespace game::room {

ProgressSnapshot ProgressSnapshot::Of(const Global& g) {
    ProgressSnapshot s;
    for (const Global::Flag& f : Global::Flags())
        s.flags.push_back(g.*f.member);
    s.status = g.status;
    s.room = g.presentScene;
    return s;
}

std::string ProgressSnapshot::ChangeFrom(const ProgressSnapshot& before) const {
    const auto flags = Global::Flags();
    // Flags are compared before items and items before the room, and the first difference ends the
    // search.
    for (std::size_t i = 0; i < flags.size() && i < this->flags.size() && i < before.flags.size();
         ++i)
        if (before.flags[i] != this->flags[i])
            return std::string("flag '") + flags[i].name + "' " +
                   (this->flags[i] ? "set" : "cleared");
    for (std::size_t n = 0; n < status.size() && n < before.status.size(); ++n)
        if (status[n] != before.status[n])
            return "item " + std::to_string(n) + " '" + status[n] + "'";
    if (room != before.room) return "room '" + room + "'";
    return "";
}

} // namespace game::room
