#include "game/rooms/Room4_clockManager.h"

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "game/navigation/Move.h"
#include "game/rooms/RoomSupport.h"

namespace game {

namespace {

constexpr const char* kRows = "abcde";

} // namespace

Room4_clockManager::Room4_clockManager()
    : dials(kRows, {{{&a1, &a2, &a3, &a4, &a5}, &a_answer},
                    {{&b1, &b2, &b3, &b4, &b5}, &b_answer},
                    {{&c1, &c2, &c3, &c4, &c5}, &c_answer},
                    {{&d1, &d2, &d3, &d4, &d5}, &d_answer},
                    {{&e1, &e2, &e3, &e4, &e5}, &e_answer}}) {}

void Room4_clockManager::Start() {
    // The lid always starts shut, also once the dials are solved.
    closelid.Show();
    openlid.Hide();
    Tap = 0;
    lid_close = true;
    if (room::Flag(&Global::room4button_ok))
        up_button.Destroy();
    else
        up_button.Hide();
    if (room::Flag(&Global::room4cover_ok))
        cover.Destroy();
    else
        cover.Show();
    dials.ShowStartAll();
    dials.ResetAnswers();
    if (room::Found(4)) Item4.Destroy();
    item = engine::GetController<Item>(world().Find("Item"));
    move = engine::GetController<Move>(world().Find("Move"));
}

void Room4_clockManager::Onclick_cover() {
    if (!room::Flag(&Global::clock_ok)) return;
    switch (Tap) {
    case 0:
    case 1:
        ++Tap;
        break;
    case 2:
        room::PlaySE(0);
        Tap = 3;
        cover.Destroy();
        room::SetFlagAndSave(&Global::room4cover_ok);
        break;
    default:
        break;
    }
}

void Room4_clockManager::OnFaceTap(std::size_t row, char position) {
    room::PlaySE(1);
    dials.Advance(row, position);
}

void Room4_clockManager::Okbutton() {
    if (!dials.Matches(kSolution)) return;
    room::PlaySE(0);
    up_button.Destroy();
    closelid.Hide();
    openlid.Show();
    lid_close = false;
    room::SetFlagAndSave(&Global::room4button_ok);
}

void Room4_clockManager::Onclick_closelid() {
    if (!room::Flag(&Global::room4button_ok)) {
        up_button.Show();
        return;
    }
    room::PlaySE(1);
    closelid.Hide();
    openlid.Show();
    lid_close = false;
}

void Room4_clockManager::Close_upbutton() {
    up_button.Hide();
}

void Room4_clockManager::Onclick_openlid() {
    if (!room::Flag(&Global::room4button_ok)) return;
    room::PlaySE(1);
    ShutLid();
}

void Room4_clockManager::Gotoroom4() {
    if (lid_close) {
        if (move) move->OnMove("room4");
        return;
    }
    room::PlaySE(1);
    ShutLid();
}

void Room4_clockManager::OnGetItem4() {
    if (item) item->OnGet(4);
    Item4.Destroy();
}

void Room4_clockManager::ShutLid() {
    closelid.Show();
    openlid.Hide();
    lid_close = true;
}

engine::ClassInfo Room4_clockManager::Describe() {
    using C = Room4_clockManager;
    engine::ClassBuilder<C> b("Room4_clockManager");
    b.Field("cover", &C::cover).Field("closelid", &C::closelid).Field("openlid", &C::openlid);
    b.Field("up_button", &C::up_button).Field("Item4", &C::Item4);
    b.Field("a1", &C::a1).Field("a2", &C::a2).Field("a3", &C::a3).Field("a4", &C::a4);
    b.Field("a5", &C::a5);
    b.Field("b1", &C::b1).Field("b2", &C::b2).Field("b3", &C::b3).Field("b4", &C::b4);
    b.Field("b5", &C::b5);
    b.Field("c1", &C::c1).Field("c2", &C::c2).Field("c3", &C::c3).Field("c4", &C::c4);
    b.Field("c5", &C::c5);
    b.Field("d1", &C::d1).Field("d2", &C::d2).Field("d3", &C::d3).Field("d4", &C::d4);
    b.Field("d5", &C::d5);
    b.Field("e1", &C::e1).Field("e2", &C::e2).Field("e3", &C::e3).Field("e4", &C::e4);
    b.Field("e5", &C::e5);
    b.Field("a_answer", &C::a_answer).Field("b_answer", &C::b_answer);
    b.Field("c_answer", &C::c_answer).Field("d_answer", &C::d_answer);
    b.Field("e_answer", &C::e_answer);
    b.Field("lid_close", &C::lid_close).Field("Tap", &C::Tap);
    b.Op("Onclick_cover", &C::Onclick_cover).Op("Okbutton", &C::Okbutton);
    b.Op("Onclick_closelid", &C::Onclick_closelid).Op("Close_upbutton", &C::Close_upbutton);
    b.Op("Onclick_openlid", &C::Onclick_openlid).Op("Gotoroom4", &C::Gotoroom4);
    b.Op("OnGetItem4", &C::OnGetItem4);
    b.Solution([](const std::map<std::string, engine::FieldValue>&) {
        return std::optional<std::string>(kSolution);
    });
    engine::ClassInfo info = b.Build();
    ColorGridLock::AddTapOps<C>(info, kRows, DialLock::kPositions, &C::OnFaceTap);
    return info;
}

} // namespace game
