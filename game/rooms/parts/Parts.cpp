#include "game/inventory/ItemCatalogue.h"
#include "game/rooms/parts/RoomClass.h"

namespace game::room {

TakeRule TakeHalf(int half) {
    return [half](Item& bar, const Global& g) { ItemCatalogue::TakeHalf(bar, g, half); };
}

} // namespace game::room
