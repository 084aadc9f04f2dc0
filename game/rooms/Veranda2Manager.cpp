/*
 * Sets up the garden side of the veranda and the two handlers that change its view. Control runs
 * in two stages: the stone sequence sets stonewall_ok and calls ShowPushButton, then the push
 * button's operation, guarded by that flag, sets push_wallbutton and saves. The same flags drive
 * the shown and hidden conditions, so a later visit starts in the state the handlers left.
 */
#include "game/rooms/Veranda2Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Veranda2Manager::ShowPushButton() {
    pushbutton.Show();
    wall_pushbutton.Show();
}

// The button stays on the wall: a further press sounds again, and what it removed stays removed.
void Veranda2Manager::Onclick_pushbutton() {
    // These steps mirror the push_wallbutton conditions in Describe(); change both together, or
    // the room would look different on the next visit.
    eaves1.Destroy();
    rain_verabda2.Destroy();
    up_wall.Destroy();
    eaves2.Show();
    Item7.Show();
}

engine::ClassInfo Veranda2Manager::Describe() {
    using namespace room;
    using C = Veranda2Manager;
    // Shared by the awning pair, the rain, the wall panel and the item's reveal, so that they all
    // switch on one flag.
    const Cond pushed = IsSet(&Global::push_wallbutton);
    return RoomClass<C>("Veranda2Manager")
        .ShownWhen(ROOM_FIELD(pushbutton), IsSet(&Global::stonewall_ok))
        .ShownWhen(ROOM_FIELD(wall_pushbutton), IsSet(&Global::stonewall_ok))
        .SavedPair(ROOM_FIELD(eaves1), ROOM_FIELD(eaves2), pushed)
        .ShownUntil(ROOM_FIELD(rain_verabda2), pushed)
        .Panel(ROOM_FIELD(up_wall), "Wallbutton", "Close_upwall", Until(pushed))
        .ShownWhen(ROOM_FIELD(veranda_closedoor), !IsSet(&Global::veranda_open))
        .ShownWhen(ROOM_FIELD(ArrowLeft), !IsSet(&Global::veranda_open))
        .ShownWhen(ROOM_FIELD(ArrowLeft_veranda), IsSet(&Global::veranda_open))
        .SavedPair(ROOM_FIELD(tube1), ROOM_FIELD(tube2), Spent(15))
        .Pickup(ROOM_FIELD(Item7), "OnGetItem7", 7, {.reveal = pushed})
        .Sequence(ROOM_FIELD(wall_answer), ROOM_FIELD(solution),
                  {{"Onclick_onebutton", "one"},
                   {"Onclick_twobutton", "two"},
                   {"Onclick_threebutton", "three"},
                   {"Onclick_forbutton", "for"},
                   {"Onclick_fivebutton", "five"},
                   {"Onclick_sixbutton", "six"}},
                  {.pressWhile = !IsSet(&Global::stonewall_ok),
                   .sets = &Global::stonewall_ok,
                   .opened = &C::ShowPushButton})
        .Op("Onclick_pushbutton", &C::Onclick_pushbutton,
            Does<C>{.when = IsSet(&Global::stonewall_ok),
                    .sound = kSuccess,
                    .effects = {SetFlag(&Global::push_wallbutton), Save()},
                    .cue = IsSet(&Global::stonewall_ok)})
        .Build();
}

} // namespace game
