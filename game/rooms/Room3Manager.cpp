#include "game/rooms/Room3Manager.h"

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "game/rooms/RoomSupport.h"

namespace game {

void Room3Manager::Start() {
    b.SetShown(room::Used(3));
    room3_shelf.Hide();
    up_closedoor.Hide();
    upnum.Hide();
    if (room::Used(5)) {
        closedoor.Destroy();
        opendoor.Show();
    } else {
        closedoor.Show();
        opendoor.Hide();
    }
    item = engine::GetController<Item>(world().Find("Item"));
}

void Room3Manager::Shelfbutton() {
    room3_shelf.Show();
}

void Room3Manager::Close_shelf() {
    room3_shelf.Hide();
}

void Room3Manager::Useitem3() {
    if (!item || item->selected != 3) return;
    room::PlaySE(1);
    b.Show();
    item->OnUse(3);
}

void Room3Manager::Onclick_closedoor() {
    up_closedoor.Show();
}

void Room3Manager::close_upclosedoor() {
    up_closedoor.Hide();
}

void Room3Manager::Useitem5() {
    if (!item || item->selected != 5) return;
    room::PlaySE(0);
    up_closedoor.Destroy();
    closedoor.Destroy();
    opendoor.Show();
    item->OnUse(5);
}

void Room3Manager::Upnumbutton() {
    if (room::Flag(&Global::room6_open)) return;
    upnum.Show();
}

void Room3Manager::Close_upnum() {
    upnum.Hide();
}

engine::ClassInfo Room3Manager::Describe() {
    return engine::ClassBuilder<Room3Manager>("Room3Manager")
        .Field("room3_shelf", &Room3Manager::room3_shelf)
        .Field("b", &Room3Manager::b)
        .Field("closedoor", &Room3Manager::closedoor)
        .Field("opendoor", &Room3Manager::opendoor)
        .Field("up_closedoor", &Room3Manager::up_closedoor)
        .Field("upnum", &Room3Manager::upnum)
        .Op("Shelfbutton", &Room3Manager::Shelfbutton)
        .Op("Close_shelf", &Room3Manager::Close_shelf)
        .Op("Useitem3", &Room3Manager::Useitem3)
        .Op("Onclick_closedoor", &Room3Manager::Onclick_closedoor)
        .Op("close_upclosedoor", &Room3Manager::close_upclosedoor)
        .Op("Useitem5", &Room3Manager::Useitem5)
        .Op("Upnumbutton", &Room3Manager::Upnumbutton)
        .Op("Close_upnum", &Room3Manager::Close_upnum)
        .Build();
}

} // namespace game
