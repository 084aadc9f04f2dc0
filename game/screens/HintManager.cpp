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

namespace game {

namespace {

// A closed row is its name line; an open one adds its text below.
constexpr float kNameHeight = 60;
constexpr float kTextHeight = 84;

void SetY(const engine::ObjectRef& ref, float y) {
    if (engine::SceneObject* o = ref.Get()) o->local.position.y = y;
}

// Taken at some time: "got" or "used".
bool Found(const Global& g, size_t item) {
    return item < g.status.size() && !g.status[item].empty();
}

} // namespace

bool HintManager::Solved(int n, const Global& g) {
    switch (n) {
    case 1:
        return Found(g, 0);
    case 2:
        return Found(g, 3);
    case 3: // the solved clock dials close the lamp for good
        return g.room4lamp_on || g.room4button_ok;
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
    case 14:
        return g.verandaclosedoor_ok;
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
    bool open = n == open_;
    o->size.y = open ? kNameHeight + kTextHeight : kNameHeight;
    float top = -o->size.y / 2;
    for (const char* part : {"title", "closed", "open", "now"})
        SetY(row.FindChild(part), top + kNameHeight / 2);
    row.FindChild("closed").SetShown(!open);
    row.FindChild("open").SetShown(open);
    engine::ObjectRef text = row.FindChild("text");
    SetY(text, top + kNameHeight + kTextHeight / 2);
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
    int n = table.For(NextHintTable::StageKey(*g));
    if (!n) n = table.For(NextHintTable::StandInKey(*g));
    return n && !Solved(n, *g) ? n : 0;
}

void HintManager::Start() {
    open_ = 0;
    for (int n = 1; n <= kHints; ++n) {
        Hint(n).Show();
        Hint(n).FindChild("now").SetShown(false);
        LayOut(n);
    }
    ShowPlayersLanguage(gameObject);
    engine::SceneObject* first = hint1.Get();
    engine::SceneObject* list = first ? first->parent.Get() : nullptr;
    if (!list) return;
    // The hint of the step most likely next heads the list, open and marked; a stage the table
    // does not know (a record of an older build, or an order of rooms 1 to 4 the table lacks,
    // before the door of room 3) keeps the list as it is.
    const int next = NextHint();
    engine::SceneObject* row = next ? Hint(next).Get() : nullptr;
    auto& rows = list->children;
    for (size_t i = 1; row && i < rows.size(); ++i)
        if (rows[i].Get() == row) std::rotate(rows.begin(), rows.begin() + i, rows.begin() + i + 1);
    if (row) {
        Hint(next).FindChild("now").Show();
        open_ = next;
        LayOut(next);
    }
    Stripe(*list);
}

void HintManager::Stripe(engine::SceneObject& list) {
    engine::SceneObject* first = hint1.Get();
    engine::SceneObject* second = hint2.Get();
    if (!first || !second || !first->image || !second->image) return;
    const engine::Color shades[2] = {first->image->color, second->image->color};
    const Global* g = Global::instance;
    int shown = 0;
    for (const engine::ObjectRef& child : list.children) {
        engine::SceneObject* o = child.Get();
        int n = 1;
        while (n <= kHints && Hint(n).Get() != o)
            ++n;
        if (!o || !o->image || n > kHints || (g && Solved(n, *g))) continue;
        o->image->color = shades[shown++ % 2];
    }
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
        .Op(NAMED(Closebutton))
        .Build();
}

} // namespace game
