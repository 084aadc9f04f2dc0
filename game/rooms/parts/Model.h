#pragma once
#include <string>
#include <vector>

#include "game/rooms/parts/Cond.h"
#include "game/rooms/parts/Effects.h"

namespace game::room {

/// One move of a room class as the model of the house's progress reads it: a handler whose tap
/// changes the progress, the guard under which it does (besides being where its button is), the
/// item it needs selected, and the effects it performs, in order. Built by RoomClass from the
/// same declarations the game performs.
struct ModelMove {
    enum class Kind {
        Pickup,  // takes an item lying in the room
        Use,     // an item used on a spot (it must be carried and selected)
        Lock,    // a lock's solution entered (once open, its buttons are out of reach)
        Handler, // a room's own handler
        Taps,    // a tap counter tapped through
        Leave,   // a back handler of a room that leaves through its part
    };
    Kind kind;
    std::string op;
    /// When the move does its effects; an empty guard always holds.
    Cond guard{};
    /// The item that must be selected (carried), or -1.
    int uses = -1;
    Effects effects{};
    /// True when the move's spot sparkles while the guard holds (the part gives it a sparkle
    /// that follows the guard).
    bool cued = false;
};

/// What a room class says of when one of its objects is on screen, as the model reads it to
/// tell which buttons the player can reach: an object drawn over a button takes its taps while
/// it is shown, and a button inside a hidden object takes none.
struct ModelObject {
    enum class Kind {
        Shown,    // shown on creation exactly while `when` holds
        Panel,    // hidden on creation; `open` (a handler of the class) shows it while `when` holds
        Door,     // shown shut on creation; the player opens it while `when` holds (empty: always)
        DoorOpen, // a door's open side: hidden on creation, shown while the door can be opened
        Cue,      // handler `open`'s sparkle shows while `when` holds
    };
    Kind kind;
    std::string field;
    Cond when{};
    std::string open{};
};

/// Whether room classes record their moves. Only the asset checks and the solver read the model;
/// a build without them (the web's) leaves it out, code and all.
#ifdef TENROOMS_NO_PROGRESS_MODEL
inline constexpr bool kRecordsModel = false;
#else
inline constexpr bool kRecordsModel = true;
#endif

/// The moves of a room class, registered by RoomClass::Build; null for a class that is no room
/// (or declares none).
const std::vector<ModelMove>* ModelOf(const std::string& cls);
void RegisterModel(const std::string& cls, std::vector<ModelMove> moves,
                   std::vector<ModelObject> objects = {});
/// The objects of a room class the model knows the showing of; null for none.
const std::vector<ModelObject>* ObjectsOf(const std::string& cls);

/// Applies an effect to a record as the parts perform it, without a game: a flag set or cleared,
/// an item's status "got" or "used", the present room. Slots and saves are no part of it.
void ApplyEffect(Global& g, const Effect& e);

} // namespace game::room
