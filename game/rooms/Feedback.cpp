#include "game/rooms/Feedback.h"

#include <algorithm>
#include <functional>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game::room {

namespace {

// Only the drawing shakes: the object, its hit test and the game's state stay as they are.
void Shake(const engine::ObjectRef& thing) {
    if (engine::World* world = thing.world(); world && thing.Alive())
        world->motion().Shake(thing, world->Time());
}

bool Calls(const engine::SceneObject& o, const std::vector<std::string>& ops) {
    return o.button && std::find(ops.begin(), ops.end(), o.button->onClick.op) != ops.end();
}

// Visits `ref` and its subtree in tree order, destroyed objects left out.
void WalkTree(const engine::ObjectRef& ref,
              const std::function<void(const engine::SceneObject&)>& visit) {
    const engine::SceneObject* o = ref.Get();
    if (!o || o->destroyed) return;
    visit(*o);
    for (const engine::ObjectRef& c : o->children)
        WalkTree(c, visit);
}

// Press marks: dots of this size, this far apart centre to centre, this far under the buttons.
constexpr float kDotSize = 40;
constexpr float kDotPitch = 54;
constexpr float kDotGap = 40;

} // namespace

void CloseAfterBeat(const engine::Controller& owner, const engine::ObjectRef& panel) {
    owner.Invoke(kOpeningBeat, [panel] { panel.Hide(); });
}

void Refuse(const engine::ObjectRef& thing) {
    Shake(thing);
}

void Refuse(const std::vector<engine::ObjectRef>& things) {
    for (const engine::ObjectRef& t : things)
        Shake(t);
}

void RefuseButtonsOf(const engine::ObjectRef& root, const std::vector<std::string>& ops) {
    WalkTree(root, [&](const engine::SceneObject& o) {
        if (Calls(o, ops) && o.self.IsShownInHierarchy()) Shake(o.self);
    });
}

engine::ObjectRef TappedThingOf(const engine::ObjectRef& o) {
    for (engine::ObjectRef a = o; a.Get(); a = a.Parent())
        if (a.Get()->button) return a;
    return o;
}

void PressMarks::Build(engine::World& world, const engine::ObjectRef& root,
                       const std::vector<std::string>& ops, std::size_t count) {
    dots_.clear();
    entered_.clear();
    // The row goes under the buttons that share the first button's parent, centred on them.
    engine::ObjectRef parent;
    float x0 = 0, x1 = 0, bottom = 0;
    WalkTree(root, [&](const engine::SceneObject& o) {
        if (!Calls(o, ops)) return;
        if (!parent.Get()) {
            parent = o.parent;
            x0 = x1 = o.local.position.x;
            bottom = o.local.position.y;
        }
        if (!(o.parent == parent)) return;
        x0 = std::min(x0, o.local.position.x - o.size.x / 2);
        x1 = std::max(x1, o.local.position.x + o.size.x / 2);
        bottom = std::max(bottom, o.local.position.y + o.size.y / 2);
    });
    if (!parent.Get() || count == 0) return;
    const float y = bottom + kDotGap + kDotSize / 2;
    const float first = (x0 + x1) / 2 - kDotPitch * static_cast<float>(count - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        engine::ObjectRef dot = world.CreateObject("press_mark", parent);
        engine::SceneObject* d = dot.Get();
        d->tag = kTag;
        d->local.position = {first + kDotPitch * static_cast<float>(i), y};
        d->size = {kDotSize, kDotSize};
        d->image.emplace();
        d->image->sprite = kSprite;
        d->image->raycastTarget = false; // a mark never takes a tap meant for what lies under it
        dot.Hide();
        dots_.push_back(dot);
    }
}

void PressMarks::Press(const std::string& token) {
    entered_.push_back(token);
    Show();
}

void PressMarks::Clear() {
    entered_.clear();
    Show();
}

void PressMarks::Show() const {
    for (std::size_t i = 0; i < dots_.size(); ++i)
        dots_[i].SetShown(i < entered_.size());
}

} // namespace game::room
