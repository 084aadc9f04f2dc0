/*
 * Draws the room from three saved flags and changes none of them; the knobs and their solved
 * picture test separate flags, so both can show together.
 */
#include "game/rooms/Room4Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

engine::ClassInfo Room4Manager::Describe() {
    using namespace room;
    using C = Room4Manager;
    return RoomClass<C>("Room4Manager")
        .SavedPair(ROOM_FIELD(lamp1), ROOM_FIELD(lamp2), IsSet(&Global::room4lamp_on))
        .ShownWhen(ROOM_FIELD(five_button), IsSet(&Global::room4cover_ok))
        .ShownWhen(ROOM_FIELD(five_button_solved), IsSet(&Global::room4button_ok))
        .Build();
}

} // namespace game
