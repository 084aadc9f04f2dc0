#include "game/rooms/Room4_clockManager.h"

#include "game/rooms/Feedback.h"
#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {

using C = Room4_clockManager;
constexpr room::DoorPair<C> kLid{ROOM_FIELD(closelid), ROOM_FIELD(openlid), ROOM_FIELD(lid_close)};

} // namespace

void Room4_clockManager::Onclick_cover() {
    cover.Destroy();
}

// Until the little clock has been seen the plate holds fast; the tap still answers, and the
// plate's bubble shows the player where that clock stands.
void Room4_clockManager::RefuseCover() {
    room::Refuse(cover);
    cover_hint.Show();
}

// Until the dials are solved the lid shows their close-up; afterwards it opens.
void Room4_clockManager::Onclick_closelid() {
    if (!room::Flag(&Global::room4button_ok)) {
        up_button.Show();
        return;
    }
    room::PlaySE(room::kTap);
    kLid.Open(*this);
}

void Room4_clockManager::OpenLid() {
    up_button.Destroy();
    kLid.Open(*this);
    closelid_solved.Show();
}

engine::ClassInfo Room4_clockManager::Describe() {
    using namespace room;
    // The lid always starts shut, also once the dials are solved.
    return RoomClass<C>("Room4_clockManager")
        .Door(kLid, "", "Onclick_openlid", IsSet(&Global::room4button_ok))
        // The lid's sparkle goes once the dials are solved and item 4 is taken from behind it.
        .Op("Onclick_closelid", &C::Onclick_closelid, !IsSet(&Global::room4button_ok) || !Taken(4))
        .Panel(ROOM_FIELD(up_button), "", "Close_upbutton",
               {.destroyWhen = IsSet(&Global::room4button_ok), .by = "Onclick_closelid"})
        .ShownUntil(ROOM_FIELD(cover), IsSet(&Global::room4cover_ok))
        .Field(ROOM_FIELD(cover_hint))
        .ShownWhen(ROOM_FIELD(closelid_solved), IsSet(&Global::room4button_ok))
        // The third tap takes the plate off.
        .TapCounter("Onclick_cover", ROOM_FIELD(Tap), 3, &C::Onclick_cover,
                    {.when = IsSet(&Global::clock_ok),
                     .otherwise = &C::RefuseCover,
                     .sound = kSuccess,
                     .effects = {SetFlag(&Global::room4cover_ok), Save()}})
        .Grid(&C::dials, GridLayout::Dials("abcde"), ROOM_FIELD(solution), "Okbutton",
              {.sets = &Global::room4button_ok, .opened = &C::OpenLid})
        .Pickup(ROOM_FIELD(Item4), "OnGetItem4", 4, {.within = IsSet(&Global::room4button_ok)})
        .LeaveWithDoorsShut({{"Gotoroom4", "room4"}}, {kLid})
        .Build();
}

} // namespace game
