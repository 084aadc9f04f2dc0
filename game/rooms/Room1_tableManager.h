#pragma once
#include <cstddef>
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/ColorGridLock.h"

namespace game {

class Item;

/// The table box of room 1: a colour grid of six rows a to f, each showing one of six colours;
/// a tap steps a row w -> p -> r -> y -> b -> g -> w, and Ok with the right colours opens the lid
/// over item 0.
class Room1_tableManager : public engine::Controller {
  public:
    /// The closed and the open lid of the box.
    engine::ObjectRef closelid, openlid;
    /// The colour pictures of each row, in the order w, p, r, y, b, g.
    engine::ObjectRef aw, ap, ar, ay, ab, ag;
    engine::ObjectRef bw, bp, br, by, bb, bg;
    engine::ObjectRef cw, cp, cr, cy, cb, cg;
    engine::ObjectRef dw, dp, dr, dy, db, dg;
    engine::ObjectRef ew, ep, er, ey, eb, eg;
    engine::ObjectRef fw, fp, fr, fy, fb, fg;
    /// The colour letter each row shows now (set on every entry).
    std::string a_answer = "w", b_answer = "w", c_answer = "w", d_answer = "w", e_answer = "w",
                f_answer = "w";
    /// Pickup object of item 0, inside the box.
    engine::ObjectRef Item0;

    /// Rows a to f that open the box: the colours of the six train wagons of room 2's painting,
    /// as the sofa cushions of room 1 colour their shapes.
    static constexpr const char* kSolution = "bgrwyp";

    Room1_tableManager();
    void Start() override;

    /// A tap on the picture of `colour` in row `row` (0 = a): the row shows the next colour.
    void OnTapColour(std::size_t row, char colour);
    void Okbutton();
    void OnGetItem0();

    static engine::ClassInfo Describe();

  private:
    ColorGridLock lock;
    Item* item = nullptr;
};

} // namespace game
