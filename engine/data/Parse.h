#pragma once
// The loader's first stage: JSON text to raw node records, in one pass over the JSON. Values are
// read and kind-checked here; object paths, handlers, sprites and clips are only recorded, for
// the bind stage (Bind.h) to resolve.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "engine/data/Registry.h"

namespace engine {

/// Collects a file's load problems as "FILE: object 'PATH': REASON" ("FILE: REASON" at file
/// level), in the order they are found.
class Problems {
  public:
    Problems(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(out) {}
    void Add(const std::string& path, const std::string& reason);
    bool Any() const { return any_; }
    const std::string& File() const { return file_; }

  private:
    std::string file_;
    std::vector<std::string>& out_;
    bool any_ = false;
};

/// An authored handler argument before its handler (and so its kind) is known: each way the
/// JSON value can be read.
struct RawArg {
    bool present = false;
    std::optional<int> asInt; // an integer that an int can hold
    std::optional<float> asFloat;
    std::optional<std::string> asString;
    std::optional<std::string> objectPath; // {"object": "path"}
};

/// An authored handler binding of a button, slider or animation event.
struct RawBinding {
    bool given = false;                 // the entry has a "handler" key
    std::optional<std::string> handler; // its name, when it is a string
    std::optional<std::string> target;  // path of the object whose controllers to search
    RawArg arg;
    bool broken = false; // a part failed to parse (already reported): not to be bound
};

/// An authored field value: value kinds as read, sprite and clip paths not yet checked.
struct RawField {
    const FieldInfo* info = nullptr;
    FieldValue value;
    std::vector<std::optional<std::string>> paths; // object kinds: each path, nullopt for null
    bool broken = false; // of the wrong kind (reported): bound, but not to be read
};

struct RawController {
    const ClassInfo* cls = nullptr; // null: none or unknown (reported)
    std::vector<RawField> fields;
};

struct RawTrack {
    std::string target = ".";
    std::string property;
    std::vector<std::pair<float, float>> keys; // sorted by time
};

struct RawAnimation {
    Animation settings; // duration, loop and speed
    std::vector<RawTrack> tracks;
    std::vector<std::pair<float, RawBinding>> events;
};

struct RawSlider {
    Slider settings; // value and range
    RawBinding handler;
};

/// One authored object. `node` holds all that needs no resolving (name, path, parent, tag,
/// shown flag, transform, size, image, text, hasButton); nodes are in tree pre-order.
struct RawNode {
    PrefabNode node;
    std::optional<RawBinding> button;
    std::optional<RawSlider> slider;
    std::optional<RawAnimation> animation;
    std::vector<RawController> controllers;
};

struct RawPrefab {
    std::vector<RawNode> nodes;
};

/// Parses JSON text into raw records, reporting every malformed or unknown entry to `problems`.
/// Classes and their field kinds come from `registry`. What parsed is returned even when some
/// of it did not, so that the bind stage can report its own problems too.
RawPrefab ParseRaw(const std::string& text, const Registry& registry, Problems& problems);

} // namespace engine
