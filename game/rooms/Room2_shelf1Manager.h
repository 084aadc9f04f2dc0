#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/SequenceLock.h"

namespace game {

class Item;
class Move;

/// The first shelf of room 2: two doors unlocked by item 0 (the clock behind the left one, the
/// cake box behind the right one), the clock close-up that sets `clock_ok`, and the cake box,
/// a sequence lock of nine symbols that releases item 2. Its two back buttons shut any open
/// door before they leave.
class Room2_shelf1Manager : public engine::Controller {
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
    /// Pickup object of item 2, shown when the cake box opens.
    engine::ObjectRef Item2;

    /// The six symbols that open the cake box, in order, as the cake on room 2's table shows
    /// them: sun, drop, star, bell, leaf, moon.
    static constexpr const char* kSolution = "deahfb";

    Room2_shelf1Manager();
    void Start() override;

    void Useitem0();
    void Onclick_closedoor_l();
    void Onclick_opendoor_l();
    void Onclick_closedoor_r();
    void Onclick_opendoor_r();
    void Gotoroom2();
    void Gotoroom2_shelf2();
    void Clockbutton();
    void Close_upclock();
    void Boxbutton();
    void Close_upcakebox();
    /// A press of a cake box symbol ("a" .. "i"); the final symbol's press tests the buffer.
    void OnSymbol(char letter);
    /// Takes item 2, or item 3 in place of both halves when item 1 is already found.
    void OnGetItem2();

    static engine::ClassInfo Describe();

  private:
    bool DoorsUnlocked() const;
    /// Leaves for `destination` when both doors are shut; otherwise shuts them and stays.
    void LeaveTo(const std::string& destination);

    SequenceLock cake;
    Item* item = nullptr;
    Move* move = nullptr;
};

} // namespace game
