/*
 * Declares the memo panel and the rain as bindings to `stonewall_ok` and `push_wallbutton`, with
 * no handlers of its own to keep in step with them.
 */
#include "game/rooms/Room6_entranceManager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

engine::ClassInfo Room6_entranceManager::Describe() {
    using namespace room;
    using C = Room6_entranceManager;
    return RoomClass<C>("Room6_entranceManager")
        .Panel(ROOM_FIELD(up_memo), "Memobutton", "Close_upmemo",
               OfferWhile(!IsSet(&Global::stonewall_ok)))
        .ShownUntil(ROOM_FIELD(frontdoor_rain), IsSet(&Global::push_wallbutton))
        .Build();
}

} // namespace game
