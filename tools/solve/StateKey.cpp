#include "tools/solve/StateKey.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"

namespace solve {

namespace {

// Controllers whose fields do not decide the future: the bar's selection is read on its own,
// the sound switches never change in a search.
const std::set<std::string> kNotState = {"Item", "AudioManager"};

// A number in decimal, as std::to_string writes it, at the end of `key`.
void AppendInt(long n, std::string& key) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    key.append(digits, end);
}

// A controller's value fields as text; object, picture and clip fields are left out (what they
// point at is in the key through the objects themselves).
void AppendFields(const engine::Controller& c, std::string& key) {
    const engine::ClassInfo* info = c.classInfo;
    if (!info || kNotState.count(info->name)) return;
    for (const engine::FieldInfo& f : info->fields) {
        if (!f.get || f.name == "positions") continue;
        engine::FieldValue v = f.get(c);
        key += ';';
        if (auto* i = std::get_if<int>(&v))
            AppendInt(*i, key);
        else if (auto* b = std::get_if<bool>(&v))
            key += *b ? 't' : 'f';
        else if (auto* fl = std::get_if<float>(&v))
            AppendInt(std::lround(*fl * 100), key);
        else if (auto* s = std::get_if<std::string>(&v))
            key += *s;
        else if (auto* il = std::get_if<std::vector<int>>(&v))
            for (int x : *il) {
                AppendInt(x, key);
                key += ',';
            }
        else if (auto* sl = std::get_if<std::vector<std::string>>(&v))
            for (const std::string& x : *sl)
                key += x + ',';
    }
}

// An object and its subtree, as WriteStateKey writes them.
void AppendObject(const engine::World& w, const engine::ObjectRef& r, std::string& key) {
    const engine::SceneObject* o = w.Resolve(r);
    if (!o || o->destroyed || o->tag == "icon") return;
    key += '|';
    key += o->name;
    key += o->shown ? '+' : '-';
    // The ending's play time differs along every path and decides nothing (an ended state
    // has no moves): left out, so that which path reached an ending first, which depends on
    // how the states were shared among the workers, does not change the ending's key.
    if (o->text && o->tag != "playtime") key += o->text->text;
    if (o->image) {
        key += '#';
        key += o->image->sprite;
    }
    if (o->animation && !o->animation->loop && !o->animation->finished) {
        key += '@';
        AppendInt(std::lround(o->animation->time * 20), key);
    }
    for (const auto& c : o->controllers)
        AppendFields(*c, key);
    if (o->children.empty()) return;
    key += '(';
    for (const engine::ObjectRef& child : o->children)
        AppendObject(w, child, key);
    key += ')';
}

} // namespace

void WriteStateKey(engine::World& w, const game::Item* bar, std::string& key) {
    key = w.ActiveSceneName();
    // Each timer's time left, in the steps an animation's time is kept in: two states
    // whose timers end at different times have different futures.
    key += "|timers";
    for (double left : w.PendingDelays()) {
        AppendInt(std::lround(left * 20), key);
        key += ',';
    }
    if (bar) key += "|selected" + std::to_string(bar->selected);
    key += "|flags";
    if (const game::Global* g = game::Global::instance)
        for (const auto& f : game::Global::Flags())
            key += g->*f.member ? '1' : '0';
    for (const engine::ObjectRef& root : w.Roots())
        AppendObject(w, root, key);
}

} // namespace solve
