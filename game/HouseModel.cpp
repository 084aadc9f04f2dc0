/*
 * Folds the templates and class tables into one list of places, moves and sparkle spots, and
 * reports where the two disagree. BuildHouseModel goes file by file: it records the place, gathers
 * the handlers its bindings call with the condition for reaching them, turns those that change
 * progress into moves, then lets AddSpots tie sparkles to these moves. Places, moves and spots
 * refer to one another by index, so the lists may only grow while the model is built. Doorway
 * sparkles and the checks on handlers and flags need the whole house, so they wait until the last
 * file is read.
 */
#include "game/HouseModel.h"

#include <map>
#include <set>

#include "engine/scene/World.h"
#include "game/HouseSight.h"
#include "game/navigation/MoveMethod.h"
#include "game/screens/Places.h"

namespace game {

namespace {

using Kind = room::ModelMove::Kind;

// The place a packaged file is: a room template or an item view; nothing for the other files.
bool PlaceOfFile(const std::string& file, HouseModel::Place& place) {
    // Gives the part of the path between `dir` and ".json", or an empty string when the file
    // doesn't match. "GameScenes/room1.json" has 21 characters; less 11 for the folder and 5 for
    // the ending, 5 remain: "room1". Asking for 6 characters beyond the folder means at least one
    // is left for the name, so empty can stand for "no match".
    auto stem = [&](const std::string& dir) {
        if (file.rfind(dir, 0) != 0 || file.size() < dir.size() + 6 ||
            file.compare(file.size() - 5, 5, ".json") != 0)
            return std::string();
        return file.substr(dir.size(), file.size() - dir.size() - 5);
    };
    if (std::string room = stem("GameScenes/"); !room.empty()) {
        place = {room, file, -1};
        return true;
    }
    if (std::string view = stem("about/"); view.rfind("Item", 0) == 0 && view.size() > 4) {
        const std::string digits = view.substr(4);
        // "Item10" gives the digits "10" and the view number 10, while "Item10b" is no place at
        // all. The check comes before std::stoi, which would stop quietly at the first letter and
        // take "10b" for 10.
        if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
        place = {view, file, std::stoi(digits)};
        return true;
    }
    return false;
}

// Gathers the names of the flags a condition looks at, whatever it asks of them: `!a && b` yields
// both a and b. Kinds other than flag tests and the three connectives add nothing, nor does a flag
// without a name.
void FlagsRead(const room::Cond& c, std::set<std::string>& out) {
    if (!c.Given()) return;
    switch (c.kind()) {
    case room::Cond::Kind::IsSet:
        if (const char* name = Global::FlagName(c.flag())) out.insert(name);
        break;
    case room::Cond::Kind::Not:
        FlagsRead(c.a(), out);
        break;
    case room::Cond::Kind::And:
    case room::Cond::Kind::Or:
        FlagsRead(c.a(), out);
        FlagsRead(c.b(), out);
        break;
    default:
        break;
    }
}

// Both conditions; an empty one always holds.
room::Cond And(const room::Cond& a, const room::Cond& b) {
    // With both empty this returns `b`, itself empty, so "always" stays an empty condition instead
    // of becoming an expression over nothing.
    if (!a.Given()) return b;
    if (!b.Given()) return a;
    return a && b;
}

} // namespace

bool HouseModel::Move::Holds(const Global& g) const {
    return !guard.Given() || guard.Holds(g);
}

void HouseModel::Move::Apply(Global& g) const {
    // The mark comes before the effects, so `markWhen` is judged on the record as it was before
    // this move changed it.
    if (mark && (!markWhen.Given() || markWhen.Holds(g))) g.*mark = true;
    for (const room::Effect& e : effects)
        room::ApplyEffect(g, e);
}

std::string HouseModel::Move::Label(const HouseModel& m) const {
    return m.places[place].name + ": " + cls + "." + op;
}

int HouseModel::PlaceOf(const std::string& name) const {
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// The class and handler a binding of the template calls; null class for none.
std::pair<const engine::ClassInfo*, std::string> Called(const engine::Prefab& prefab,
                                                        const engine::BindingDef& b) {
    // A binding with no target, or with a controller index past the end of its node's list, calls
    // nothing. The class returned at the end may be null as well, so callers test it before use.
    if (b.node < 0 || b.controller < 0) return {nullptr, ""};
    const auto& owner = prefab.nodes[b.node];
    if (static_cast<size_t>(b.controller) >= owner.controllers.size()) return {nullptr, ""};
    return {owner.controllers[b.controller].cls, b.op};
}

// The node a field of a class names in the template, -1 for none.
int FieldNode(const engine::Prefab& prefab, const engine::ClassInfo* cls,
              const std::string& field) {
    // The first controller of the class that has the field filled decides, in node order, and only
    // the first node of the field counts. A field without nodes is passed over and the search goes
    // on.
    for (const engine::PrefabNode& n : prefab.nodes)
        for (const engine::ControllerDef& c : n.controllers)
            if (c.cls == cls)
                for (const engine::FieldDef& f : c.fields)
                    if (f.info && f.info->name == field && !f.nodes.empty()) return f.nodes[0];
    return -1;
}

// The handlers a tap on a button leads to: its own, and those of the buttons in the close-ups
// it opens (and in theirs).
void Through(const engine::Prefab& prefab, const engine::ClassInfo* cls, const std::string& op,
             std::set<std::pair<const engine::ClassInfo*, std::string>>& out,
             std::vector<std::string>& shows) {
    // `out` is both the result and the record of handlers already followed. A close-up whose
    // button leads back to an earlier handler ends here instead of recursing forever.
    if (!cls || !out.insert({cls, op}).second) return;
    const auto* objects = room::ObjectsOf(cls->name);
    if (!objects) return;
    for (const room::ModelObject& o : *objects) {
        if (o.kind != room::ModelObject::Kind::Panel || o.open != op) continue;
        const int panel = FieldNode(prefab, cls, o.field);
        if (panel >= 0) shows.push_back(prefab.nodes[panel].path);
        // A parent stands before its children in the node list, so the search can start just after
        // the panel. With no panel found (-1) the loop doesn't run.
        for (size_t k = panel + 1; panel >= 0 && k < prefab.nodes.size(); ++k) {
            bool inside = false;
            // Climbs the parents of node k until it meets the panel or passes the root; depth
            // doesn't matter, so buttons nested deep in the close-up count too.
            for (int a = prefab.nodes[k].parent; a >= 0 && !inside; a = prefab.nodes[a].parent)
                inside = a == panel;
            if (!inside) continue;
            if (prefab.nodes[k].button) {
                const auto [c, o2] = Called(prefab, *prefab.nodes[k].button);
                Through(prefab, c, o2, out, shows);
            }
        }
    }
}

// The spots of a template with a sparkle; a doorway's leads to a room, resolved once every
// room is read (`leadsTo`).
void AddSpots(HouseModel& m, int place, const engine::Prefab& prefab, TemplateSight& sight,
              const std::map<std::string, MoveMethod::Doorway>& doorways,
              std::vector<std::pair<size_t, std::string>>& leadsTo) {
    const auto& nodes = prefab.nodes;
    // Buttons that already have a spot: two sparkles under one button make a single spot.
    std::set<int> done;
    for (size_t k = 0; k < nodes.size(); ++k) {
        if (nodes[k].tag != engine::World::kCueTag) continue;
        int b = static_cast<int>(k);
        // The sparkle belongs to the nearest button at or above it. A slider met first ends the
        // climb as well, and the test below then drops the sparkle, so it is never credited to a
        // button further up.
        while (b >= 0 && !nodes[b].button && !nodes[b].slider)
            b = nodes[b].parent;
        if (b < 0 || !nodes[b].button || !done.insert(b).second) continue;
        const auto [cls, op] = Called(prefab, *nodes[b].button);
        if (!cls) continue;
        TemplateSight::When cue = TemplateSight::When::Yes();
        const auto door = doorways.find(op);
        const bool doorway = cls->name == "MoveMethod" && door != doorways.end();
        if (doorway) {
            // The sparkle of a doorway needs both its gate and its worth. With only the gate
            // holding, the door can still be tapped but shows no sparkle.
            if (door->second.gate.Given()) cue = TemplateSight::When::Of(door->second.gate);
            if (door->second.worth.Given())
                cue = cue && TemplateSight::When::Of(door->second.worth);
        } else {
            bool said = false;
            if (const auto* objects = room::ObjectsOf(cls->name))
                for (const room::ModelObject& o : *objects)
                    if (o.kind == room::ModelObject::Kind::Cue && o.open == op) {
                        cue = TemplateSight::When::Of(o.when);
                        said = true;
                    }
            // A cue of the class's own code, which the model cannot read: left unchecked.
            const engine::OpInfo* info = cls->FindOp(op);
            // With neither a cue entry nor an `available` of its own, the handler's cue stays
            // "always", and the sparkle then depends on reach alone.
            if (!said && info && info->available) continue;
        }
        // A doorway's button takes the player through only while its gate holds.
        TemplateSight::When reach = sight.Reach(b);
        if (doorway && door->second.gate.Given())
            reach = reach && TemplateSight::When::Of(door->second.gate);
        const TemplateSight::When shown = reach && cue;
        if (shown.never) continue;
        HouseModel::Spot spot{
            place,      cls->name,  op, prefab.file + ": object '" + nodes[b].path + "'",
            shown.cond, reach.cond, {}, {}};
        // Shared by the spot's own handler and those of the buttons it covers, so a handler met by
        // both ways is followed once.
        std::set<std::pair<const engine::ClassInfo*, std::string>> through;
        spot.shows.push_back(nodes[b].path);
        Through(prefab, cls, op, through, spot.shows);
        // A lid or door leads to what it covers.
        for (int k : sight.Under(b)) {
            // Under returns only nodes that have a button, so this dereference needs no check.
            const auto [c, o] = Called(prefab, *nodes[k].button);
            Through(prefab, c, o, through, spot.shows);
        }
        // Relies on the moves of this place being in the model already. Doorway moves are left
        // out: a doorway's spot gets the moves of the room behind it once all files are read.
        for (size_t i = 0; i < m.moves.size(); ++i) {
            const HouseModel::Move& mv = m.moves[i];
            if (mv.place != place || mv.doorway) continue;
            for (const auto& [c, o] : through)
                if (c->name == mv.cls && o == mv.op) spot.moves.push_back(static_cast<int>(i));
        }
        if (doorway) {
            // The size before the push below is the index this spot is about to get. The room is
            // kept by name because its file may come later in the listing and have no place index
            // yet.
            leadsTo.push_back({m.spots.size(), door->second.room});
            spot.shows = {std::string(door->second.room) + "/"};
        }
        m.spots.push_back(std::move(spot));
    }
}

} // namespace

HouseModel BuildHouseModel(engine::DataLoader& loader, std::vector<std::string>& problems) {
    HouseModel m;
    std::map<std::string, MoveMethod::Doorway> doorways;
    for (const MoveMethod::Doorway& d : MoveMethod::Doorways())
        doorways[d.handler] = d;
    std::set<std::pair<std::string, std::string>> declared, called; // (class, op)
    // emplace keeps the first object seen for a class, so a problem about the class points at one
    // steady location.
    std::map<std::string, std::string> firstUse;                    // class -> where
    std::set<std::string> read;
    std::set<std::string> set;
    std::vector<std::pair<size_t, std::string>> leadsTo; // (spot, room) of doorways' sparkles
    for (const std::string& file : loader.ListFiles()) {
        HouseModel::Place place;
        if (!PlaceOfFile(file, place)) continue;
        std::shared_ptr<const engine::Prefab> prefab = loader.LoadAnyFile(file);
        if (!prefab) continue;
        // Taken before the push, so it is the index of the place about to be added; the moves and
        // spots of this file carry it.
        const int p = static_cast<int>(m.places.size());
        m.places.push_back(place);
        // Every room belongs to a place the strip under the bar names (the ending is no room).
        if (place.view < 0 && place.name != "ending" && !Places::Of(place.name))
            problems.push_back(file + ": room '" + place.name +
                               "' has no place name (game/screens/Places.cpp)");
        for (const engine::PrefabNode& node : prefab->nodes)
            for (const engine::ControllerDef& c : node.controllers) {
                if (!c.cls) continue;
                firstUse.emplace(c.cls->name, file + ": object '" + node.path + "'");
                // Flags count as set by the mere presence of a class in a template, whether or not
                // a button can reach the handler that sets them.
                for (const engine::ProgressFact& f : c.cls->facts)
                    if (f.kind == engine::ProgressFact::Kind::Sets) set.insert(f.name);
                if (const auto* moves = room::ModelOf(c.cls->name))
                    for (const room::ModelMove& mv : *moves) {
                        declared.insert({c.cls->name, mv.op});
                        FlagsRead(mv.guard, read);
                    }
            }
        // Every handler a button, slider or animation event of the file calls, and when the
        // player can reach one of its buttons (an animation's event fires whenever it runs).
        TemplateSight sight(*prefab);
        std::map<std::pair<const engine::ClassInfo*, std::string>, TemplateSight::When> reach;
        std::map<std::pair<const engine::ClassInfo*, std::string>, std::string> whereOf;
        // Handlers in the order they were first met. The maps above sort by class pointer, which
        // can differ from run to run; walking this list keeps the order of moves and problems tied
        // to the template.
        std::vector<std::pair<const engine::ClassInfo*, std::string>> order;
        auto call = [&](const engine::BindingDef& b, int node, bool button) {
            if (b.node < 0 || b.controller < 0) return;
            const auto& owner = prefab->nodes[b.node];
            if (static_cast<size_t>(b.controller) >= owner.controllers.size()) return;
            const engine::ClassInfo* cls = owner.controllers[b.controller].cls;
            if (!cls) return;
            const auto key = std::make_pair(cls, b.op);
            const TemplateSight::When w = button ? sight.Reach(node) : TemplateSight::When::Yes();
            // One handler may have several buttons, and any of them will do: reachable while a by
            // one and while b by another gives `a || b`, and one that is always reachable makes
            // the whole "always". The location stays that of the first caller.
            auto [it, fresh] = reach.emplace(key, w);
            if (fresh) {
                order.push_back(key);
                whereOf[key] = file + ": object '" + prefab->nodes[node].path + "'";
            } else {
                it->second = it->second || w;
            }
        };
        for (size_t i = 0; i < prefab->nodes.size(); ++i) {
            const engine::PrefabNode& node = prefab->nodes[i];
            const int n = static_cast<int>(i);
            if (node.button && node.button->controller >= 0) call(*node.button, n, true);
            if (node.slider && node.slider->handler) call(*node.slider->handler, n, true);
            if (node.animation)
                for (const auto& [t, b] : node.animation->events)
                    call(b, n, false);
        }
        for (const auto& key : order) {
            const auto& [cls, op] = key;
            // Noted before the reach is tested, so a handler whose buttons can't be tapped gets
            // the problem below and not also the one about no button calling it.
            called.insert({cls->name, op});
            const std::string& where = whereOf[key];
            const TemplateSight::When& w = reach[key];
            // Whether the handler changes progress, as a doorway or as a declared move. Others may
            // be out of reach without being reported.
            bool moves = cls->name == "MoveMethod" && doorways.count(op);
            if (const auto* declaredMoves = room::ModelOf(cls->name))
                for (const room::ModelMove& rm : *declaredMoves)
                    moves = moves || rm.op == op;
            if (w.never && moves) {
                problems.push_back(where + ": " + cls->name + "." + op +
                                   ": no button of it can ever be tapped (each lies under an "
                                   "object shown over it, or inside one never shown)");
                continue;
            }
            if (w.never) continue;
            if (auto d = doorways.find(op); cls->name == "MoveMethod" && d != doorways.end()) {
                HouseModel::Move mv;
                mv.place = p;
                mv.cls = cls->name;
                mv.op = op;
                mv.where = where;
                mv.doorway = true;
                // The gate alone isn't enough: the move also needs its button within reach, so
                // whatever hides or covers the button becomes part of the guard.
                mv.guard = And(d->second.gate, w.cond);
                mv.mark = d->second.mark;
                mv.markWhen = d->second.markWhen;
                mv.effects = {room::GoTo(d->second.room)};
                // Read before the move is handed over to the list, since std::move may leave its
                // guard empty.
                FlagsRead(mv.guard, read);
                m.moves.push_back(std::move(mv));
                continue;
            }
            if (const auto* moves = room::ModelOf(cls->name))
                for (const room::ModelMove& rm : *moves)
                    if (rm.op == op) {
                        // A handler declared with several moves gives one entry for each, all
                        // under the same reach condition. The values follow the member order of
                        // Move, so a member added or moved there must be matched here.
                        m.moves.push_back({p,
                                           cls->name,
                                           rm.op,
                                           where,
                                           rm.kind,
                                           false,
                                           And(rm.guard, w.cond),
                                           nullptr,
                                           {},
                                           rm.uses,
                                           rm.effects,
                                           rm.cued});
                        // Reads the combined guard, so flags that only decide whether the button
                        // can be reached are checked for a setter too.
                        FlagsRead(m.moves.back().guard, read);
                    }
        }
        // Must follow the loop above, because spots look up this file's moves by index.
        AddSpots(m, p, *prefab, sight, doorways, leadsTo);
    }
    // A doorway's sparkle marks what is left to do in the room behind it.
    for (const auto& [spot, room] : leadsTo) {
        // A room with no place gives -1, which no move carries, so its doorway's spot simply gets
        // no moves.
        const int behind = m.PlaceOf(room);
        // Goes one room deep: doorways inside that room are skipped, so what lies beyond them
        // doesn't count towards this sparkle.
        for (size_t i = 0; i < m.moves.size(); ++i)
            if (m.moves[i].place == behind && !m.moves[i].doorway)
                m.spots[spot].moves.push_back(static_cast<int>(i));
    }
    // Checked over the whole house: a handler declared by a class used in several files is
    // satisfied by a button in any one of them.
    for (const auto& [cls, op] : declared)
        if (!called.count({cls, op}))
            problems.push_back(firstUse[cls] + ": " + cls + " handler '" + op +
                               "' changes the progress, but no button of the class's files "
                               "calls it");
    for (const std::string& name : read)
        if (!set.count(name))
            problems.push_back("the progress flag '" + name +
                               "' is read by a guard, but no move of the house's files sets it");
    return m;
}

} // namespace game
