/*
 * Brings the chicks to the feeder by showing piyo4 in two ways: at once in Useitem9, and through
 * Spent(kSeeds) on later visits.
 */
#include "game/rooms/Piyo2Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {
constexpr int kSeeds = 9;
} // namespace

void Piyo2Manager::Useitem9() {
    piyo4.Show();
}

engine::ClassInfo Piyo2Manager::Describe() {
    using namespace room;
    using C = Piyo2Manager;
    return RoomClass<C>("Piyo2Manager")
        .ShownWhen(ROOM_FIELD(piyo4), Spent(kSeeds))
        .UseSpot("Useitem9", kSeeds, kSuccess, &C::Useitem9)
        .Build();
}

} // namespace game
