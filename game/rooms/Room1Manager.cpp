#include "game/rooms/Room1Manager.h"

#include "game/inventory/ItemCatalogue.h"
#include "game/rooms/parts/RoomClass.h"

namespace game {

engine::ClassInfo Room1Manager::Describe() {
    using namespace room;
    using C = Room1Manager;
    // The sofa holds item 1 and half of the table box's clue; once both are done it stays shut.
    return RoomClass<C>("Room1Manager")
        .Panel(ROOM_FIELD(room1_sofa), "Sofabutton", "Close_room1sofa",
               OfferWhile(!(IsSet(&Global::room1box_ok) && Taken(1))))
        .ShownUntil(ROOM_FIELD(piyo), Taken(ItemCatalogue::kJoined))
        .ShownWhen(ROOM_FIELD(box_open), IsSet(&Global::room1box_ok))
        .Pickup(ROOM_FIELD(Item1), "OnGetItem1", ItemCatalogue::kHalfA,
                {.take = TakeHalf(ItemCatalogue::kHalfA)})
        .Build();
}

} // namespace game
