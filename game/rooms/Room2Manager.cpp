#include "game/rooms/Room2Manager.h"

#include "game/rooms/RoomSupport.h"

namespace game {

void Room2Manager::Start() {
    if (room::Flag(&Global::room1box_ok))
        up_picture.Destroy();
    else
        up_picture.Hide();
    if (room::Flag(&Global::cakebutton_ok))
        up_table.Destroy();
    else
        up_table.Hide();
}

void Room2Manager::Picturebutton() {
    if (room::Flag(&Global::room1box_ok)) return;
    up_picture.Show();
}

void Room2Manager::Close_uppicture() {
    up_picture.Hide();
}

void Room2Manager::Tablebutton() {
    if (room::Flag(&Global::cakebutton_ok)) return;
    up_table.Show();
}

void Room2Manager::Close_uptable() {
    up_table.Hide();
}

engine::ClassInfo Room2Manager::Describe() {
    using C = Room2Manager;
    return engine::ClassBuilder<C>("Room2Manager")
        .Field("up_picture", &C::up_picture)
        .Field("up_table", &C::up_table)
        .Op("Picturebutton", &C::Picturebutton)
        .Op("Close_uppicture", &C::Close_uppicture)
        .Op("Tablebutton", &C::Tablebutton)
        .Op("Close_uptable", &C::Close_uptable)
        .Build();
}

} // namespace game
