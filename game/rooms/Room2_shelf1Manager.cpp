/*
 * Runs a shelf with two doors, a clock close-up and a cake box locked by a symbol sequence.
 * Spent(0) gates both doors and removes the keyhole, while cakebutton_ok governs the cake box
 * close-up, its open picture and Item2. The handlers change the pictures at the moment of an
 * action; the flags and the spent item carry the lasting state.
 */
#include "game/rooms/Room2_shelf1Manager.h"

#include "game/inventory/ItemCatalogue.h"
#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {

using C = Room2_shelf1Manager;
constexpr room::DoorPair<C> kLeftDoor{ROOM_FIELD(closedoor_l), ROOM_FIELD(opendoor_l),
                                      ROOM_FIELD(ldoorclose)};
constexpr room::DoorPair<C> kRightDoor{ROOM_FIELD(closedoor_r), ROOM_FIELD(opendoor_r),
                                       ROOM_FIELD(rdoorclose)};

} // namespace

// Opens the right door only; the left one stays shut until tapped, though the same Spent(0)
// unlocks it.
void Room2_shelf1Manager::Useitem0() {
    closedoor_r.Hide();
    opendoor_r.Show();
    Usebutton.Destroy();
    // Must change together with the two pictures, because kRightDoor hands this bool to the door
    // and leave steps as well.
    rdoorclose = false;
}

void Room2_shelf1Manager::Clockbutton() {
    up_clock.Show();
}

// Plays the tap sound itself, since its Op entry has no Does block to name one.
void Room2_shelf1Manager::Close_upclock() {
    room::PlaySE(room::kTap);
    up_clock.Hide();
}

// The close-up takes its nine symbol buttons with it, so the sequence cannot be entered again.
void Room2_shelf1Manager::OpenCakeBox() {
    up_cakebox.Destroy();
    cakebox_open.Show();
    Item2.Show();
}

engine::ClassInfo Room2_shelf1Manager::Describe() {
    using namespace room;
    // The doors do not outlive a visit: they start shut even once item 0 has unlocked them.
    return RoomClass<C>("Room2_shelf1Manager")
        .Panel(ROOM_FIELD(up_clock), "", "", {.by = "Clockbutton"})
        .Op("Clockbutton", &C::Clockbutton,
            Does<C>{.when = !IsSet(&Global::room4button_ok),
                    .sound = kTap,
                    .effects = {SetFlag(&Global::clock_ok), Save()},
                    .cue = !IsSet(&Global::room4button_ok)})
        .Op("Close_upclock", &C::Close_upclock)
        .Panel(ROOM_FIELD(up_cakebox), "Boxbutton", "Close_upcakebox",
               Until(IsSet(&Global::cakebutton_ok)))
        .Door(kLeftDoor, "Onclick_closedoor_l", "Onclick_opendoor_l", Spent(0))
        .Door(kRightDoor, "Onclick_closedoor_r", "Onclick_opendoor_r", Spent(0))
        .ShownUntil(ROOM_FIELD(Usebutton), Spent(0))
        .ShownWhen(ROOM_FIELD(cakebox_open), IsSet(&Global::cakebutton_ok))
        .UseSpot("Useitem0", 0, kTap, &C::Useitem0)
        .LeaveWithDoorsShut({{"Gotoroom2", "room2"}, {"Gotoroom2_shelf2", "room2_shelf2"}},
                            {kLeftDoor, kRightDoor})
        .Sequence(ROOM_FIELD(cake_answer), ROOM_FIELD(solution), LetterButtons<C>("abcdefghi"),
                  {.sets = &Global::cakebutton_ok, .opened = &C::OpenCakeBox})
        .Pickup(ROOM_FIELD(Item2), "OnGetItem2", ItemCatalogue::kHalfB,
                {.reveal = IsSet(&Global::cakebutton_ok), .take = TakeHalf(ItemCatalogue::kHalfB)})
        .Build();
}

} // namespace game
