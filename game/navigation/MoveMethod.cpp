#include "game/navigation/MoveMethod.h"

#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/navigation/Move.h"

namespace game {

namespace {

using C = ItemCatalogue;

// Every gate reads the shared Global; without one a gated arrow stays shut.
Global* G() {
    return Global::instance;
}

} // namespace

void MoveMethod::Start() {
    move = engine::GetController<Move>(world().Find("Move"));
    if (!move && world().services().log)
        world().services().log->Error("MoveMethod: this scene has no shown object \"Move\" with "
                                      "a Move controller; the arrows will not move");
}

void MoveMethod::Go(const std::string& room) {
    if (move) move->OnMove(room);
}

void MoveMethod::Gotoroom1() {
    Go("room1");
}

void MoveMethod::Gotoroom1_table() {
    if (G() && C::NotTaken(*G(), 0)) Go("room1_table");
}

void MoveMethod::Gotoroom2() {
    Go("room2");
}

void MoveMethod::Gotoroom2_shelf1() {
    if (G() && !G()->unbutton_ok) Go("room2_shelf1");
}

void MoveMethod::Gotoroom2_shelf2() {
    if (G() && !G()->unbutton_ok) Go("room2_shelf2");
}

void MoveMethod::Gotoroom3() {
    Go("room3");
}

void MoveMethod::Gotoroom3_un() {
    if (G() && C::NotTaken(*G(), 5)) Go("room3_un");
}

void MoveMethod::Gotoroom4() {
    Go("room4");
}

void MoveMethod::Gotoroom4_lamp() {
    if (G() && !G()->room4button_ok) Go("room4_lamp");
}

void MoveMethod::Gotoroom4_clock() {
    if (G() && C::Used(*G(), 0)) Go("room4_clock");
}

void MoveMethod::Gotoroom5_1() {
    Go("room5_1");
}

void MoveMethod::Gotoroom5_2() {
    Go("room5_2");
}

void MoveMethod::Gotoroom6() {
    Go("room6");
}

void MoveMethod::Gotoroom6_entrance() {
    Go("room6_entrance");
}

void MoveMethod::Gotoveranda1() {
    Go("veranda1");
}

void MoveMethod::Gotoveranda2() {
    // Reaching the second veranda view with the veranda door shut is a step of its own for the
    // hints; the flag is saved by the move.
    if (!move || !G()) return;
    if (!G()->veranda_open) G()->verandaclosedoor_ok = true;
    Go("veranda2");
}

void MoveMethod::Gotoveranda2_stonebox() {
    if (G() && C::NotTaken(*G(), 16)) Go("veranda2_stonebox");
}

void MoveMethod::Gotoroom7() {
    if (!move || !G() || !G()->push_lever) return;
    G()->room7_ok = true; // saved by the move
    Go("room7");
}

void MoveMethod::Gotoroom7_locker() {
    if (G() && C::NotTaken(*G(), 8)) Go("room7_locker");
}

void MoveMethod::Gotoroom7_ceiling() {
    if (G() && C::Used(*G(), 11)) Go("room7_ceiling");
}

void MoveMethod::Gotoroom8() {
    Go("room8");
}

void MoveMethod::Gotoroom9() {
    Go("room9");
}

void MoveMethod::Gotoroom9_pool() {
    // Open while either of its two pickups is still there.
    if (G() && (C::NotTaken(*G(), 14) || C::NotTaken(*G(), 15))) Go("room9_pool");
}

void MoveMethod::Gotoroom10() {
    Go("room10");
}

void MoveMethod::Gotopiyo2() {
    if (G() && !C::Used(*G(), 9)) Go("piyo2");
}

void MoveMethod::Gotoback_shelf() {
    if (G() && C::NotTaken(*G(), 9)) Go("back_shelf");
}

void MoveMethod::Gotoexit() {
    if (G() && C::AllSunItemsUsed(*G())) Go("exit");
}

engine::ClassInfo MoveMethod::Describe() {
    return engine::ClassBuilder<MoveMethod>("MoveMethod")
        .Op("Gotoroom1", &MoveMethod::Gotoroom1)
        .Op("Gotoroom1_table", &MoveMethod::Gotoroom1_table)
        .Op("Gotoroom2", &MoveMethod::Gotoroom2)
        .Op("Gotoroom2_shelf1", &MoveMethod::Gotoroom2_shelf1)
        .Op("Gotoroom2_shelf2", &MoveMethod::Gotoroom2_shelf2)
        .Op("Gotoroom3", &MoveMethod::Gotoroom3)
        .Op("Gotoroom3_un", &MoveMethod::Gotoroom3_un)
        .Op("Gotoroom4", &MoveMethod::Gotoroom4)
        .Op("Gotoroom4_lamp", &MoveMethod::Gotoroom4_lamp)
        .Op("Gotoroom4_clock", &MoveMethod::Gotoroom4_clock)
        .Op("Gotoroom5_1", &MoveMethod::Gotoroom5_1)
        .Op("Gotoroom5_2", &MoveMethod::Gotoroom5_2)
        .Op("Gotoroom6", &MoveMethod::Gotoroom6)
        .Op("Gotoroom6_entrance", &MoveMethod::Gotoroom6_entrance)
        .Op("Gotoveranda1", &MoveMethod::Gotoveranda1)
        .Op("Gotoveranda2", &MoveMethod::Gotoveranda2)
        .Op("Gotoveranda2_stonebox", &MoveMethod::Gotoveranda2_stonebox)
        .Op("Gotoroom7", &MoveMethod::Gotoroom7)
        .Op("Gotoroom7_locker", &MoveMethod::Gotoroom7_locker)
        .Op("Gotoroom7_ceiling", &MoveMethod::Gotoroom7_ceiling)
        .Op("Gotoroom8", &MoveMethod::Gotoroom8)
        .Op("Gotoroom9", &MoveMethod::Gotoroom9)
        .Op("Gotoroom9_pool", &MoveMethod::Gotoroom9_pool)
        .Op("Gotoroom10", &MoveMethod::Gotoroom10)
        .Op("Gotopiyo2", &MoveMethod::Gotopiyo2)
        .Op("Gotoback_shelf", &MoveMethod::Gotoback_shelf)
        .Op("Gotoexit", &MoveMethod::Gotoexit)
        .Build();
}

} // namespace game
