#pragma once
#include <cstddef>
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/ColorGridLock.h"

namespace game {

class Item;

/// The colour lock of room 3: five rows a to e, each showing one of six colours; a tap steps a
/// row w -> b -> g -> p -> r -> y -> w, and Ok with the right colours reveals item 5.
class Room3_unManager : public engine::Controller {
  public:
    /// The colour pictures of each row, in the order w, b, g, p, r, y.
    engine::ObjectRef a_w, a_b, a_g, a_p, a_r, a_y;
    engine::ObjectRef b_w, b_b, b_g, b_p, b_r, b_y;
    engine::ObjectRef c_w, c_b, c_g, c_p, c_r, c_y;
    engine::ObjectRef d_w, d_b, d_g, d_p, d_r, d_y;
    engine::ObjectRef e_w, e_b, e_g, e_p, e_r, e_y;
    /// The colour letter each row shows now.
    std::string ua_answer = "w", ub_answer = "w", uc_answer = "w", ud_answer = "w", ue_answer = "w";
    /// Pickup object of item 5; shown once the lock has opened.
    engine::ObjectRef Item5;

    /// The five colour letters, rows a to e, that open the lock (drawn in room 3's shelf).
    static constexpr const char* kSolution = "ygrbp";

    Room3_unManager();
    void Start() override;

    /// A tap on the picture of `colour` in row `row` (0 = a): the row shows the next colour.
    void OnTapColour(std::size_t row, char colour);
    void Okbutton();
    void OnGetitem5();

    static engine::ClassInfo Describe();

  private:
    ColorGridLock lock;
    Item* item = nullptr;
};

} // namespace game
