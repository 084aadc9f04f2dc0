#include "game/rooms/Room4Manager.h"

#include "game/core/Global.h"
#include "game/rooms/RoomSupport.h"

namespace game {

void Room4Manager::Start() {
    if (room::Flag(&Global::room4lamp_on)) {
        lamp1.Destroy();
        lamp2.Show();
    } else {
        lamp1.Show();
        lamp2.Hide();
    }
    five_button.SetShown(room::Flag(&Global::room4cover_ok));
}

engine::ClassInfo Room4Manager::Describe() {
    return engine::ClassBuilder<Room4Manager>("Room4Manager")
        .Field("lamp1", &Room4Manager::lamp1)
        .Field("lamp2", &Room4Manager::lamp2)
        .Field("five_button", &Room4Manager::five_button)
        .Build();
}

} // namespace game
