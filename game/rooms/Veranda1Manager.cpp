#include "game/rooms/Veranda1Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Veranda1Manager::Restore() {
    if (room::Flag(&Global::push_wallbutton)) {
        eaves3.Show();
        rain2.Show();
        rain.Destroy();
        rain_under.Destroy();
        lever_rain.Destroy();
    } else {
        eaves3.Hide();
        rain.Show();
        rain_under.Show();
        lever_rain.Show();
    }
    // The lever: an empty spot until item 7 is used, then fitted, then pulled. While the spot is
    // empty the water and the door keep their authored state.
    if (!room::Used(7)) {
        lever3.Show();
        lever1.Hide();
        lever2.Hide();
        lever_r.Hide();
        lever_l.Hide();
    } else if (!room::Flag(&Global::push_lever)) {
        lever1.Show();
        lever_r.Show();
        water.Show();
        lever3.Destroy();
        lever2.Hide();
        lever_l.Hide();
        room7button.Hide();
    } else {
        lever2.Show();
        lever_l.Show();
        room7button.Show();
        lever3.Destroy();
        lever1.Destroy();
        lever_r.Destroy();
        water.Destroy();
    }
}

void Veranda1Manager::Useitem7() {
    lever_r.Show();
    lever1.Show();
    leverbox_fitted.Show();
    lever3.Destroy();
}

void Veranda1Manager::Onclick_lever_r() {
    lever_r.Destroy();
    lever1.Destroy();
    lever_l.Show();
    lever2.Show();
}

engine::ClassInfo Veranda1Manager::Describe() {
    using namespace room;
    using C = Veranda1Manager;
    return RoomClass<C>("Veranda1Manager")
        // The grate shows the sluice the lever works: spent once the lever is pulled.
        .Panel(ROOM_FIELD(up_under), "Underbutton", "Close_upunder",
               {.cue = !IsSet(&Global::push_lever)})
        // The post may be looked at once the lever is pulled, without its sparkle.
        .Panel(ROOM_FIELD(up_lever), "Leverbutton", "Close_uplever",
               {.cue = !IsSet(&Global::push_lever)})
        .Field(ROOM_FIELD(rain))
        .Field(ROOM_FIELD(rain_under))
        .Field(ROOM_FIELD(lever_rain))
        .Field(ROOM_FIELD(eaves3))
        .Field(ROOM_FIELD(rain2))
        .Field(ROOM_FIELD(lever3))
        .Field(ROOM_FIELD(lever1))
        .Field(ROOM_FIELD(lever_r))
        .Field(ROOM_FIELD(lever2))
        .Field(ROOM_FIELD(lever_l))
        .Field(ROOM_FIELD(water))
        .Field(ROOM_FIELD(room7button))
        .ShownWhen(ROOM_FIELD(leverbox_fitted), Spent(7) && !IsSet(&Global::push_lever))
        .ShownWhen(ROOM_FIELD(leverbox_pulled), IsSet(&Global::push_lever))
        .ShownWhen(ROOM_FIELD(under_drained), IsSet(&Global::push_lever))
        .UseSpot("Useitem7", 7, kTap, &C::Useitem7)
        // The pull is saved by the move to the water animation, which then returns here.
        .Op("Onclick_lever_r", &C::Onclick_lever_r,
            Does<C>{.when = Spent(7),
                    .sound = kSuccess,
                    .effects = {SetFlag(&Global::push_lever), GoTo("water_animation")},
                    .cue = Spent(7)})
        .Build();
}

} // namespace game
