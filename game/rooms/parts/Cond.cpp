/*
 * Builds conditions that keep only a flag pointer or item number and look it up in the progress
 * given at each call.
 */
#include "game/rooms/parts/Cond.h"

#include "game/inventory/ItemCatalogue.h"

namespace game::room {

Cond IsSet(bool Global::*flag) {
    return Cond([flag](const Global& g) { return g.*flag; });
}

Cond Taken(int n) {
    return Cond([n](const Global& g) { return ItemCatalogue::Taken(g, n); });
}

Cond Spent(int n) {
    return Cond([n](const Global& g) { return ItemCatalogue::Used(g, n); });
}

} // namespace game::room
