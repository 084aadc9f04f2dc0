#include "game/rooms/Room2_shelf2Manager.h"

#include "engine/scene/World.h"
#include "game/inventory/Item.h"
#include "game/rooms/RoomSupport.h"

namespace game {

namespace {

bool Item4Used() {
    return room::Used(4);
}

} // namespace

void Room2_shelf2Manager::Start() {
    ldoor_close.Show();
    ldoor_open.Hide();
    rdoor_close.Show();
    rdoor_open.Hide();
    if (room::Flag(&Global::shelf2_open)) {
        nebutton.Destroy();
        up_ne.Destroy();
    } else {
        nebutton.Show();
        up_ne.Hide();
    }
    if (Item4Used())
        up_ne2.Destroy();
    else
        up_ne2.Hide();
    item = engine::GetController<Item>(world().Find("Item"));
}

void Room2_shelf2Manager::Nebutton() {
    if (Item4Used()) return;
    up_ne.Show();
}

void Room2_shelf2Manager::Close_upne() {
    up_ne.Hide();
}

void Room2_shelf2Manager::Useitem4() {
    if (!item || item->selected != 4) return;
    up_ne.Destroy();
    nebutton.Destroy();
    room::PlaySE(0);
    room::SetFlagAndSave(&Global::shelf2_open);
}

void Room2_shelf2Manager::Onclick_rdoorclose() {
    if (!room::Flag(&Global::shelf2_open)) return;
    room::PlaySE(1);
    rdoor_close.Hide();
    rdoor_open.Show();
}

void Room2_shelf2Manager::Onclick_rdooropen() {
    if (!room::Flag(&Global::shelf2_open)) return;
    room::PlaySE(1);
    rdoor_close.Show();
    rdoor_open.Hide();
}

void Room2_shelf2Manager::Cpbutton() {
    if (Item4Used()) return;
    up_ne2.Show();
}

void Room2_shelf2Manager::Close_upne2() {
    up_ne2.Hide();
}

void Room2_shelf2Manager::Useitem4_2() {
    if (!item || item->selected != 4) return;
    room::PlaySE(0);
    ne2.Destroy();
    item->OnUse(4);
}

void Room2_shelf2Manager::Onclick_ldoorclose() {
    if (!Item4Used()) return;
    room::PlaySE(1);
    ldoor_close.Hide();
    ldoor_open.Show();
}

void Room2_shelf2Manager::Onclick_ldooropen() {
    if (!Item4Used()) return;
    room::PlaySE(1);
    ldoor_close.Show();
    ldoor_open.Hide();
}

engine::ClassInfo Room2_shelf2Manager::Describe() {
    using C = Room2_shelf2Manager;
    return engine::ClassBuilder<C>("Room2_shelf2Manager")
        .Field("ldoor_close", &C::ldoor_close)
        .Field("ldoor_open", &C::ldoor_open)
        .Field("rdoor_close", &C::rdoor_close)
        .Field("rdoor_open", &C::rdoor_open)
        .Field("nebutton", &C::nebutton)
        .Field("ne2", &C::ne2)
        .Field("up_ne", &C::up_ne)
        .Field("up_ne2", &C::up_ne2)
        .Op("Nebutton", &C::Nebutton)
        .Op("Close_upne", &C::Close_upne)
        .Op("Useitem4", &C::Useitem4)
        .Op("Onclick_rdoorclose", &C::Onclick_rdoorclose)
        .Op("Onclick_rdooropen", &C::Onclick_rdooropen)
        .Op("Cpbutton", &C::Cpbutton)
        .Op("Close_upne2", &C::Close_upne2)
        .Op("Useitem4_2", &C::Useitem4_2)
        .Op("Onclick_ldoorclose", &C::Onclick_ldoorclose)
        .Op("Onclick_ldooropen", &C::Onclick_ldooropen)
        .Build();
}

} // namespace game
