#include "game/rooms/Room10Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {
constexpr int kToken = 8; // spent at the back shelf for the seeds
constexpr int kSeeds = 9;
constexpr int kBox = 10;
} // namespace

// The chicks follow item 9's status; a status of another kind leaves all three as authored. The
// pickup part has already destroyed item 10 if it was taken, so showing it then does nothing.
void Room10Manager::Restore() {
    const Global* g = Global::instance;
    if (!g) return;
    const std::string& seeds = ItemCatalogue::StatusOf(*g, kSeeds);
    if (seeds.empty()) {
        piyo3.Show();
        piyo4.Hide();
        Item10.Hide();
    } else if (seeds == "got") {
        piyo3.Destroy();
        piyo4.Show();
        Item10.Hide();
    } else if (seeds == "used") {
        piyo3.Destroy();
        piyo4.Destroy();
        Item10.Show();
    }
}

engine::ClassInfo Room10Manager::Describe() {
    using namespace room;
    using C = Room10Manager;
    return RoomClass<C>("Room10Manager")
        // The books are the box's clue: spent once the box is open.
        .Panel(ROOM_FIELD(up_shelf), "Shelfnutton", "Close_upshelf",
               {.cue = !IsSet(&Global::open_item10)})
        .Field(ROOM_FIELD(piyo3))
        .Field(ROOM_FIELD(piyo4))
        .Pickup(ROOM_FIELD(Item10), "OnGetitem10", kBox)
        .ShownUntil(ROOM_FIELD(shelf_box), Spent(kSeeds))
        .ShownUntil(ROOM_FIELD(up_shelf_box), Spent(kSeeds))
        .ShownUntil(ROOM_FIELD(seedbag), Taken(9))
        .ShownWhen(ROOM_FIELD(hut_chicks), Spent(kSeeds))
        .ShownWhen(ROOM_FIELD(token), Spent(kToken))
        .Build();
}

} // namespace game
