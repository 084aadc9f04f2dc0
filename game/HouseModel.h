#pragma once
#include <string>
#include <vector>

#include "engine/data/Loader.h"
#include "game/core/Global.h"
#include "game/rooms/parts/Model.h"

namespace game {

/// The house's progress as one model, built from the class tables and the templates: where each
/// move can be made (a room, or an item's view, open wherever the item is carried), under what
/// guard, needing which item, with which effects. A doorway is a move too: its gate, the change
/// made on the way and the room it leads to.
struct HouseModel {
    struct Place {
        std::string name; // the room ("room1"), or the item view ("Item10")
        std::string file; // "GameScenes/room1.json"
        int view = -1;    // for an item view: the item whose view it is
    };
    struct Move {
        int place = -1;
        std::string cls, op;
        std::string where; // "FILE: object 'PATH'" of its button
        room::ModelMove::Kind kind = room::ModelMove::Kind::Handler;
        bool doorway = false;
        room::Cond guard{};           // a part's guard, or a doorway's gate
        bool Global::*mark = nullptr; // a doorway's flag set on the way while `markWhen` holds
        room::Cond markWhen{};
        int uses = -1;
        room::Effects effects{};
        bool cued = false;

        /// True when the move can be made on the record `g` (its item aside).
        bool Holds(const Global& g) const;
        /// The move applied to `g`.
        void Apply(Global& g) const;
        /// "room2: Room2_shelf1Manager.Clockbutton".
        std::string Label(const HouseModel& m) const;
    };
    /// A spot with a sparkle: the button it marks, when the sparkle shows (the button reachable
    /// and its handler's cue holding), and the moves made through it (its own, those of the
    /// buttons in the close-ups it opens, and for a doorway those of the room it leads to).
    struct Spot {
        int place = -1;
        std::string cls, op, where;
        room::Cond shown{}; // empty: always
        room::Cond reach{}; // when its button can be tapped (empty: always)
        std::vector<int> moves;
        /// The objects a tap on it shows ("room6/up_chair1": its own, the close-ups it opens),
        /// or for a doorway the room it leads to ("room2_shelf1/"): a clue shown there keeps it
        /// worth a tap while the clue's lock is shut.
        std::vector<std::string> shows;
    };
    std::vector<Place> places;
    std::vector<Move> moves;
    std::vector<Spot> spots;

    /// The place of a room or view by name, -1 for none.
    int PlaceOf(const std::string& name) const;
};

/// Builds the model over every template of the loader's root. Each move a class declares but no
/// button of its templates calls, and each flag that a guard reads but no move sets, is one
/// problem naming the class and the handler.
HouseModel BuildHouseModel(engine::DataLoader& loader, std::vector<std::string>& problems);

} // namespace game
