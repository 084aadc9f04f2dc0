#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Components.h"
#include "engine/scene/Math.h"

namespace engine {

/// An authored argument: like Arg, but an object is a node index of the prefab.
struct ArgDef {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    std::string s;
    int node = -1;
};

/// A handler resolved at load time to a controller of the same tree.
struct BindingDef {
    int node = -1;       // the node carrying the controller
    int controller = -1; // index among that node's controllers
    std::string op;
    ArgDef arg;
};

/// An authored field value of a controller.
struct FieldDef {
    const FieldInfo* info = nullptr;
    FieldValue value;       // for object kinds: ignored, see nodes
    std::vector<int> nodes; // object fields: node indices (-1 = none)
};

/// An authored controller: its class and the fields it binds.
struct ControllerDef {
    const ClassInfo* cls = nullptr;
    std::vector<FieldDef> fields;
};

/// An authored animation track: target node, property and (time, value) keys.
struct TrackDef {
    int target = -1;
    std::string property;
    std::vector<std::pair<float, float>> keys;
};

// Authored components keep the defaults of the components themselves (Components.h) for what
// a file leaves out; objects keep those of PrefabNode below.

/// An authored animation: its settings, its tracks and its events (time, handler).
struct AnimationDef {
    Animation settings; // duration, loop and speed; its tracks and events stay empty
    std::vector<TrackDef> tracks;
    std::vector<std::pair<float, BindingDef>> events;
};

/// An authored slider: value, range and the handler its changes call.
struct SliderDef {
    Slider settings; // value and range; its handler stays empty
    std::optional<BindingDef> handler;
};

/// One authored object; nodes are kept flat, in tree (pre-)order.
struct PrefabNode {
    int parent = -1;
    std::string name;
    std::string path; // "stage/door", for messages
    std::string tag;
    bool shown = true;
    Transform local;
    Vec2 size;
    std::optional<Image> image;
    std::optional<Text> text;
    std::optional<Stack> stack;
    std::optional<SliderDef> slider;
    std::optional<BindingDef> button; // present with controller -1 for a button bound to nothing
    bool hasButton = false;
    std::optional<AnimationDef> animation;
    std::vector<ControllerDef> controllers;
};

/// A validated scene, room template or item view, ready to be built any number of times.
struct Prefab {
    std::string file;
    std::vector<PrefabNode> nodes;
};

} // namespace engine
