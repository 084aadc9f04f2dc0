#pragma once
#include <cstddef>
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/DialLock.h"

namespace game {

class Item;
class Move;

/// Room 4's clock: a cover that comes off at the third tap of one visit (once the clock of room 2
/// has been looked at), a lid over five dials of five positions, and item 4 behind the lid.
class Room4_clockManager : public engine::Controller {
  public:
    /// The clock's cover.
    engine::ObjectRef cover;
    /// The closed lid; a tap opens the dial close-up, or the lid once the dials are solved.
    engine::ObjectRef closelid;
    /// The open lid; a tap shuts it.
    engine::ObjectRef openlid;
    /// Close-up panel of the five dials and the Ok button.
    engine::ObjectRef up_button;
    /// Pickup object of item 4, behind the lid.
    engine::ObjectRef Item4;
    /// The 25 dial faces: row letter a..e, position 1..5.
    engine::ObjectRef a1, a2, a3, a4, a5;
    engine::ObjectRef b1, b2, b3, b4, b5;
    engine::ObjectRef c1, c2, c3, c4, c5;
    engine::ObjectRef d1, d2, d3, d4, d5;
    engine::ObjectRef e1, e2, e3, e4, e5;
    /// The face each dial shows, "a1" .. "e5".
    std::string a_answer = "a1", b_answer = "b1", c_answer = "c1", d_answer = "d1", e_answer = "e1";
    /// True while the lid is shown closed.
    bool lid_close = true;
    /// Taps on the cover counted during this visit (0 to 3).
    int Tap = 0;

    /// The position of each dial, a to e, that opens the lid (the lit lamp shows it).
    static constexpr const char* kSolution = "31452";

    Room4_clockManager();
    void Start() override;

    void Onclick_cover();
    /// A tap on the face of `position` of dial `row` (0 = a): the dial turns to the next position.
    void OnFaceTap(std::size_t row, char position);
    void Okbutton();
    void Onclick_closelid();
    void Close_upbutton();
    void Onclick_openlid();
    /// Back to room 4; an open lid is shut first and the player stays for that tap.
    void Gotoroom4();
    void OnGetItem4();

    static engine::ClassInfo Describe();

  private:
    void ShutLid();

    DialLock dials;
    Item* item = nullptr;
    Move* move = nullptr;
};

} // namespace game
