#include "game/rooms/Room7Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

// Every visit shows the painting hanging straight and shut, also once its lock is solved.
void Room7Manager::Restore() {
    openpicture = false;
    picture1.Show();
    picture2.Hide();
}

void Room7Manager::Useitem11() {
    closedoor.Destroy();
    opendoor.Show();
    up_closedoor.Destroy();
}

void Room7Manager::TurnClockwise() {
    picture1.Rotate(-10);
    picture.Rotate(-10);
}

void Room7Manager::TurnCounterClockwise() {
    picture1.Rotate(10);
    picture.Rotate(10);
}

// The lock opens the painting straight on its hinge, in the close-up and in the room view: the
// turns of the leaf presses are undone, as on every later visit.
void Room7Manager::OpenPicture() {
    picture1.Rotate(-picture1.Angle());
    picture.Rotate(-picture.Angle());
    SwingOpen();
}

void Room7Manager::SwingOpen() {
    picture1.Hide();
    picture2.Show();
    openpicture = true;
}

void Room7Manager::SwingShut() {
    picture1.Show();
    picture2.Hide();
    openpicture = false;
}

void Room7Manager::Onclick_picture1() {
    if (!room::Flag(&Global::open_picture)) {
        room::Refuse(picture1); // held shut by the leaf lock
        return;
    }
    room::PlaySE(room::kTap);
    SwingOpen();
}

void Room7Manager::Onclick_picture2() {
    if (!room::Flag(&Global::open_picture)) return;
    room::PlaySE(room::kTap);
    SwingShut();
}

// The close control first swings an open painting shut, and closes the panel on the next tap.
void Room7Manager::Close_uppicture() {
    if (openpicture) {
        room::PlaySE(room::kTap);
        SwingShut();
        return;
    }
    up_picture.Hide();
}

engine::ClassInfo Room7Manager::Describe() {
    using namespace room;
    using C = Room7Manager;
    const Cond opened = IsSet(&Global::open_picture);
    return RoomClass<C>("Room7Manager")
        .Panel(ROOM_FIELD(up_closedoor), "Onclick_closedoor", "Close_upclosedoor", Until(Spent(11)))
        .SavedPair(ROOM_FIELD(closedoor), ROOM_FIELD(opendoor), Spent(11))
        .UseSpot("Useitem11", 11, kSuccess, &C::Useitem11)
        .Panel(ROOM_FIELD(up_picture), "Picturebutton", "", OfferWhile(!Taken(12) || !Taken(13)))
        .Op("Close_uppicture", &C::Close_uppicture)
        .Field(ROOM_FIELD(picture1))
        .Field(ROOM_FIELD(picture2))
        .Field(ROOM_FIELD(picture))
        .Field(ROOM_FIELD(openpicture))
        .Sequence(ROOM_FIELD(leaf_answer), ROOM_FIELD(solution),
                  {{"Onclick_l2", "l2", &C::TurnClockwise},
                   {"Onclick_l3", "l3", &C::TurnCounterClockwise},
                   {"Onclick_l4", "l4", &C::TurnClockwise},
                   {"Onclick_l5", "l5", &C::TurnCounterClockwise}},
                  {.pressWhile = !opened, .sets = &Global::open_picture, .opened = &C::OpenPicture})
        .Op("Onclick_picture1", &C::Onclick_picture1, opened)
        .Op("Onclick_picture2", &C::Onclick_picture2, opened)
        .ShownUntil(ROOM_FIELD(letterplate), IsSet(&Global::open_locker))
        .ShownWhen(ROOM_FIELD(ceiling_open), IsSet(&Global::open_ceiling))
        // Behind the painting, which swings open once its lock is solved.
        .Pickup(ROOM_FIELD(Item12), "OnGetItem12", 12, {.within = opened})
        .Pickup(ROOM_FIELD(Item13), "OnGetItem13", 13, {.within = opened})
        .Build();
}

} // namespace game
