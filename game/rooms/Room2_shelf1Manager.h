#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The first shelf of room 2: two doors unlocked by item 0 (the clock behind the left one, the
/// cake box behind the right one), the clock close-up that sets `clock_ok`, and the cake box,
/// a sequence lock of nine symbols that releases item 2. Its two back buttons shut any open
/// door before they leave.
class Room2_shelf1Manager : public room::RoomController {
  public:
    /// Close-up panels of the clock and of the cake box (which carries the nine symbol buttons).
    engine::ObjectRef up_clock, up_cakebox;
    /// The two door pairs: closed and open pictures.
    engine::ObjectRef closedoor_l, opendoor_l, closedoor_r, opendoor_r;
    /// The keyhole on which item 0 is used.
    engine::ObjectRef Usebutton;
    /// True while the left / right door is shut.
    bool ldoorclose = true;
    bool rdoorclose = true;
    /// The symbol letters pressed on the cake box so far, oldest first.
    std::string cake_answer;
    /// The symbol letters that open the cake box, authored with the template.
    std::string solution;
    /// Pickup object of item 2, shown when the cake box opens.
    engine::ObjectRef Item2;
    /// The cake box drawn open on the shelf, once its lock is solved.
    engine::ObjectRef cakebox_open;

    static engine::ClassInfo Describe();

  private:
    void Useitem0();
    void Clockbutton();
    void Close_upclock();
    void OpenCakeBox();
};

} // namespace game
