/*
 * Watches the global present room and, only when it differs from the room last shown, rewrites the
 * child's text and notes the place as entered.
 */
#include "game/screens/PlaceStrip.h"

#include "engine/scene/Components.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "game/core/Global.h"
#include "game/screens/Places.h"

namespace game {

void PlaceStrip::Start() {
    // With the remembered room cleared, any non-empty present room counts as new in Update.
    room_.clear();
    Update();
}

void PlaceStrip::Update() {
    const Global* g = Global::instance;
    if (!g || g->presentScene == room_) return;
    room_ = g->presentScene;
    const Place* place = Places::Of(room_);
    if (engine::Text* t = gameObject.FindChild("name").GetText())
        t->text = place ? Places::Name(*place, g->jpn) : "";
    if (engine::Prefs* prefs = world().services().prefs; prefs && place)
        Places::NoteEntered(*prefs, room_);
}

engine::ClassInfo PlaceStrip::Describe() {
    return engine::ClassBuilder<PlaceStrip>("PlaceStrip").Build();
}

} // namespace game
