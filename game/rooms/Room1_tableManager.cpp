#include "game/rooms/Room1_tableManager.h"

#include "engine/scene/World.h"
#include "game/inventory/Item.h"
#include "game/rooms/RoomSupport.h"

namespace game {

namespace {

constexpr const char* kRows = "abcdef";
constexpr const char* kPictureOrder = "wprybg"; // field order of each row's pictures
constexpr const char* kCycle = "wprybg";        // the order taps step through

} // namespace

Room1_tableManager::Room1_tableManager()
    : lock({{{&aw, &ap, &ar, &ay, &ab, &ag}, &a_answer, ""},
            {{&bw, &bp, &br, &by, &bb, &bg}, &b_answer, ""},
            {{&cw, &cp, &cr, &cy, &cb, &cg}, &c_answer, ""},
            {{&dw, &dp, &dr, &dy, &db, &dg}, &d_answer, ""},
            {{&ew, &ep, &er, &ey, &eb, &eg}, &e_answer, ""},
            {{&fw, &fp, &fr, &fy, &fb, &fg}, &f_answer, ""}},
           kPictureOrder, kCycle) {}

void Room1_tableManager::Start() {
    lock.ShowStartAll();
    if (room::Flag(&Global::room1box_ok)) {
        closelid.Destroy();
        openlid.Show();
    } else {
        closelid.Show();
        openlid.Hide();
    }
    lock.ResetAnswers();
    if (room::Found(0)) Item0.Destroy();
    item = engine::GetController<Item>(world().Find("Item"));
}

void Room1_tableManager::OnTapColour(std::size_t row, char colour) {
    room::PlaySE(1);
    lock.Advance(row, colour);
}

void Room1_tableManager::Okbutton() {
    // No test of the flag: Ok on an open box with the rows still right repeats the success.
    if (!lock.Matches(kSolution)) return;
    room::PlaySE(0);
    closelid.Destroy();
    openlid.Show();
    room::SetFlagAndSave(&Global::room1box_ok);
}

void Room1_tableManager::OnGetItem0() {
    if (item) item->OnGet(0);
    Item0.Destroy();
}

engine::ClassInfo Room1_tableManager::Describe() {
    using C = Room1_tableManager;
    engine::ClassBuilder<C> b("Room1_tableManager");
    b.Field("closelid", &C::closelid).Field("openlid", &C::openlid);
    b.Field("aw", &C::aw).Field("ap", &C::ap).Field("ar", &C::ar);
    b.Field("ay", &C::ay).Field("ab", &C::ab).Field("ag", &C::ag);
    b.Field("bw", &C::bw).Field("bp", &C::bp).Field("br", &C::br);
    b.Field("by", &C::by).Field("bb", &C::bb).Field("bg", &C::bg);
    b.Field("cw", &C::cw).Field("cp", &C::cp).Field("cr", &C::cr);
    b.Field("cy", &C::cy).Field("cb", &C::cb).Field("cg", &C::cg);
    b.Field("dw", &C::dw).Field("dp", &C::dp).Field("dr", &C::dr);
    b.Field("dy", &C::dy).Field("db", &C::db).Field("dg", &C::dg);
    b.Field("ew", &C::ew).Field("ep", &C::ep).Field("er", &C::er);
    b.Field("ey", &C::ey).Field("eb", &C::eb).Field("eg", &C::eg);
    b.Field("fw", &C::fw).Field("fp", &C::fp).Field("fr", &C::fr);
    b.Field("fy", &C::fy).Field("fb", &C::fb).Field("fg", &C::fg);
    b.Field("a_answer", &C::a_answer).Field("b_answer", &C::b_answer);
    b.Field("c_answer", &C::c_answer).Field("d_answer", &C::d_answer);
    b.Field("e_answer", &C::e_answer).Field("f_answer", &C::f_answer);
    b.Field("Item0", &C::Item0);
    b.Op("Okbutton", &C::Okbutton).Op("OnGetItem0", &C::OnGetItem0);
    b.Solution([](const std::map<std::string, engine::FieldValue>&) {
        return std::optional<std::string>(kSolution);
    });
    engine::ClassInfo info = b.Build();
    ColorGridLock::AddTapOps<C>(info, kRows, kPictureOrder, &C::OnTapColour);
    return info;
}

} // namespace game
