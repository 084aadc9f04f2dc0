#include "game/rooms/Room6Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {

using C = Room6Manager;
constexpr room::DoorPair<C> kDoor{ROOM_FIELD(closedoor), ROOM_FIELD(opendoor)};

// The door stands as it was last left; its state is saved on every toggle.
void SetDoorOpen(bool open) {
    if (Global* g = Global::instance) {
        g->veranda_open = open;
        g->OnSave();
    }
}

} // namespace

void Room6Manager::Restore() {
    if (room::Flag(&Global::veranda_open))
        kDoor.Open(*this);
    else
        kDoor.Shut(*this);
}

void Room6Manager::Useitem6() {
    bowl.Show();
    Spend(6);
}

void Room6Manager::OpenVerandaDoor() {
    closedoor.Hide();
    opendoor.Show();
    up_door.Destroy();
    if (Global* g = Global::instance) g->veranda_open = true;
}

// Until the code is entered the closed door shows the keypad; afterwards a tap opens it.
void Room6Manager::Onclick_closedoor() {
    if (!room::Flag(&Global::veranda_ok)) {
        up_door.Show();
        return;
    }
    room::PlaySE(room::kTap);
    kDoor.Open(*this);
    SetDoorOpen(true);
}

void Room6Manager::Onclick_opendoor() {
    if (!room::Flag(&Global::veranda_ok)) return;
    room::PlaySE(room::kTap);
    kDoor.Shut(*this);
    SetDoorOpen(false);
}

engine::ClassInfo Room6Manager::Describe() {
    using namespace room;
    const Cond unlocked = IsSet(&Global::veranda_ok);
    return RoomClass<C>("Room6Manager")
        .Keypad({ROOM_FIELD(numText), ROOM_FIELD(answer), ROOM_FIELD(num_counter),
                 ROOM_FIELD(default_string)},
                {.sets = &Global::veranda_ok, .opened = &C::OpenVerandaDoor})
        .Panel(ROOM_FIELD(up_desk), "Deskbutton", "Close_updesk")
        .Panel(ROOM_FIELD(up_chair1), "c1button", "Close_upc1",
               OfferWhile(!IsSet(&Global::room5_numok)))
        .Panel(ROOM_FIELD(up_chair2), "c2button", "Close_upc2",
               OfferWhile(!IsSet(&Global::room5_numok)))
        .Panel(ROOM_FIELD(up_door), "", "Close_updoor", {.destroyWhen = unlocked})
        .ShownWhen(ROOM_FIELD(bowl), Spent(6))
        .Field(kDoor.closed)
        .Field(kDoor.open)
        // The closed door's sparkle shows while it leads to the keypad.
        .Op("Onclick_closedoor", &C::Onclick_closedoor, !unlocked)
        .Op("Onclick_opendoor", &C::Onclick_opendoor)
        .Sets("Onclick_closedoor", &Global::veranda_open)
        .Sets("btnE", &Global::veranda_open)
        .UseSpot("Useitem6", 6, kTap, &C::Useitem6)
        .Build();
}

} // namespace game
