#include "game/screens/HintManager.h"

#include <algorithm>
#include <string>

#include "engine/data/Named.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/screens/Language.h"
#include "game/screens/NextHints.h"
#include "game/screens/Places.h"

namespace game {

namespace {

// Where a hint names its place shown to a player who has not been there yet.
constexpr const char* kUnseenPlaceEn = "Somewhere new";
constexpr const char* kUnseenPlaceJa = "まだ行っていない場所";

void SetY(const engine::ObjectRef& ref, float y) {
    if (engine::SceneObject* o = ref.Get()) o->local.position.y = y;
}

// Taken at some time: "got" or "used".
bool Found(const Global& g, size_t item) {
    return item < g.status.size() && !g.status[item].empty();
}

} // namespace

const char* HintManager::PlaceOf(int n) {
    static constexpr const char* kPlaces[kHints + 1] = {
        nullptr,          "room1",   "room2", "room3",    "room4",    "room4",  "room2",
        "room3",          "room5_1", "room6", "veranda2", "veranda1", "room10", "room10",
        "room6_entrance", "room7",   "room9", "veranda2", nullptr,    "room8",  "room7"};
    return n >= 1 && n <= kHints ? kPlaces[n] : nullptr;
}

bool HintManager::Solved(int n, const Global& g) {
    // The door of room 3 (item 5) is the only way on: past it, what is left of rooms 1 to 4
    // (after a guessed cabinet) is needed for nothing.
    const bool pastRoom3 = ItemCatalogue::Used(g, 5);
    switch (n) {
    case 1:
        return Found(g, 0) || pastRoom3;
    case 2:
        return Found(g, 3) || pastRoom3;
    case 3: // the solved clock dials close the lamp for good
        return g.room4lamp_on || g.room4button_ok || pastRoom3;
    // The big clock only leads to the colour cabinet's clue: an open cabinet ends its steps, and
    // one guessed before the little clock was seen leaves them impossible.
    case 4:
        return g.room4cover_ok || g.unbutton_ok;
    case 5:
        return g.room4button_ok || g.unbutton_ok;
    case 6:
        return Found(g, 5);
    case 7:
        return g.room6_open;
    case 8:
        return Found(g, 6);
    case 9:
        return g.veranda_ok;
    case 10:
        return g.push_wallbutton;
    case 11:
        return g.room7_ok;
    case 12:
        return Found(g, 9);
    case 13:
        return Found(g, 11);
    case 14: // the walk round shows the keypad's code: done with once the keypad is entered
        return g.verandaclosedoor_ok || g.veranda_ok;
    case 15:
        return Found(g, 12) && Found(g, 13);
    case 16:
        return Found(g, 14);
    case 17:
        return Found(g, 16);
    case 20: // the key from the box, until it has opened the shed's inner door
        return ItemCatalogue::Used(g, 11);
    default: // the general hint and the last door's (19) stay until the ending
        return false;
    }
}

engine::ObjectRef& HintManager::Hint(int n) {
    engine::ObjectRef* hints[kHints] = {
        &hint1,  &hint2,  &hint3,  &hint4,  &hint5,  &hint6,  &hint7,  &hint8,  &hint9,  &hint10,
        &hint11, &hint12, &hint13, &hint14, &hint15, &hint16, &hint17, &hint18, &hint19, &hint20};
    return *hints[n - 1];
}

void HintManager::LayOut(int n) {
    engine::ObjectRef& row = Hint(n);
    engine::SceneObject* o = row.Get();
    if (!o || o->destroyed) return;
    const bool open = n == open_;
    const float now = n == now_ ? kNowHeight : 0;
    o->size.y = now + kRowHeight + (open ? kTextHeight : 0);
    const float top = -o->size.y / 2;
    row.FindChild("now").SetShown(n == now_);
    SetY(row.FindChild("now"), top + kNowHeight / 2);
    for (const char* part : {"title", "closed", "open"})
        SetY(row.FindChild(part), top + now + kRowHeight / 2);
    row.FindChild("closed").SetShown(!open);
    row.FindChild("open").SetShown(open);
    engine::ObjectRef text = row.FindChild("text");
    SetY(text, top + now + kRowHeight + kTextHeight / 2);
    text.SetShown(open);
    SetY(row.FindChild("rule"), o->size.y / 2 - 1);
}

int HintManager::NextHint() {
    const Global* g = Global::instance;
    if (!g) return 0;
    NextHintTable table;
    std::string error;
    if (!table.Load(world().assets(), error)) {
        if (world().services().log)
            world().services().log->Error("HintManager: no hint to try first: " + error);
        return 0;
    }
    return table.Nearest(table.KeyOf(*g), [g](int n) { return Solved(n, *g); });
}

int HintManager::NumberOf(const engine::SceneObject* row) {
    for (int n = 1; row && n <= kHints; ++n)
        if (Hint(n).Get() == row) return n;
    return 0;
}

void HintManager::NameUnseenPlace(int now, const std::set<std::string>& entered) {
    const Place* place = Places::ById(PlaceOf(now) ? PlaceOf(now) : "");
    if (!place || entered.count(place->id)) return;
    for (bool jpn : {false, true}) {
        engine::Text* t = Hint(now).FindChild("title").FindChild(jpn ? "ja" : "en").GetText();
        const std::string name = Places::Name(*place, jpn);
        if (t && t->text.rfind(name, 0) == 0)
            t->text = (jpn ? kUnseenPlaceJa : kUnseenPlaceEn) + t->text.substr(name.size());
    }
}

void HintManager::Start() {
    open_ = now_ = 0;
    first_ = 0;
    // The list is the rows' parent; kept, since solved rows (the first among them) go.
    engine::SceneObject* first = hint1.Get();
    list_ = first ? first->parent : engine::ObjectRef{};
    engine::SceneObject* list = list_.Get();
    // The hint of the step most likely next heads the list, open, marked and always listed;
    // without one (no table, or one for other flags) the list stays as it is.
    now_ = NextHint();
    open_ = now_;
    const Global* g = Global::instance;
    const std::set<std::string> entered =
        g ? Places::Entered(*g, world().services().prefs) : std::set<std::string>{};
    entered_.assign(kHints + 1, true);
    for (int n = 1; n <= kHints; ++n) {
        if (g && PlaceOf(n) && n != now_) entered_[n] = entered.count(PlaceOf(n)) > 0;
        Hint(n).Show();
        LayOut(n);
    }
    if (g && now_) NameUnseenPlace(now_, entered);
    ShowPlayersLanguage(gameObject);
    if (!list) return;
    engine::SceneObject* row = now_ ? Hint(now_).Get() : nullptr;
    auto& rows = list->children;
    for (size_t i = 1; row && i < rows.size(); ++i)
        if (rows[i].Get() == row) std::rotate(rows.begin(), rows.begin() + i, rows.begin() + i + 1);
    Paginate();
}

std::vector<engine::SceneObject*> HintManager::Rows() {
    std::vector<engine::SceneObject*> rows;
    engine::SceneObject* list = list_.Get();
    if (!list) return rows;
    const Global* g = Global::instance;
    for (const engine::ObjectRef& child : list->children) {
        engine::SceneObject* o = child.Get();
        const int n = NumberOf(o);
        if (!n || o->destroyed || (g && Solved(n, *g))) continue;
        if (static_cast<size_t>(n) < entered_.size() && !entered_[n]) continue;
        rows.push_back(o);
    }
    return rows;
}

void HintManager::Paginate() {
    engine::SceneObject* list = list_.Get();
    if (!list) return;
    for (int n = 1; n <= kHints; ++n)
        Hint(n).Hide();
    const std::vector<engine::SceneObject*> rows = Rows();
    if (first_ >= rows.size()) first_ = 0;
    float used = 0;
    size_t shown = 0;
    for (size_t i = first_; i < rows.size() && used + rows[i]->size.y <= list->size.y; ++i) {
        rows[i]->shown = true;
        used += rows[i]->size.y;
        ++shown;
    }
    ShowMore(shown < rows.size());
    Stripe();
}

void HintManager::ShowMore(bool more) {
    engine::SceneObject* list = list_.Get();
    engine::SceneObject* scene = list ? list->parent.Get() : nullptr;
    if (!scene) return;
    // Side by side with "More hints"; alone, the way back sits in the middle.
    engine::ObjectRef moreButton, close;
    for (const engine::ObjectRef& c : scene->children) {
        if (c.Get() && c.Get()->name == "Morebutton") moreButton = c;
        if (c.Get() && c.Get()->name == "Closebutton") close = c;
    }
    moreButton.SetShown(more);
    engine::SceneObject* m = moreButton.Get();
    if (engine::SceneObject* b = close.Get(); b && m)
        b->local.position.x = more ? -m->local.position.x : 0;
}

void HintManager::Stripe() {
    if (!shadesTaken_) {
        engine::SceneObject* first = hint1.Get();
        engine::SceneObject* second = hint2.Get();
        if (!first || !second || !first->image || !second->image) return;
        shades_[0] = first->image->color;
        shades_[1] = second->image->color;
        shadesTaken_ = true;
    }
    int shown = 0;
    for (engine::SceneObject* o : Rows())
        if (o->shown && o->image) o->image->color = shades_[shown++ % 2];
}

void HintManager::OpenHint(int n) {
    if (n < 1 || n > kHints) {
        if (world().services().log)
            world().services().log->Error("HintManager: OpenHint has no hint " + std::to_string(n));
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlaySE(1);
    int before = open_;
    open_ = open_ == n ? 0 : n;
    if (before) LayOut(before);
    LayOut(n);
    Paginate();
    // An opened row that no longer fits its page starts the page.
    const std::vector<engine::SceneObject*> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == Hint(n).Get() && !rows[i]->shown) {
            first_ = i;
            Paginate();
        }
}

void HintManager::Morebutton() {
    if (AudioManager::instance) AudioManager::instance->PlaySE(1);
    const std::vector<engine::SceneObject*> rows = Rows();
    size_t next = first_;
    while (next < rows.size() && rows[next]->shown)
        ++next;
    first_ = next < rows.size() ? next : 0;
    Paginate();
}

void HintManager::Update() {
    const Global* g = Global::instance;
    if (!g) return;
    for (int n = 1; n <= kHints; ++n)
        if (Solved(n, *g)) Hint(n).Destroy(); // a ref already gone ignores it
}

void HintManager::Closebutton() {
    if (Global::instance) Global::instance->load = true;
    // Music switched off and on in the hint scene stays silent there; it starts again here.
    if (AudioManager::instance) AudioManager::instance->PlayBGM(0);
    world().LoadScene("GameScene");
}

engine::ClassInfo HintManager::Describe() {
    using C = HintManager;
    return engine::ClassBuilder<C>("HintManager")
        .Field(NAMED(hint1))
        .Field(NAMED(hint2))
        .Field(NAMED(hint3))
        .Field(NAMED(hint4))
        .Field(NAMED(hint5))
        .Field(NAMED(hint6))
        .Field(NAMED(hint7))
        .Field(NAMED(hint8))
        .Field(NAMED(hint9))
        .Field(NAMED(hint10))
        .Field(NAMED(hint11))
        .Field(NAMED(hint12))
        .Field(NAMED(hint13))
        .Field(NAMED(hint14))
        .Field(NAMED(hint15))
        .Field(NAMED(hint16))
        .Field(NAMED(hint17))
        .Field(NAMED(hint18))
        .Field(NAMED(hint19))
        .Field(NAMED(hint20))
        .Op(NAMED(OpenHint))
        .Op(NAMED(Morebutton))
        .Op(NAMED(Closebutton))
        .Build();
}

} // namespace game
