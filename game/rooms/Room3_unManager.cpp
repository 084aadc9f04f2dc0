/*
 * Sets up a colour lock that saves unbutton_ok and calls RevealItem when solved; the pickup tests
 * the same flag, so an item 5 left behind is shown again on a later visit.
 */
#include "game/rooms/Room3_unManager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Room3_unManager::RevealItem() {
    Item5.Show();
}

engine::ClassInfo Room3_unManager::Describe() {
    using namespace room;
    using C = Room3_unManager;
    return RoomClass<C>("Room3_unManager")
        .Grid(&C::grid,
              {.rows = "abcde",
               .order = "wbgpry",
               .cycle = "wbgpry",
               .pictureName = "%r_%s",
               .answerName = "u%r_answer"},
              ROOM_FIELD(solution), "Okbutton",
              {.sets = &Global::unbutton_ok, .opened = &C::RevealItem})
        .Pickup(ROOM_FIELD(Item5), "OnGetitem5", 5, {.reveal = IsSet(&Global::unbutton_ok)})
        .Build();
}

} // namespace game
