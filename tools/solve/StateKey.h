#pragma once
#include <string>

namespace engine {
class World;
}
namespace game {
class Item;
}

namespace solve {

/// What decides the future: the scene, the timers waiting (and when each ends) and the
/// selected item, then every live object's shown flag, text, picture, running animation and
/// its controllers' value fields (Global's hold the record and the digit wheels; the slot
/// order is left out, as which slot shows an item changes no outcome). The inventory bar's
/// slots are left out too: the record's item status says what they hold.
/// Written into `key` (its old text replaced); `bar` is the inventory bar, if any.
void WriteStateKey(engine::World& w, const game::Item* bar, std::string& key);

} // namespace solve
