#pragma once
// The parts a room class is built from: fields by name, and the rules, pairs and buttons that
// configure each part. RoomClass.h builds the class table from them.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/Cond.h"
#include "game/rooms/parts/Effects.h"

namespace game {
class Item;
}

namespace game::room {

/// A public field of room class C: its member and the name it is authored under.
template <class C, class T> struct FieldRef {
    T C::*member = nullptr;
    const char* name = "";
};
template <class C, class T> FieldRef(T C::*, const char*) -> FieldRef<C, T>;
template <class C> using ObjectField = FieldRef<C, engine::ObjectRef>;
template <class C> using TextField = FieldRef<C, std::string>;
template <class C> using ObjectListField = FieldRef<C, std::vector<engine::ObjectRef>>;

/// FieldRef{&C::m, "m"} for a member of the class `C` named in scope (`using C = RoomNManager;`).
#define ROOM_FIELD(m)                                                                              \
    ::game::room::FieldRef {                                                                       \
        &C::m, #m                                                                                  \
    }

/// Sound effects of room handlers.
enum Sound : int { kSilent = -1, kSuccess = 0, kTap = 1 };

/// When a close-up panel opens, and when it is gone for good.
struct PanelRule {
    /// The open handler shows the panel only while this holds (always when not given).
    Cond offer{};
    /// On creation the panel is destroyed while this holds, hidden otherwise.
    Cond destroyWhen{};
    /// The spot's sparkle shows while this holds (the offer when not given): a panel that may
    /// still be looked at once nothing in it is left to do loses its sparkle.
    Cond cue{};
    /// Where the panel has no open handler of its own: the room's handler whose own steps show
    /// it, for the model of the house (what a tap on that handler's button leads to).
    const char* by = "";
};
/// A panel offered until `done` holds, and destroyed on creation from then on.
inline PanelRule Until(const Cond& done) {
    return {!done, done};
}
/// A panel offered only while `offer` holds.
inline PanelRule OfferWhile(Cond offer) {
    return {std::move(offer), {}};
}

/// One way a pickup's take may go: while `when` holds (always when not given), these effects.
struct TakeOutcome {
    Cond when{};
    Effects effects{};
};
/// How a pickup's take handler takes its item, where it is not a plain PlaceItem of it: the
/// first outcome whose condition holds is performed.
using TakeRule = std::vector<TakeOutcome>;
/// Takes one half of the pair that makes item 3: once the other half is taken, item 3 itself
/// (and both halves are spent).
TakeRule TakeHalf(int half);

struct PickupRule {
    /// On creation the pickup is shown exactly while this holds (left alone when not given).
    Cond reveal{};
    /// Replaces PlaceItem of the item number.
    TakeRule take{};
    /// For the model of the house: the pickup can be reached only while this holds, where it
    /// lies behind something the room's own steps open (a lid, a drawer, a painting).
    Cond within{};
};

/// A door, lid or cover as a closed and an open object, with the controller's boolean that
/// records it shut, where it has one. Declared once as a constant, so that a room's own code can
/// open and shut it the way the part does.
template <class C> struct DoorPair {
    ObjectField<C> closed, open;
    FieldRef<C, bool> shut{};

    void Open(C& c) const {
        (c.*closed.member).Hide();
        (c.*open.member).Show();
        if (shut.member) c.*shut.member = false;
    }
    void Shut(C& c) const {
        (c.*closed.member).Show();
        (c.*open.member).Hide();
        if (shut.member) c.*shut.member = true;
    }
    bool IsShut(const C& c) const { return !shut.member || c.*shut.member; }
};

/// A sequence lock's button: its handler, the token it appends and its visual step, if any.
template <class C> struct SequenceButton {
    std::string op;
    std::string token;
    void (C::*visual)() = nullptr;
};
/// One button per letter, "Onclick_a" appending "a", and so on.
template <class C> std::vector<SequenceButton<C>> LetterButtons(std::string_view letters) {
    std::vector<SequenceButton<C>> out;
    for (char l : letters)
        out.push_back({std::string("Onclick_") + l, std::string(1, l), nullptr});
    return out;
}

/// What opening a lock does: the progress flag it sets, the room's own steps, then what else it
/// changes of the progress. The lock sets the flag, runs the steps, performs the effects and then
/// saves the whole record once, so that no save holds the flag without what the opening spends.
template <class C> struct Opening {
    /// The progress flag of Global that the opening sets (required).
    bool Global::*sets = nullptr;
    /// The room's own opening steps, after sound effect 0 and the flag (none when not given).
    void (C::*opened)() = nullptr;
    /// Further changes of the progress, after the steps and before the save.
    Effects effects{};
};

template <class C> struct SequenceRule {
    /// Presses do anything at all only while this holds (always when not given).
    Cond pressWhile{};
    /// The progress flag the opening sets, the room's own steps and the further changes (as in
    /// Opening).
    bool Global::*sets = nullptr;
    void (C::*opened)() = nullptr;
    Effects effects{};
};

/// What a room's own handler does, for Op: while `when` holds (and, where `selected` names an
/// item, while that item is selected) it plays `sound`, runs the room's steps and then performs
/// `effects` in their order. The steps change only what the player sees and hears; the saved
/// progress changes through the effects alone.
template <class C> struct Does {
    /// The handler does anything only while this holds (always when not given).
    Cond when{};
    /// The room's own steps while `when` does not hold (sight and sound only; none when not
    /// given).
    void (C::*otherwise)() = nullptr;
    /// The handler does anything only while this item is selected (-1: no item). The item stays
    /// selected unless an effect spends it.
    int selected = -1;
    /// Played before the room's steps.
    Sound sound = kSilent;
    /// What it changes of the progress, after the room's steps, in this order.
    Effects effects{};
    /// The spot's sparkle shows while this holds (always when not given).
    Cond cue{};
    /// A flag of the controller the first run sets: later runs of the same visit do nothing.
    bool C::*once = nullptr;
};

/// What a use spot does besides spending its item, for UseSpot.
template <class C> struct UseRule {
    /// Effects before the item is spent (an item given in exchange takes a free slot while the
    /// spent one still holds its own).
    Effects first{};
    /// The room's own steps after the item is spent (sight and sound only).
    void (C::*then)() = nullptr;
};

/// Where a digit-wheel lock keeps its wheels: an array of the game state (kept while the app
/// runs, never saved) and the flag of the game state that, while set, makes the wheels ignore taps.
struct WheelStore {
    std::vector<int> Global::*wheels = nullptr;
    bool Global::*input = nullptr;
};

/// A digit-wheel lock's handlers: one that turns the wheel whose index its button passes, and
/// one that compares the faces with the solution.
struct WheelOps {
    std::string turn = "onLever_inputBtn";
    std::string enter = "onLever_enter";
};

/// The fields of a keypad: its display, its code, the position of the next digit and the
/// display's authored text (the template the digits fill).
template <class C> struct KeypadFields {
    ObjectField<C> display;
    TextField<C> answer;
    FieldRef<C, int> counter;
    TextField<C> blank;
};

/// A keypad's handlers: a digit key (passing its digit as one character), clear and enter.
struct KeypadOps {
    std::string key = "numBtn";
    std::string clear = "btnC";
    std::string enter = "btnE";
};

} // namespace game::room
