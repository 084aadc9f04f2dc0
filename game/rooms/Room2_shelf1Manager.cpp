#include "game/rooms/Room2_shelf1Manager.h"

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/navigation/Move.h"
#include "game/rooms/RoomSupport.h"

namespace game {

namespace {

constexpr const char* kSymbols = "abcdefghi";

} // namespace

Room2_shelf1Manager::Room2_shelf1Manager() : cake(SequenceLock::Letters(kSolution)) {}

void Room2_shelf1Manager::Start() {
    up_clock.Hide();
    up_cakebox.Hide();
    // The doors do not outlive a visit: they start shut even once item 0 has unlocked them.
    closedoor_l.Show();
    opendoor_l.Hide();
    closedoor_r.Show();
    opendoor_r.Hide();
    if (room::Used(0))
        Usebutton.Destroy();
    else
        Usebutton.Show();
    ldoorclose = true;
    rdoorclose = true;
    if (room::Flag(&Global::cakebutton_ok)) {
        Item2.Show();
        up_cakebox.Destroy();
    } else {
        Item2.Hide();
    }
    if (room::Found(2)) Item2.Destroy();
    item = engine::GetController<Item>(world().Find("Item"));
    move = engine::GetController<Move>(world().Find("Move"));
}

bool Room2_shelf1Manager::DoorsUnlocked() const {
    return room::Used(0);
}

void Room2_shelf1Manager::Useitem0() {
    if (!item || item->selected != 0) return;
    room::PlaySE(1);
    closedoor_r.Hide();
    opendoor_r.Show();
    item->OnUse(0);
    Usebutton.Destroy();
    rdoorclose = false;
}

void Room2_shelf1Manager::Onclick_closedoor_l() {
    if (!DoorsUnlocked()) return;
    room::PlaySE(1);
    closedoor_l.Hide();
    opendoor_l.Show();
    ldoorclose = false;
}

void Room2_shelf1Manager::Onclick_opendoor_l() {
    if (!DoorsUnlocked()) return;
    room::PlaySE(1);
    closedoor_l.Show();
    opendoor_l.Hide();
    ldoorclose = true;
}

void Room2_shelf1Manager::Onclick_closedoor_r() {
    if (!DoorsUnlocked()) return;
    room::PlaySE(1);
    closedoor_r.Hide();
    opendoor_r.Show();
    rdoorclose = false;
}

void Room2_shelf1Manager::Onclick_opendoor_r() {
    if (!DoorsUnlocked()) return;
    room::PlaySE(1);
    closedoor_r.Show();
    opendoor_r.Hide();
    rdoorclose = true;
}

void Room2_shelf1Manager::LeaveTo(const std::string& destination) {
    if (ldoorclose && rdoorclose) {
        if (move) move->OnMove(destination);
        return;
    }
    room::PlaySE(1);
    closedoor_l.Show();
    opendoor_l.Hide();
    ldoorclose = true;
    closedoor_r.Show();
    opendoor_r.Hide();
    rdoorclose = true;
}

void Room2_shelf1Manager::Gotoroom2() {
    LeaveTo("room2");
}

void Room2_shelf1Manager::Gotoroom2_shelf2() {
    LeaveTo("room2_shelf2");
}

void Room2_shelf1Manager::Clockbutton() {
    if (room::Flag(&Global::room4button_ok)) return;
    room::PlaySE(1);
    up_clock.Show();
    room::SetFlagAndSave(&Global::clock_ok);
}

void Room2_shelf1Manager::Close_upclock() {
    room::PlaySE(1);
    up_clock.Hide();
}

void Room2_shelf1Manager::Boxbutton() {
    up_cakebox.Show();
}

void Room2_shelf1Manager::Close_upcakebox() {
    up_cakebox.Hide();
}

void Room2_shelf1Manager::OnSymbol(char letter) {
    room::PlaySE(1);
    if (!cake.Press(cake_answer, std::string(1, letter))) return;
    room::PlaySE(0);
    room::SetFlagAndSave(&Global::cakebutton_ok);
    up_cakebox.Destroy();
    Item2.Show();
}

void Room2_shelf1Manager::OnGetItem2() {
    // With the other half already found, the pair becomes item 3. The pickup goes at the end
    // of the frame either way, so destroying it after the spends changes nothing on screen.
    if (item && Global::instance)
        ItemCatalogue::TakeHalf(*item, *Global::instance, ItemCatalogue::kHalfB);
    Item2.Destroy();
}

engine::ClassInfo Room2_shelf1Manager::Describe() {
    using C = Room2_shelf1Manager;
    engine::ClassBuilder<C> b("Room2_shelf1Manager");
    b.Field("up_clock", &C::up_clock).Field("up_cakebox", &C::up_cakebox);
    b.Field("closedoor_l", &C::closedoor_l).Field("opendoor_l", &C::opendoor_l);
    b.Field("closedoor_r", &C::closedoor_r).Field("opendoor_r", &C::opendoor_r);
    b.Field("Usebutton", &C::Usebutton);
    b.Field("ldoorclose", &C::ldoorclose).Field("rdoorclose", &C::rdoorclose);
    b.Field("cake_answer", &C::cake_answer);
    b.Field("Item2", &C::Item2);
    b.Op("Useitem0", &C::Useitem0);
    b.Op("Onclick_closedoor_l", &C::Onclick_closedoor_l);
    b.Op("Onclick_opendoor_l", &C::Onclick_opendoor_l);
    b.Op("Onclick_closedoor_r", &C::Onclick_closedoor_r);
    b.Op("Onclick_opendoor_r", &C::Onclick_opendoor_r);
    b.Op("Gotoroom2", &C::Gotoroom2).Op("Gotoroom2_shelf2", &C::Gotoroom2_shelf2);
    b.Op("Clockbutton", &C::Clockbutton).Op("Close_upclock", &C::Close_upclock);
    b.Op("Boxbutton", &C::Boxbutton).Op("Close_upcakebox", &C::Close_upcakebox);
    b.Op("OnGetItem2", &C::OnGetItem2);
    b.Solution([](const std::map<std::string, engine::FieldValue>&) {
        return std::optional<std::string>(kSolution);
    });
    engine::ClassInfo info = b.Build();
    // One press handler per symbol button: "Onclick_a" .. "Onclick_i".
    for (const char* p = kSymbols; *p; ++p) {
        char letter = *p;
        info.ops.push_back({std::string("Onclick_") + letter, engine::ArgKind::None,
                            [letter](engine::Controller& c, const engine::Arg&) {
                                static_cast<C&>(c).OnSymbol(letter);
                            }});
    }
    return info;
}

} // namespace game
