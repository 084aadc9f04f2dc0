#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/ColorGridLock.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 4's clock: a cover that comes off at the third tap of one visit (once the clock of room 2
/// has been looked at), a lid over five dials of five positions, and item 4 behind the lid.
class Room4_clockManager : public room::RoomController {
  public:
    /// The clock's cover.
    engine::ObjectRef cover;
    /// Child of the cover, hidden at first: a bubble showing the little clock in room 2's cabinet,
    /// shown from the first tap the cover refuses until the visit ends.
    engine::ObjectRef cover_hint;
    /// The closed lid; a tap opens the dial close-up, or the lid once the dials are solved.
    engine::ObjectRef closelid;
    /// Drawn over the closed lid once the dials are solved: the clasp open, the knobs at the code.
    engine::ObjectRef closelid_solved;
    /// The open lid; a tap shuts it.
    engine::ObjectRef openlid;
    /// Close-up panel of the five dials and the Ok button.
    engine::ObjectRef up_button;
    /// Pickup object of item 4, behind the lid.
    engine::ObjectRef Item4;
    /// The 25 dial faces "a1" .. "e5" and the dials' answers "a_answer" .. "e_answer" ("b3").
    ColorGridLock dials;
    /// The position of each dial, a to e, that opens the lid, authored with the template.
    std::string solution;
    /// True while the lid is shown closed.
    bool lid_close = true;
    /// Taps on the cover counted during this visit (0 to 3).
    int Tap = 0;

    static engine::ClassInfo Describe();

  private:
    void Onclick_cover();
    void RefuseCover();
    void Onclick_closelid();
    void OpenLid();
};

} // namespace game
