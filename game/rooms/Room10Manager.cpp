#include "game/rooms/Room10Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {
constexpr int kToken = 8; // spent at the back shelf for the seeds
constexpr int kSeeds = 9;
constexpr int kBox = 10;
} // namespace

engine::ClassInfo Room10Manager::Describe() {
    using namespace room;
    using C = Room10Manager;
    return RoomClass<C>("Room10Manager")
        // The books are the box's clue: spent once the box is open.
        .Panel(ROOM_FIELD(up_shelf), "Shelfnutton", "Close_upshelf",
               {.cue = !IsSet(&Global::open_item10)})
        // The chicks wait hungry until the seeds are taken, eat once they are spent, and leave
        // the box behind.
        .ShownUntil(ROOM_FIELD(piyo3), Taken(kSeeds))
        .ShownUntil(ROOM_FIELD(piyo4), Spent(kSeeds))
        .ShownWhen(ROOM_FIELD(piyo4), Taken(kSeeds) && !Spent(kSeeds))
        .Pickup(ROOM_FIELD(Item10), "OnGetitem10", kBox, {.reveal = Spent(kSeeds)})
        .ShownUntil(ROOM_FIELD(shelf_box), Spent(kSeeds))
        .ShownUntil(ROOM_FIELD(up_shelf_box), Spent(kSeeds))
        .ShownUntil(ROOM_FIELD(seedbag), Taken(9))
        .ShownWhen(ROOM_FIELD(hut_chicks), Spent(kSeeds))
        .ShownWhen(ROOM_FIELD(token), Spent(kToken))
        .Build();
}

} // namespace game
