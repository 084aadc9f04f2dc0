#include "game/navigation/MoveMethod.h"

#include <algorithm>
#include <iterator>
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
    /// Whether the room is open now; null for a room that is always open.
    bool (*gate)(const Global&);
    /// A change of progress made just before the move (saved by the move); null for none.
    void (*before)(Global&) = nullptr;
    /// Whether anything is left to do behind an open doorway; its sparkle shows only then. Null
    /// for a doorway whose sparkle follows its gate alone.
    bool (*worth)(const Global&) = nullptr;
};

namespace {

using C = ItemCatalogue;

// Gates. A status is compared as a whole string: "" is still there, "used" is spent.
template <int Item> bool NotTaken(const Global& g) {
    return C::NotTaken(g, Item);
}
template <int Item> bool Used(const Global& g) {
    return C::Used(g, Item);
}
template <int Item> bool NotUsed(const Global& g) {
    return !C::Used(g, Item);
}
bool ShelvesOpen(const Global& g) {
    return !g.unbutton_ok; // the shelves close once the colour lock of room 3_un is solved
}
// The colour lock can be solved before the shelves are done with (by a guess, or with the clock
// cover tapped off without the lamp's clue), so each shelf stays open for what it still holds
// for the bar: the first until the medallion's half in its cake box is taken, the second while
// the screwdriver it spends is carried.
bool FirstShelfOpen(const Global& g) {
    return ShelvesOpen(g) || C::NotTaken(g, C::kHalfB);
}
bool SecondShelfOpen(const Global& g) {
    return ShelvesOpen(g) || C::Carried(g, 4);
}
// What is left behind two doorways that stay open after their rooms are done.
bool FirstShelfHasWork(const Global& g) {
    return !C::Used(g, 0) || !g.room4button_ok || !g.cakebutton_ok || C::NotTaken(g, C::kHalfB);
}
bool ClockHasWork(const Global& g) {
    return !g.room4cover_ok || !g.room4button_ok || C::NotTaken(g, 4);
}
bool LampOpen(const Global& g) {
    return !g.room4button_ok; // closes once the clock lock is solved
}
bool LeverPulled(const Global& g) {
    return g.push_lever;
}
bool PoolHasAPickup(const Global& g) {
    return C::NotTaken(g, 14) || C::NotTaken(g, 15);
}
bool CeilingHasWork(const Global& g) {
    return !g.open_ceiling;
}
bool SunItemsUsed(const Global& g) {
    return C::AllSunItemsUsed(g);
}

// Reaching the second veranda view with the veranda door shut is a step of its own for the
// hints; opening the door later never clears it.
void MarkClosedVerandaDoor(Global& g) {
    if (!g.veranda_open) g.verandaclosedoor_ok = true;
}
void MarkRoom7Visited(Global& g) {
    g.room7_ok = true;
}

using A = MoveMethod::Arrow;
constexpr A kArrows[] = {
    {"Gotoroom1", "room1", nullptr},
    {"Gotoroom1_table", "room1_table", NotTaken<0>},
    {"Gotoroom2", "room2", nullptr},
    {"Gotoroom2_shelf1", "room2_shelf1", FirstShelfOpen, nullptr, FirstShelfHasWork},
    {"Gotoroom2_shelf2", "room2_shelf2", SecondShelfOpen},
    {"Gotoroom3", "room3", nullptr},
    {"Gotoroom3_un", "room3_un", NotTaken<5>},
    {"Gotoroom4", "room4", nullptr},
    {"Gotoroom4_lamp", "room4_lamp", LampOpen},
    {"Gotoroom4_clock", "room4_clock", Used<0>, nullptr, ClockHasWork},
    {"Gotoroom5_1", "room5_1", nullptr},
    {"Gotoroom5_2", "room5_2", nullptr},
    {"Gotoroom6", "room6", nullptr},
    {"Gotoroom6_entrance", "room6_entrance", nullptr},
    {"Gotoveranda1", "veranda1", nullptr},
    {"Gotoveranda2", "veranda2", nullptr, MarkClosedVerandaDoor},
    {"Gotoveranda2_stonebox", "veranda2_stonebox", NotTaken<16>},
    {"Gotoroom7", "room7", LeverPulled, MarkRoom7Visited},
    {"Gotoroom7_locker", "room7_locker", NotTaken<8>},
    {"Gotoroom7_ceiling", "room7_ceiling", Used<11>, nullptr, CeilingHasWork},
    {"Gotoroom8", "room8", nullptr},
    {"Gotoroom9", "room9", nullptr},
    {"Gotoroom9_pool", "room9_pool", PoolHasAPickup},
    {"Gotoroom10", "room10", nullptr},
    {"Gotopiyo2", "piyo2", NotUsed<9>},
    {"Gotoback_shelf", "back_shelf", NotTaken<9>},
    {"Gotoexit", "exit", SunItemsUsed},
};

// The rows the two named member functions follow, found when compiling.
constexpr std::size_t RowOf(std::string_view handler) {
    std::size_t i = 0;
    while (i < std::size(kArrows) && handler != kArrows[i].handler)
        ++i;
    return i;
}
constexpr std::size_t kVeranda2 = RowOf("Gotoveranda2");
constexpr std::size_t kRoom7 = RowOf("Gotoroom7");
static_assert(kVeranda2 < std::size(kArrows) && kRoom7 < std::size(kArrows),
              "the navigation table lacks a row that a member function follows");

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
    if (arrow.gate || arrow.before) {
        // Gates and changes read the shared Global; without one such an arrow stays shut.
        Global* g = Global::instance;
        if (!g || (arrow.gate && !arrow.gate(*g))) {
            room::RefuseButtonsOf(gameObject, {arrow.handler}); // a shut doorway still answers
            return;
        }
        if (arrow.before) arrow.before(*g);
    }
    move->OnMove(arrow.room);
}

void MoveMethod::Gotoveranda2() {
    Follow(kArrows[kVeranda2]);
}

void MoveMethod::Gotoroom7() {
    Follow(kArrows[kRoom7]);
}

std::vector<MoveMethod::Doorway> MoveMethod::Doorways() {
    std::vector<Doorway> out;
    for (const Arrow& a : kArrows)
        out.push_back({a.handler, a.room, a.gate, a.before});
    return out;
}

engine::ClassInfo MoveMethod::Describe() {
    engine::ClassInfo info = engine::ClassBuilder<MoveMethod>("MoveMethod").Build();
    for (const Arrow& a : kArrows)
        info.ops.push_back({a.handler, engine::ArgKind::None,
                            [&a](engine::Controller& c, const engine::Arg&) {
                                static_cast<MoveMethod&>(c).Follow(a);
                            },
                            // A doorway's sparkle shows while its gate lets the player through
                            // and something is left to do behind it.
                            [&a](const engine::Controller&) {
                                const Global* g = Global::instance;
                                if (a.gate && !(g && a.gate(*g))) return false;
                                return !a.worth || (g && a.worth(*g));
                            }});
    for (const Arrow& a : kArrows)
        info.facts.push_back({engine::ProgressFact::Kind::Moves, a.handler, a.room});
    info.facts.push_back({engine::ProgressFact::Kind::Sets, kArrows[kVeranda2].handler,
                          Global::FlagName(&Global::verandaclosedoor_ok)});
    info.facts.push_back({engine::ProgressFact::Kind::Sets, kArrows[kRoom7].handler,
                          Global::FlagName(&Global::room7_ok)});
    return info;
}

} // namespace game
