#include "game/rooms/Room3_unManager.h"

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "game/rooms/RoomSupport.h"

namespace game {

namespace {

constexpr const char* kRows = "abcde";
constexpr const char* kPictureOrder = "wbgpry"; // field order of each row's pictures
constexpr const char* kCycle = "wbgpry";        // the order taps step through

} // namespace

Room3_unManager::Room3_unManager()
    : lock({{{&a_w, &a_b, &a_g, &a_p, &a_r, &a_y}, &ua_answer, ""},
            {{&b_w, &b_b, &b_g, &b_p, &b_r, &b_y}, &ub_answer, ""},
            {{&c_w, &c_b, &c_g, &c_p, &c_r, &c_y}, &uc_answer, ""},
            {{&d_w, &d_b, &d_g, &d_p, &d_r, &d_y}, &ud_answer, ""},
            {{&e_w, &e_b, &e_g, &e_p, &e_r, &e_y}, &ue_answer, ""}},
           kPictureOrder, kCycle) {}

void Room3_unManager::Start() {
    for (std::size_t r = 0; r < lock.RowCount(); ++r)
        lock.ResetRow(r);
    Item5.SetShown(room::Flag(&Global::unbutton_ok));
    if (room::Found(5)) Item5.Destroy();
    item = engine::GetController<Item>(world().Find("Item"));
}

void Room3_unManager::OnTapColour(std::size_t row, char colour) {
    room::PlaySE(1);
    lock.Advance(row, colour);
}

void Room3_unManager::Okbutton() {
    if (!lock.Matches(kSolution)) return;
    room::PlaySE(0);
    room::SetFlagAndSave(&Global::unbutton_ok);
    Item5.Show();
}

void Room3_unManager::OnGetitem5() {
    if (item) item->OnGet(5);
    Item5.Destroy();
}

engine::ClassInfo Room3_unManager::Describe() {
    using C = Room3_unManager;
    engine::ClassBuilder<C> b("Room3_unManager");
    b.Field("a_w", &C::a_w).Field("a_b", &C::a_b).Field("a_g", &C::a_g);
    b.Field("a_p", &C::a_p).Field("a_r", &C::a_r).Field("a_y", &C::a_y);
    b.Field("b_w", &C::b_w).Field("b_b", &C::b_b).Field("b_g", &C::b_g);
    b.Field("b_p", &C::b_p).Field("b_r", &C::b_r).Field("b_y", &C::b_y);
    b.Field("c_w", &C::c_w).Field("c_b", &C::c_b).Field("c_g", &C::c_g);
    b.Field("c_p", &C::c_p).Field("c_r", &C::c_r).Field("c_y", &C::c_y);
    b.Field("d_w", &C::d_w).Field("d_b", &C::d_b).Field("d_g", &C::d_g);
    b.Field("d_p", &C::d_p).Field("d_r", &C::d_r).Field("d_y", &C::d_y);
    b.Field("e_w", &C::e_w).Field("e_b", &C::e_b).Field("e_g", &C::e_g);
    b.Field("e_p", &C::e_p).Field("e_r", &C::e_r).Field("e_y", &C::e_y);
    b.Field("ua_answer", &C::ua_answer).Field("ub_answer", &C::ub_answer);
    b.Field("uc_answer", &C::uc_answer).Field("ud_answer", &C::ud_answer);
    b.Field("ue_answer", &C::ue_answer);
    b.Field("Item5", &C::Item5);
    b.Op("Okbutton", &C::Okbutton).Op("OnGetitem5", &C::OnGetitem5);
    b.Solution([](const std::map<std::string, engine::FieldValue>&) {
        return std::optional<std::string>(kSolution);
    });
    engine::ClassInfo info = b.Build();
    ColorGridLock::AddTapOps<C>(info, kRows, kPictureOrder, &C::OnTapColour);
    return info;
}

} // namespace game
