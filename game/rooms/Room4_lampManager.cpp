/*
 * Connects three letter buttons to a sequence lock: `pressWhile` ties presses to `room4lamp_on`
 * being unset, and solving names that flag to set and LightLamp to run, while ShownWhen reads the
 * same flag for the lamp.
 */
#include "game/rooms/Room4_lampManager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Room4_lampManager::LightLamp() {
    lamp_on.Show();
}

engine::ClassInfo Room4_lampManager::Describe() {
    using namespace room;
    using C = Room4_lampManager;
    return RoomClass<C>("Room4_lampManager")
        .ShownWhen(ROOM_FIELD(lamp_on), IsSet(&Global::room4lamp_on))
        .Sequence(ROOM_FIELD(lamp_answer), ROOM_FIELD(solution), LetterButtons<C>("abc"),
                  {.pressWhile = !IsSet(&Global::room4lamp_on),
                   .sets = &Global::room4lamp_on,
                   .opened = &C::LightLamp})
        .Build();
}

} // namespace game
