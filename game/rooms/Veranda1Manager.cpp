#include "game/rooms/Veranda1Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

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
        // As the room is created: the rain stops once the wall button is pushed; the lever's
        // post is an empty spot until item 7 is used, then fitted, then pulled, and the pulled
        // lever has drained the water from before the door to room 7.
        .ShownWhen(ROOM_FIELD(eaves3), IsSet(&Global::push_wallbutton))
        .ShownWhen(ROOM_FIELD(rain2), IsSet(&Global::push_wallbutton))
        .ShownUntil(ROOM_FIELD(rain), IsSet(&Global::push_wallbutton))
        .ShownUntil(ROOM_FIELD(rain_under), IsSet(&Global::push_wallbutton))
        .ShownUntil(ROOM_FIELD(lever_rain), IsSet(&Global::push_wallbutton))
        .ShownUntil(ROOM_FIELD(lever3), Spent(7))
        .ShownUntil(ROOM_FIELD(lever1), IsSet(&Global::push_lever))
        .ShownWhen(ROOM_FIELD(lever1), Spent(7) && !IsSet(&Global::push_lever))
        .ShownUntil(ROOM_FIELD(lever_r), IsSet(&Global::push_lever))
        .ShownWhen(ROOM_FIELD(lever_r), Spent(7) && !IsSet(&Global::push_lever))
        .ShownWhen(ROOM_FIELD(lever2), IsSet(&Global::push_lever))
        .ShownWhen(ROOM_FIELD(lever_l), IsSet(&Global::push_lever))
        .ShownUntil(ROOM_FIELD(water), IsSet(&Global::push_lever))
        .ShownWhen(ROOM_FIELD(room7button), IsSet(&Global::push_lever))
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
