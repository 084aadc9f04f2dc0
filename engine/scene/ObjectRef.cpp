/*
 * Resolves a handle through its World at each use, so no object pointer is kept between calls; a
 * null result turns reads into empty values and writes into no-ops. Destroying and delayed calls
 * are handed to the World instead. The slider's setter is here too and reports a change through
 * the World.
 */
#include "engine/scene/ObjectRef.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject* ObjectRef::Get() const {
    return world_ ? world_->Resolve(*this) : nullptr;
}

bool ObjectRef::Alive() const {
    SceneObject* o = Get();
    return o && !o->destroyed;
}

void ObjectRef::SetShown(bool shown) const {
    SceneObject* o = Get();
    if (o && !o->destroyed) o->shown = shown;
}

bool ObjectRef::IsShown() const {
    SceneObject* o = Get();
    return o && o->shown;
}

bool ObjectRef::IsShownInHierarchy() const {
    for (SceneObject* o = Get(); o; o = o->parent.Get())
        if (!o->shown) return false;
    // The loop also ends at once for an absent object, so this tells that case from having passed
    // the root.
    return Get() != nullptr;
}

void ObjectRef::Destroy() const {
    if (world_) world_->Destroy(*this);
}

std::string ObjectRef::Name() const {
    SceneObject* o = Get();
    return o ? o->name : std::string();
}

ObjectRef ObjectRef::Parent() const {
    SceneObject* o = Get();
    return o ? o->parent : ObjectRef();
}

ObjectRef ObjectRef::FindChild(const std::string& name) const {
    SceneObject* o = Get();
    if (!o) return {};
    for (const ObjectRef& c : o->children) {
        SceneObject* co = c.Get();
        // The first match in draw order wins, even one already marked for destroy.
        if (co && co->name == name) return c;
    }
    return {};
}

Image* ObjectRef::GetImage() const {
    SceneObject* o = Get();
    return o && o->image ? &*o->image : nullptr;
}

Text* ObjectRef::GetText() const {
    SceneObject* o = Get();
    return o && o->text ? &*o->text : nullptr;
}

Slider* ObjectRef::GetSlider() const {
    SceneObject* o = Get();
    return o && o->slider ? &*o->slider : nullptr;
}

Animation* ObjectRef::GetAnimation() const {
    SceneObject* o = Get();
    return o ? o->animation.get() : nullptr;
}

void ObjectRef::SetLocalPosition(Vec2 position) const {
    if (SceneObject* o = Get()) o->local.position = position;
}

void ObjectRef::SetLocalScale(Vec2 scale) const {
    if (SceneObject* o = Get()) o->local.scale = scale;
}

void ObjectRef::Rotate(float degrees) const {
    if (SceneObject* o = Get()) o->local.angle += degrees;
}

float ObjectRef::Angle() const {
    SceneObject* o = Get();
    return o ? o->local.angle : 0.0f;
}

// Defined here because destroying the controllers needs the complete Controller type, which the
// header only forward-declares.
SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

void Controller::Invoke(float seconds, std::function<void()> fn) const {
    if (gameObject.world()) gameObject.world()->Invoke(gameObject, seconds, std::move(fn));
}

void Slider::SetValue(float v, World& world) {
    if (v < min) v = min;
    if (v > max) v = max;
    // Compared after clamping: with max 1 and value 1, setting 3 calls nothing.
    if (v == value) return;
    value = v;
    if (onValueChanged.Bound()) {
        // The new value goes into a copy, leaving the stored binding's own arg as it was.
        HandlerBinding b = onValueChanged;
        b.arg = v;
        world.CallBinding(b);
    }
}

} // namespace engine
