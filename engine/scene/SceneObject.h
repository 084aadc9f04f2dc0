#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Components.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Controller;

/// A node of the scene tree. Owned by the World; everything else holds an ObjectRef.
class SceneObject {
  public:
    std::string name;
    std::string tag;
    bool shown = true;
    ObjectRef self;
    ObjectRef parent;
    std::vector<ObjectRef> children; // in draw order: later siblings on top
    Transform local;
    Vec2 size; // of the object's rect, before scale

    std::optional<Image> image;
    std::optional<Text> text;
    std::optional<Slider> slider;
    std::optional<Button> button;
    std::optional<Stack> stack;
    std::unique_ptr<Animation> animation;
    std::vector<std::unique_ptr<Controller>> controllers;

    bool destroyed = false;       // marked; removed at the end of the frame
    bool keepAcrossLoads = false; // only meaningful on roots

    SceneObject();
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// Takes taps: an image authored as a tap target, or a button.
    bool TakesTaps() const { return (image && image->raycastTarget) || button.has_value(); }
};

} // namespace engine
