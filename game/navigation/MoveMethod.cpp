#include "game/navigation/MoveMethod.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/navigation/Move.h"
#include "game/rooms/Feedback.h"

namespace game {

struct MoveMethod::Arrow {
    const char* handler;
    const char* room;
    /// Whether the room is open now; empty for a room that is always open.
    room::Cond gate;
    /// A flag set just before the move (saved by the move) while `markWhen` holds (empty:
    /// always); null for none.
    bool Global::*mark = nullptr;
    room::Cond markWhen{};
    /// Whether anything is left to do behind an open doorway; its sparkle shows only then.
    /// Empty for a doorway whose sparkle follows its gate alone.
    room::Cond worth{};
};

namespace {

using C = ItemCatalogue;
using room::IsSet;
using room::Spent;
using room::Taken;

room::Cond Carried(int item) {
    return Taken(item) && !Spent(item);
}

// The table, built once. Gates and marks are expressions, so the model of the house reads the
// same doorways the game follows.
const std::vector<MoveMethod::Arrow>& Arrows() {
    static const std::vector<MoveMethod::Arrow> arrows = [] {
        // The shelves close once the colour lock of room 3_un is solved. It can be solved
        // before the shelves are done with (by a guess, or with the clock cover tapped off
        // without the lamp's clue), so each shelf stays open for what it still holds for the
        // bar: the first until the medallion's half in its cake box is taken, the second while
        // the screwdriver it spends is carried.
        const room::Cond shelvesOpen = !IsSet(&Global::unbutton_ok);
        const room::Cond firstShelfOpen = shelvesOpen || !Taken(C::kHalfB);
        const room::Cond secondShelfOpen = shelvesOpen || Carried(4);
        // What is left behind two doorways that stay open after their rooms are done.
        const room::Cond firstShelfHasWork = !Spent(0) || !IsSet(&Global::room4button_ok) ||
                                             !IsSet(&Global::cakebutton_ok) || !Taken(C::kHalfB);
        // The clock: its plate while the little clock that lets it off is seen or can still be
        // (on the first shelf, before the dials are solved), then the dials under the lid and
        // the screwdriver behind them.
        const room::Cond clockHasWork =
            (!IsSet(&Global::room4cover_ok) &&
             (IsSet(&Global::clock_ok) || (firstShelfOpen && !IsSet(&Global::room4button_ok)))) ||
            (IsSet(&Global::room4cover_ok) && (!IsSet(&Global::room4button_ok) || !Taken(4)));
        room::Cond sunItemsUsed = Spent(C::kSunItems[0]);
        for (size_t i = 1; i < C::kSunItems.size(); ++i)
            sunItemsUsed = sunItemsUsed && Spent(C::kSunItems[i]);
        using A = MoveMethod::Arrow;
        return std::vector<A>{
            {"Gotoroom1", "room1", {}},
            {"Gotoroom1_table", "room1_table", !Taken(0)},
            {"Gotoroom2", "room2", {}},
            {"Gotoroom2_shelf1", "room2_shelf1", firstShelfOpen, nullptr, {}, firstShelfHasWork},
            {"Gotoroom2_shelf2", "room2_shelf2", secondShelfOpen},
            {"Gotoroom3", "room3", {}},
            {"Gotoroom3_un", "room3_un", !Taken(5)},
            {"Gotoroom4", "room4", {}},
            // The lamp closes once the clock lock is solved; nothing is left in it once it is on.
            {"Gotoroom4_lamp",
             "room4_lamp",
             !IsSet(&Global::room4button_ok),
             nullptr,
             {},
             !IsSet(&Global::room4lamp_on)},
            {"Gotoroom4_clock", "room4_clock", Spent(0), nullptr, {}, clockHasWork},
            {"Gotoroom5_1", "room5_1", {}},
            {"Gotoroom5_2", "room5_2", {}},
            {"Gotoroom6", "room6", {}},
            {"Gotoroom6_entrance", "room6_entrance", {}},
            {"Gotoveranda1", "veranda1", {}},
            // Reaching the second veranda view with the veranda door shut is a step of its own
            // for the hints; opening the door later never clears it.
            {"Gotoveranda2",
             "veranda2",
             {},
             &Global::verandaclosedoor_ok,
             !IsSet(&Global::veranda_open)},
            {"Gotoveranda2_stonebox", "veranda2_stonebox", !Taken(16)},
            {"Gotoroom7", "room7", IsSet(&Global::push_lever), &Global::room7_ok},
            {"Gotoroom7_locker", "room7_locker", !Taken(8)},
            {"Gotoroom7_ceiling",
             "room7_ceiling",
             Spent(11),
             nullptr,
             {},
             !IsSet(&Global::open_ceiling)},
            {"Gotoroom8", "room8", {}},
            {"Gotoroom9", "room9", {}},
            {"Gotoroom9_pool", "room9_pool", !Taken(14) || !Taken(15)},
            {"Gotoroom10", "room10", {}},
            {"Gotopiyo2", "piyo2", !Spent(9)},
            {"Gotoback_shelf", "back_shelf", !Taken(9)},
            {"Gotoexit", "exit", sunItemsUsed},
        };
    }();
    return arrows;
}

const MoveMethod::Arrow* ArrowNamed(std::string_view handler) {
    for (const MoveMethod::Arrow& a : Arrows())
        if (handler == a.handler) return &a;
    return nullptr;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// An arrow or a close button: drawn from the game's own controls, leading away or closing.
bool IsControl(const engine::SceneObject& o) {
    if (o.destroyed || !o.button || !o.image || !StartsWith(o.image->sprite, "ui/")) return false;
    const std::string& op = o.button->onClick.op;
    return StartsWith(op, "Goto") || StartsWith(op, "Close_") || StartsWith(op, "close_");
}

// A close-up panel: at least as large as the parent it lies over.
bool Covers(const engine::SceneObject& o, const engine::SceneObject& parent) {
    return parent.size.x > 0 && parent.size.y > 0 && o.size.x >= parent.size.x &&
           o.size.y >= parent.size.y;
}

} // namespace

void MoveMethod::RaiseControls(engine::World& world, const engine::ObjectRef& root) {
    engine::SceneObject* parent = world.Resolve(root);
    if (!parent) return;
    std::vector<engine::ObjectRef>& children = parent->children;
    auto covers = [&](const engine::ObjectRef& r) {
        const engine::SceneObject* o = world.Resolve(r);
        return o && Covers(*o, *parent);
    };
    auto art = [&](const engine::ObjectRef& r) {
        const engine::SceneObject* o = world.Resolve(r);
        return !(o && IsControl(*o));
    };
    // Each run of siblings between two close-ups: the controls go to its end.
    for (auto begin = children.begin(); begin != children.end();) {
        auto cut = std::find_if(begin, children.end(), covers);
        std::stable_partition(begin, cut, art);
        begin = cut == children.end() ? cut : cut + 1;
    }
    for (const engine::ObjectRef& c : std::vector<engine::ObjectRef>(children))
        RaiseControls(world, c);
}

void MoveMethod::Start() {
    RaiseControls(world(), gameObject);
    move = engine::GetController<Move>(world().Find("Move"));
    if (!move && world().services().log)
        world().services().log->Error("MoveMethod: this scene has no shown object \"Move\" with "
                                      "a Move controller; the arrows will not move");
}

void MoveMethod::Follow(const Arrow& arrow) {
    if (!move) return;
    if (arrow.gate.Given() || arrow.mark) {
        // Gates and marks read the shared Global; without one such an arrow stays shut.
        Global* g = Global::instance;
        if (!g || (arrow.gate.Given() && !arrow.gate.Holds(*g))) {
            room::RefuseButtonsOf(gameObject, {arrow.handler}); // a shut doorway still answers
            return;
        }
        if (arrow.mark && (!arrow.markWhen.Given() || arrow.markWhen.Holds(*g)))
            g->*arrow.mark = true;
    }
    move->OnMove(arrow.room);
}

void MoveMethod::Gotoveranda2() {
    if (const Arrow* a = ArrowNamed("Gotoveranda2")) Follow(*a);
}

void MoveMethod::Gotoroom7() {
    if (const Arrow* a = ArrowNamed("Gotoroom7")) Follow(*a);
}

std::vector<MoveMethod::Doorway> MoveMethod::Doorways() {
    std::vector<Doorway> out;
    for (const Arrow& a : Arrows())
        out.push_back({a.handler, a.room, a.gate, a.mark, a.markWhen, a.worth});
    return out;
}

engine::ClassInfo MoveMethod::Describe() {
    engine::ClassInfo info = engine::ClassBuilder<MoveMethod>("MoveMethod").Build();
    for (const Arrow& a : Arrows())
        info.ops.push_back({a.handler, engine::ArgKind::None,
                            [&a](engine::Controller& c, const engine::Arg&) {
                                static_cast<MoveMethod&>(c).Follow(a);
                            },
                            // A doorway's sparkle shows while its gate lets the player through
                            // and something is left to do behind it.
                            [&a](const engine::Controller&) {
                                const Global* g = Global::instance;
                                if (a.gate.Given() && !(g && a.gate.Holds(*g))) return false;
                                return !a.worth.Given() || (g && a.worth.Holds(*g));
                            }});
    for (const Arrow& a : Arrows()) {
        info.facts.push_back({engine::ProgressFact::Kind::Moves, a.handler, a.room});
        if (a.mark)
            info.facts.push_back(
                {engine::ProgressFact::Kind::Sets, a.handler, Global::FlagName(a.mark)});
    }
    return info;
}

} // namespace game
