#include "game/rooms/Back_shelfManager.h"

#include "game/inventory/Item.h"
#include "game/rooms/Feedback.h"
#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {
constexpr int kHook = 8;
constexpr int kSeeds = 9;
} // namespace

void Back_shelfManager::Restore() {
    if (room::Found(kSeeds)) Item9.Destroy();
}

// Item 9 goes into a free slot while item 8 still holds its own; item 8's slot empties after.
// Out of reach without the hook: the bag shakes.
void Back_shelfManager::OnGetItem9() {
    token.Show(); // the token is seen where it went: in the box that let the bag down
    Item9.Destroy();
}

engine::ClassInfo Back_shelfManager::Describe() {
    using namespace room;
    using C = Back_shelfManager;
    return RoomClass<C>("Back_shelfManager")
        .Field(ROOM_FIELD(Item9))
        .ShownWhen(ROOM_FIELD(token), Spent(kHook))
        .UseSpot("OnGetItem9", kHook, kSilent, &C::OnGetItem9, {.first = {PlaceItem(kSeeds)}})
        .Build();
}

} // namespace game
