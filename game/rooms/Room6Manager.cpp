#include "game/rooms/Room6Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {

using C = Room6Manager;
constexpr room::DoorPair<C> kDoor{ROOM_FIELD(closedoor), ROOM_FIELD(opendoor)};

} // namespace

void Room6Manager::Useitem6() {
    bowl.Show();
}

void Room6Manager::OpenVerandaDoor() {
    closedoor.Hide();
    opendoor.Show();
    up_door.Destroy();
}

void Room6Manager::Onclick_closedoor() {
    kDoor.Open(*this);
}

void Room6Manager::ShowKeypad() {
    up_door.Show();
}

void Room6Manager::Onclick_opendoor() {
    kDoor.Shut(*this);
}

engine::ClassInfo Room6Manager::Describe() {
    using namespace room;
    const Cond unlocked = IsSet(&Global::veranda_ok);
    return RoomClass<C>("Room6Manager")
        .Keypad({ROOM_FIELD(numText), ROOM_FIELD(answer), ROOM_FIELD(num_counter),
                 ROOM_FIELD(default_string)},
                {.sets = &Global::veranda_ok,
                 .opened = &C::OpenVerandaDoor,
                 .effects = {SetFlag(&Global::veranda_open)}})
        // The desk's plan shows the way round to the keypad's code: spent once it is entered.
        .Panel(ROOM_FIELD(up_desk), "Deskbutton", "Close_updesk", {.cue = !unlocked})
        .Panel(ROOM_FIELD(up_chair1), "c1button", "Close_upc1",
               OfferWhile(!IsSet(&Global::room5_numok)))
        .Panel(ROOM_FIELD(up_chair2), "c2button", "Close_upc2",
               OfferWhile(!IsSet(&Global::room5_numok)))
        .Panel(ROOM_FIELD(up_door), "", "Close_updoor",
               {.destroyWhen = unlocked, .by = "Onclick_closedoor"})
        .ShownWhen(ROOM_FIELD(bowl), Spent(6))
        .ShownUntil(ROOM_FIELD(doorway_rain), IsSet(&Global::push_wallbutton))
        // The door stands as it was last left.
        .ShownWhen(kDoor.closed, !IsSet(&Global::veranda_open))
        .ShownWhen(kDoor.open, IsSet(&Global::veranda_open))
        // Until the code is entered the closed door shows the keypad (its sparkle shows while
        // it does); afterwards a tap opens it. The door stands as it was last left: its state is
        // saved on every toggle.
        .Op("Onclick_closedoor", &C::Onclick_closedoor,
            Does<C>{.when = unlocked,
                    .otherwise = &C::ShowKeypad,
                    .sound = kTap,
                    .effects = {SetFlag(&Global::veranda_open), Save()},
                    .cue = !unlocked})
        .Op("Onclick_opendoor", &C::Onclick_opendoor,
            Does<C>{.when = unlocked,
                    .sound = kTap,
                    .effects = {ClearFlag(&Global::veranda_open), Save()}})
        .UseSpot("Useitem6", 6, kTap, &C::Useitem6)
        .Build();
}

} // namespace game
