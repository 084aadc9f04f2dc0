/*
 * Opens the lid on a tap by swapping the two objects for this visit and saving `open_ceiling`, the
 * flag by which SavedPair picks the lid's state.
 */
#include "game/rooms/Room7_ceilingManager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Room7_ceilingManager::Onclick_closelid() {
    room::PlaySE(room::kTap);
    close_lid.Destroy();
    open_lid.Show();
    // The helper calls OnSave itself, so no later step has to.
    room::SetFlagAndSave(&Global::open_ceiling);
}

engine::ClassInfo Room7_ceilingManager::Describe() {
    using namespace room;
    using C = Room7_ceilingManager;
    return RoomClass<C>("Room7_ceilingManager")
        .SavedPair(ROOM_FIELD(close_lid), ROOM_FIELD(open_lid), IsSet(&Global::open_ceiling))
        .Op("Onclick_closelid", &C::Onclick_closelid)
        .Sets("Onclick_closelid", &Global::open_ceiling)
        .Build();
}

} // namespace game
