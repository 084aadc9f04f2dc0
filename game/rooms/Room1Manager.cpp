#include "game/rooms/Room1Manager.h"

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/rooms/RoomSupport.h"

namespace game {

void Room1Manager::Start() {
    room1_sofa.Hide();
    if (room::Found(3))
        piyo.Destroy();
    else
        piyo.Show();
    if (room::Found(1)) Item1.Destroy();
    item = engine::GetController<Item>(world().Find("Item"));
}

void Room1Manager::Sofabutton() {
    // The sofa holds item 1 and half of the table box's clue; once both are done it stays shut.
    if (room::Flag(&Global::room1box_ok) && room::Found(1)) return;
    room1_sofa.Show();
}

void Room1Manager::Close_room1sofa() {
    room1_sofa.Hide();
}

void Room1Manager::OnGetItem1() {
    // With the other half already found, the pair becomes item 3.
    if (item && Global::instance)
        ItemCatalogue::TakeHalf(*item, *Global::instance, ItemCatalogue::kHalfA);
    Item1.Destroy();
}

engine::ClassInfo Room1Manager::Describe() {
    using C = Room1Manager;
    return engine::ClassBuilder<C>("Room1Manager")
        .Field("room1_sofa", &C::room1_sofa)
        .Field("piyo", &C::piyo)
        .Field("Item1", &C::Item1)
        .Op("Sofabutton", &C::Sofabutton)
        .Op("Close_room1sofa", &C::Close_room1sofa)
        .Op("OnGetItem1", &C::OnGetItem1)
        .Build();
}

} // namespace game
