/*
 * Turns the folded memo to its second page on the first tap and sets open_memo, the same flag that
 * picks the page when the view is built again.
 */
#include "game/rooms/Item13Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Item13Manager::Onclick_memo1() {
    memo1.Destroy();
    memo2.Show();
}

engine::ClassInfo Item13Manager::Describe() {
    using namespace room;
    using C = Item13Manager;
    return RoomClass<C>("Item13Manager")
        .SavedPair(ROOM_FIELD(memo1), ROOM_FIELD(memo2), IsSet(&Global::open_memo))
        .Op("Onclick_memo1", &C::Onclick_memo1,
            Does<C>{.sound = kTap, .effects = {SetFlag(&Global::open_memo), Save()}})
        .Build();
}

} // namespace game
