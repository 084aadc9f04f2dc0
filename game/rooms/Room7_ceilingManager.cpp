/*
 * Swaps a shut lid for an open one on a tap; the handler changes the current view, while the saved
 * `open_ceiling` flag lets SavedPair choose the same lid on later visits.
 */
#include "game/rooms/Room7_ceilingManager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Room7_ceilingManager::Onclick_closelid() {
    close_lid.Destroy();
    open_lid.Show();
}

engine::ClassInfo Room7_ceilingManager::Describe() {
    using namespace room;
    using C = Room7_ceilingManager;
    return RoomClass<C>("Room7_ceilingManager")
        .SavedPair(ROOM_FIELD(close_lid), ROOM_FIELD(open_lid), IsSet(&Global::open_ceiling))
        .Op("Onclick_closelid", &C::Onclick_closelid,
            Does<C>{.sound = kTap, .effects = {SetFlag(&Global::open_ceiling), Save()}})
        .Build();
}

} // namespace game
