/*
 * Ties the tube's look to item 15: Useitem15 swaps the closed tube for the opened one at once, and
 * the saved pair on Spent(15) gives the same picture on later visits.
 */
#include "game/rooms/Veranda2_stoneboxMAnager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Veranda2_stoneboxMAnager::Useitem15() {
    up_tube1.Destroy();
    up_tube2.Show();
}

engine::ClassInfo Veranda2_stoneboxMAnager::Describe() {
    using namespace room;
    using C = Veranda2_stoneboxMAnager;
    return RoomClass<C>("Veranda2_stoneboxMAnager")
        .SavedPair(ROOM_FIELD(up_tube1), ROOM_FIELD(up_tube2), Spent(15))
        .Pickup(ROOM_FIELD(Item16), "OnGetitem16", 16)
        .UseSpot("Useitem15", 15, kSuccess, &C::Useitem15)
        .Build();
}

} // namespace game
