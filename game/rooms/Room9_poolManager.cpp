#include "game/rooms/Room9_poolManager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {
constexpr int kMemo = 13;
constexpr int kSun = 14;
constexpr int kHandle = 15;
} // namespace

// The arrow up out of the drain hole leaves the pool close-up on screen.
void Room9_poolManager::Upbutton() {
    up_pool.Show();
    up_hole.Hide();
}

void Room9_poolManager::OpenLid() {
    up_num.Destroy();
    num_lid.Destroy();
    Item14.Show();
    after_lid.Show();
}

engine::ClassInfo Room9_poolManager::Describe() {
    using namespace room;
    using C = Room9_poolManager;
    const Cond open = IsSet(&Global::room9num_ok);
    return RoomClass<C>("Room9_poolManager")
        .Wheels(
            ROOM_FIELD(room9num_text), {&Global::room9num_answer, &Global::room9num_input},
            ROOM_FIELD(solution),
            // The memo is spent whether or not it was ever taken.
            {.sets = &Global::room9num_ok, .opened = &C::OpenLid, .effects = {SpendItem(kMemo)}})
        .Panel(ROOM_FIELD(up_pool), "", "Close_uppool", {.by = "Upbutton"})
        // The pool and its drain hole may still be looked at once item 15 is taken, without
        // their sparkles.
        .Panel(ROOM_FIELD(up_hole), "Holebutton", "Close_uphole", {.cue = !Taken(kHandle)})
        .Panel(ROOM_FIELD(up_num), "Onclick_numlid", "Close_upnum", OfferWhile(!open))
        .ShownUntil(ROOM_FIELD(num_lid), open)
        .ShownWhen(ROOM_FIELD(after_lid), open)
        .Pickup(ROOM_FIELD(Item14), "OnGetitem14", kSun, {.reveal = open})
        .Pickup(ROOM_FIELD(Item15), "OnGetitem15", kHandle)
        .Op("Upbutton", &C::Upbutton, !Taken(kHandle))
        .Build();
}

} // namespace game
