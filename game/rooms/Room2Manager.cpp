/*
 * Describes room 2 purely as rules on saved state, with no handler of its own: flags set by other
 * puzzles end the offer of each close-up, and item 0's status and shelf2_open remove the two drawn
 * locks.
 */
#include "game/rooms/Room2Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

engine::ClassInfo Room2Manager::Describe() {
    using namespace room;
    using C = Room2Manager;
    return RoomClass<C>("Room2Manager")
        .Panel(ROOM_FIELD(up_picture), "Picturebutton", "Close_uppicture",
               Until(IsSet(&Global::room1box_ok)))
        .Panel(ROOM_FIELD(up_table), "Tablebutton", "Close_uptable",
               Until(IsSet(&Global::cakebutton_ok)))
        .ShownUntil(ROOM_FIELD(shelf1_keyhole), Spent(0))
        .ShownUntil(ROOM_FIELD(shelf2_plate), IsSet(&Global::shelf2_open))
        .Build();
}

} // namespace game
