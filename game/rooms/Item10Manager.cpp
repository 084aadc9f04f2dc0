#include "game/rooms/Item10Manager.h"

#include "game/inventory/Item.h"
#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {
constexpr int kBox = 10;
constexpr int kKey = 11;
} // namespace

void Item10Manager::Restore() {
    if (room::Found(kKey)) Item11.Destroy();
}

// No gate: once open, the final symbol finds the solution again and this runs once more, with
// nothing left to change but the save.
void Item10Manager::OpenBox() {
    lid.Destroy();
    Item11.Show();
    // The bar shows the box open too, at once (and from the catalogue on later loads).
    ChangeBarIcon(kBox, ItemCatalogue::kOpenBoxIcon);
}

// Item 11's view opens over this one (its effects); the box is spent and this view closes,
// leaving it.
void Item10Manager::OnGetitem11() {
    Item11.Destroy();
    gameObject.Destroy();
}

engine::ClassInfo Item10Manager::Describe() {
    using namespace room;
    using C = Item10Manager;
    std::vector<SequenceButton<C>> buttons;
    for (int i = 0; i < 6; ++i)
        buttons.push_back({"Onclick_w" + std::to_string(i), "w" + std::to_string(i), nullptr});
    return RoomClass<C>("Item10Manager")
        .SavedPair(ROOM_FIELD(lid), ROOM_FIELD(Item11), IsSet(&Global::open_item10))
        .Sequence(ROOM_FIELD(box_answer), ROOM_FIELD(solution), buttons,
                  {.sets = &Global::open_item10, .opened = &C::OpenBox})
        .Op("OnGetitem11", &C::OnGetitem11,
            Does<C>{.when = IsSet(&Global::open_item10) && !Taken(kKey),
                    .effects = {PlaceItem(kKey), SpendItem(kBox)}})
        .Build();
}

} // namespace game
