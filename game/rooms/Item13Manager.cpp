/*
 * Turns the memo to its second page on a tap and saves open_memo, the flag from which the pair in
 * Describe picks the page on later openings.
 */
#include "game/rooms/Item13Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Item13Manager::Onclick_memo1() {
    room::PlaySE(room::kTap);
    memo1.Destroy();
    memo2.Show();
    room::SetFlagAndSave(&Global::open_memo);
}

engine::ClassInfo Item13Manager::Describe() {
    using namespace room;
    using C = Item13Manager;
    return RoomClass<C>("Item13Manager")
        .SavedPair(ROOM_FIELD(memo1), ROOM_FIELD(memo2), IsSet(&Global::open_memo))
        .Op("Onclick_memo1", &C::Onclick_memo1)
        .Sets("Onclick_memo1", &Global::open_memo)
        .Build();
}

} // namespace game
