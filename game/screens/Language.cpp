/*
 * Walks an object tree and sets which of the two language variants is shown, falling back to "en"
 * when there is no Global.
 */
#include "game/screens/Language.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Global.h"

namespace game {

namespace {

void Apply(const engine::ObjectRef& ref, bool jpn) {
    engine::SceneObject* o = ref.Get();
    if (!o) return;
    if (o->name == "ja") o->shown = jpn;
    if (o->name == "en") o->shown = !jpn;
    // Children are visited even under a hidden or differently named object, so nested texts are
    // set too.
    for (const engine::ObjectRef& c : o->children)
        Apply(c, jpn);
}

} // namespace

void ShowPlayersLanguage(const engine::ObjectRef& root) {
    Apply(root, Global::instance && Global::instance->jpn);
}

} // namespace game
