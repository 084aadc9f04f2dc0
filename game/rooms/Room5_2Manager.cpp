/*
 * Runs a wheel lock that opens a drawer, and mirrors the wheels onto a second set of faces.
 * Describe binds the lock to `room5_numok`, and the drawer, the wheel close-up and item 6 all
 * depend on that flag. OpenDrawer handles the moment of solving, while Update copies digits one
 * way, from `num_text` to `drawer_digits`.
 */
#include "game/rooms/Room5_2Manager.h"

#include "game/rooms/Feedback.h"
#include "game/rooms/parts/RoomClass.h"

namespace game {

void Room5_2Manager::OpenDrawer() {
    opendrawer.Show();
    // The drawer lies in the room behind the close-up: the close-up goes so that it shows.
    room::CloseAfterBeat(*this, up_num);
}

void Room5_2Manager::Update() {
    for (std::size_t i = 0; i < num_text.size() && i < drawer_digits.size(); ++i) {
        const std::string digit = room::ShownText(num_text[i]);
        // Text is written only when it differs, so an unchanged digit costs a comparison and no
        // new text.
        if (room::ShownText(drawer_digits[i]) != digit) room::ShowText(drawer_digits[i], digit);
    }
}

engine::ClassInfo Room5_2Manager::Describe() {
    using namespace room;
    using C = Room5_2Manager;
    return RoomClass<C>("Room5_2Manager")
        .Wheels(ROOM_FIELD(num_text), {&Global::num_answer, &Global::num_input},
                ROOM_FIELD(solution), {.sets = &Global::room5_numok, .opened = &C::OpenDrawer})
        .Field(ROOM_FIELD(drawer_digits))
        .Panel(ROOM_FIELD(upw), "Upwbutton", "Close_upw", OfferWhile(!IsSet(&Global::room6_open)))
        .Panel(ROOM_FIELD(up_num), "Numbutton", "Close_upnum",
               OfferWhile(!IsSet(&Global::room5_numok)))
        .ShownWhen(ROOM_FIELD(opendrawer), IsSet(&Global::room5_numok))
        .Pickup(ROOM_FIELD(Item6), "OnGetitem6", 6, {.within = IsSet(&Global::room5_numok)})
        .Build();
}

} // namespace game
