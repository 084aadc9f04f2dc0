/*
 * Walks authored JSON recursively and fills a flat list of raw nodes, looking controller classes
 * and their fields up in the registry as it goes. ParseRaw hands the document to a Parser, whose
 * ParseNode reads one object and, through ParseChildren, the objects nested in it. What an object,
 * component or controller may contain is held in Key tables: ReadKeys looks up each JSON key and
 * calls its reader, which may call back into the Parser for a nested part. The node list and the
 * path named in messages are shared by the whole walk, so ParseNode must restore the path before
 * it returns. A refused value is reported and the walk goes on, so one run can list many problems.
 */
#include "engine/data/Parse.h"

#include <algorithm>
#include <climits>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

using json = nlohmann::json;

// Sets the flag that Any() returns as well as storing the message. An empty path means the problem
// belongs to the file and not to one object.
void Problems::Add(const std::string& path, const std::string& reason) {
    any_ = true;
    if (path.empty())
        out_.push_back(file_ + ": " + reason);
    else
        out_.push_back(file_ + ": object '" + path + "': " + reason);
}

namespace {

// How deep objects may nest; deeper files are refused rather than walked to a stack overflow.
constexpr int kMaxDepth = 64;

// An integer that an int can hold (a larger one would silently wrap).
bool FitsInt(const json& j) {
    // Unsigned values must be tested first: the library also counts them as integers, and one
    // above the long long range would turn negative in the conversion below. 18446744073709551615
    // would become -1 and pass.
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= INT_MAX;
    if (!j.is_number_integer()) return false;
    long long v = j.get<long long>();
    return v >= INT_MIN && v <= INT_MAX;
}

// A single number fills both axes, so "scale": 2 gives (2, 2). `out` is written only on success,
// which leaves the caller's default in place for a refused value.
bool ReadVec2(const json& j, Vec2& out) {
    if (j.is_number()) {
        out = {j.get<float>(), j.get<float>()};
        return true;
    }
    // The size test comes before the element tests, so j[0] and j[1] exist when they are read.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// Takes three or four numbers; with three, alpha becomes 1, so [1, 0, 0] is read as (1, 0, 0, 1).
// The values are not clamped. All elements are checked before `out` is touched.
bool ReadColor(const json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
           j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

// Chooses the kind test from the type of `out`. A float accepts any JSON number, so 3 is fine, but
// an int refuses 3.0 because that is stored as a floating-point number. On refusal `out` keeps its
// value. A type other than int, float or bool is treated as a string.
template <class T> bool ReadScalar(const json& e, T& out) {
    bool ok;
    if constexpr (std::is_same_v<T, int>)
        ok = FitsInt(e);
    else if constexpr (std::is_same_v<T, float>)
        ok = e.is_number();
    else if constexpr (std::is_same_v<T, bool>)
        ok = e.is_boolean();
    else
        ok = e.is_string();
    if (ok) out = e.get<T>();
    return ok;
}

bool ReadPath(const json& e, std::string& out) {
    return ReadScalar(e, out);
}

// Reads a JSON array element by element; false when it is not an array or an element fails.
template <class T, class ReadOne> bool ReadList(const json& v, FieldValue& value, ReadOne readOne) {
    // Elements gather in a local list that is moved into `value` at the end, so a bad third
    // element does not leave a list of two behind. An empty array is accepted and gives an empty
    // list.
    if (!v.is_array()) return false;
    std::vector<T> out;
    for (const auto& e : v) {
        T item{};
        if (!readOne(e, item)) return false;
        out.push_back(std::move(item));
    }
    value = std::move(out);
    return true;
}

// Reads one value into a typed local and stores it only on success, so the type held by `value`
// follows T. Sprites and clips are authored as plain strings that go into their `path`.
template <class T> bool ReadOne(const json& v, FieldValue& value) {
    T out{};
    if constexpr (std::is_same_v<T, Color>) {
        if (!ReadColor(v, out)) return false;
    } else if constexpr (std::is_same_v<T, Sprite> || std::is_same_v<T, AudioClip>) {
        if (!ReadPath(v, out.path)) return false;
    } else if (!ReadScalar(v, out)) {
        return false;
    }
    value = std::move(out);
    return true;
}

// null is a legal reference to nothing: it returns true and leaves `out` empty. False is kept for
// a value that is neither null nor a string.
bool ReadObjectPath(const json& v, std::optional<std::string>& out) {
    if (v.is_null()) return true;
    std::string p;
    if (!ReadPath(v, p)) return false;
    out = std::move(p);
    return true;
}

// Reads a field value by the kind its class declares; false when the value is of another kind.
bool ReadFieldValue(const json& v, RawField& f) {
    // Serves both the sprite and the clip lists, since each item type has a `path` member.
    auto path = [](const json& e, auto& item) { return ReadPath(e, item.path); };
    switch (f.info->kind) {
    case FieldKind::Int:
        return ReadOne<int>(v, f.value);
    case FieldKind::Float:
        return ReadOne<float>(v, f.value);
    case FieldKind::Bool:
        return ReadOne<bool>(v, f.value);
    case FieldKind::String:
        return ReadOne<std::string>(v, f.value);
    case FieldKind::Color:
        return ReadOne<Color>(v, f.value);
    case FieldKind::IntList:
        return ReadList<int>(v, f.value, ReadScalar<int>);
    case FieldKind::FloatList:
        return ReadList<float>(v, f.value, ReadScalar<float>);
    case FieldKind::StringList:
        return ReadList<std::string>(v, f.value, ReadScalar<std::string>);
    case FieldKind::Sprite:
        return ReadOne<Sprite>(v, f.value);
    case FieldKind::SpriteList:
        return ReadList<Sprite>(v, f.value, path);
    case FieldKind::Clip:
        return ReadOne<AudioClip>(v, f.value);
    case FieldKind::ClipList:
        return ReadList<AudioClip>(v, f.value, path);
    case FieldKind::Object:
        // The one entry is made before reading, so a field of this kind has paths[0] even when its
        // value is null or refused.
        f.paths.resize(1);
        return ReadObjectPath(v, f.paths[0]);
    case FieldKind::ObjectList:
        if (!v.is_array()) return false;
        // One entry is added per element, nulls included, so positions match the authored array:
        // ["a", null, "b"] gives three entries with the middle one empty. When an element is
        // refused, the entries added so far stay and the caller marks the field broken.
        for (const auto& e : v)
            if (!ReadObjectPath(e, f.paths.emplace_back())) return false;
        return true;
    }
    // Reached only by a kind that has no case above; its value is then reported as being of the
    // wrong kind.
    return false;
}

// The forms are not exclusive, because the kind the handler wants is not known yet: 3 fills asInt
// and asFloat, 2.5 only asFloat, "3" only asString. Any other value, such as true, sets `present`
// alone. Nothing is reported at this point.
void ReadArg(const json& v, RawArg& a) {
    a.present = true;
    if (FitsInt(v)) a.asInt = v.get<int>();
    if (v.is_number()) a.asFloat = v.get<float>();
    if (v.is_string()) a.asString = v.get<std::string>();
    if (v.is_object() && v.contains("object") && v["object"].is_string())
        a.objectPath = v["object"].get<std::string>();
}

// The names accepted for a track's "property"; kTrackKeys reports others.
const std::set<std::string> kTrackProperties = {"x", "y", "scale", "angle", "alpha", "shown"};

// The object a parse is filling in, with what its "children" reader needs.
struct NodeCtx {
    RawNode raw;
    // The object's slot in the parser's node list, which its children store as their parent.
    int index = -1;
    int depth = 0;
};

// Declared ahead because the reader signature in Key names Parser, while Parser::ReadKeys in turn
// takes Key tables.
class Parser;

// One authored key of a component: its name, what its value must be (for the message when the
// reader refuses it; null when the reader reports its own problems) and its reader.
template <class T> struct Key {
    const char* name;
    const char* expect;
    // A plain function pointer, so the lambdas in the tables cannot capture; what they need must
    // come through the Parser or the record being filled.
    bool (*read)(Parser&, const json&, T&);
};

// Serves one document: Parse moves the node list out at the end. It holds references to the
// registry and the problem list, so both must outlive it.
class Parser {
  public:
    Parser(const Registry& registry, Problems& problems)
        : registry_(registry), problems_(problems) {}

    RawPrefab Parse(const json& doc);

    void Fail(const std::string& reason) { problems_.Add(path_, reason); }

    // Reads every key of the component `j` through its table, reporting unknown keys and
    // refused values under `prefix` ("image: "); false when `j` is not an object at all.
    template <class T, size_t N>
    bool ReadKeys(const json& j, const Key<T> (&keys)[N], const std::string& prefix, T& out) {
        // Nothing is reported here for a non-object. The false travels up to the caller, which
        // reports it, often through the `expect` text of the key that held the component.
        if (!j.is_object()) return false;
        // The library keeps object keys sorted by name, so readers run in that order and not in
        // file or table order. "children" comes before "name", for example, so a reader must not
        // rely on another key having been read; "name" and "class" are therefore read ahead of
        // this loop.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const Key<T>* key = nullptr;
            for (const Key<T>& k : keys)
                if (it.key() == k.name) key = &k;
            // A refused value leaves the default in `out` and the loop continues with the next
            // key. A reader whose `expect` is null must report its own problems, as a false from
            // it would go unnoticed here.
            if (!key)
                Fail(prefix + "unknown key '" + it.key() + "'");
            else if (!key->read(*this, *it, out) && key->expect)
                Fail(prefix + "\"" + it.key() + "\" must be " + key->expect);
        }
        return true;
    }

    void ParseNode(const json& o, int parent, std::set<std::string>& siblingNames, int depth);
    bool ParseChildren(const json& j, NodeCtx& ctx);
    bool ParseControllers(const json& j, RawNode& n);
    void ParseController(const json& c, RawController& def);
    bool ParseImage(const json& j, RawNode& n);
    bool ParseText(const json& j, RawNode& n);
    bool ParseStack(const json& j, RawNode& n);
    bool ParseButton(const json& j, RawNode& n);
    bool ParseSlider(const json& j, RawNode& n);
    bool ParseAnimation(const json& j, RawNode& n);
    bool ParseTracks(const json& j, RawAnimation& a);
    bool ParseEvents(const json& j, RawAnimation& a);
    // Reports a button, slider or event entry whose "handler" is missing or not a name.
    void NeedHandler(RawBinding& b, const std::string& prefix) {
        if (b.handler) return;
        Fail(prefix + "needs a \"handler\" name");
        // Tells the bind stage to pass over this binding, whose problem has just been reported.
        b.broken = true;
    }

  private:
    const Registry& registry_;
    Problems& problems_;
    RawPrefab prefab_;
    std::string path_; // the object being read, for messages
    // Set once the depth limit has been reported, so a file with many deep branches gets that
    // message once.
    bool tooDeep_ = false;
};

// Readers of the keys a handler entry (button, slider, animation event) may carry.
template <class T> bool ReadHandler(Parser&, const json& v, T& b) {
    // Set for a value of any kind, so that a slider with "handler": 5 still reaches NeedHandler
    // and is reported, while a slider without the key is not.
    b.given = true;
    if (v.is_string()) b.handler = v.get<std::string>();
    return true; // a missing or bad name is reported once the entry is read
}
// A refused target also marks the binding broken, since an empty `target` alone would look the
// same as one that was never authored.
template <class T> bool ReadTarget(Parser&, const json& v, T& b) {
    std::string p;
    if (!ReadPath(v, p)) {
        b.broken = true;
        return false;
    }
    b.target = std::move(p);
    return true;
}
// Accepts every value; whether it suits the handler can be judged only once the handler is known.
template <class T> bool ReadArgKey(Parser&, const json& v, T& b) {
    ReadArg(v, b.arg);
    return true;
}

// The keys an object may carry. "name" is listed, though its reader does nothing, so that ReadKeys
// does not call it unknown; "comment" is accepted with any value and dropped. A new object key
// needs an entry here, and its reader must store into the context, because the node's slot in the
// list is still blank at this time.
const Key<NodeCtx> kObjectKeys[] = {
    {"name", nullptr, [](Parser&, const json&, NodeCtx&) { return true; }}, // read first
    {"comment", nullptr, [](Parser&, const json&, NodeCtx&) { return true; }},
    {"tag", "a string",
     [](Parser&, const json& v, NodeCtx& c) { return ReadScalar(v, c.raw.node.tag); }},
    {"shown", "true or false",
     [](Parser&, const json& v, NodeCtx& c) { return ReadScalar(v, c.raw.node.shown); }},
    {"pos", "[x, y]",
     [](Parser&, const json& v, NodeCtx& c) { return ReadVec2(v, c.raw.node.local.position); }},
    {"size", "[width, height]",
     [](Parser&, const json& v, NodeCtx& c) { return ReadVec2(v, c.raw.node.size); }},
    {"scale", "a number or [x, y]",
     [](Parser&, const json& v, NodeCtx& c) { return ReadVec2(v, c.raw.node.local.scale); }},
    {"angle", "a number of degrees",
     [](Parser&, const json& v, NodeCtx& c) { return ReadScalar(v, c.raw.node.local.angle); }},
    {"image", "an object",
     [](Parser& p, const json& v, NodeCtx& c) { return p.ParseImage(v, c.raw); }},
    {"text", "an object",
     [](Parser& p, const json& v, NodeCtx& c) { return p.ParseText(v, c.raw); }},
    {"button", "an object",
     [](Parser& p, const json& v, NodeCtx& c) { return p.ParseButton(v, c.raw); }},
    {"stack", "an object",
     [](Parser& p, const json& v, NodeCtx& c) { return p.ParseStack(v, c.raw); }},
    {"slider", "an object",
     [](Parser& p, const json& v, NodeCtx& c) { return p.ParseSlider(v, c.raw); }},
    {"animation", "an object",
     [](Parser& p, const json& v, NodeCtx& c) { return p.ParseAnimation(v, c.raw); }},
    {"controllers", "an array",
     [](Parser& p, const json& v, NodeCtx& c) { return p.ParseControllers(v, c.raw); }},
    {"children", "an array",
     [](Parser& p, const json& v, NodeCtx& c) { return p.ParseChildren(v, c); }},
};

// A key left out keeps the default of Image. "taps" sets raycastTarget.
const Key<Image> kImageKeys[] = {
    {"sprite", "a path", [](Parser&, const json& v, Image& i) { return ReadPath(v, i.sprite); }},
    {"color", "[r, g, b] or [r, g, b, a]",
     [](Parser&, const json& v, Image& i) { return ReadColor(v, i.color); }},
    {"taps", "true or false",
     [](Parser&, const json& v, Image& i) { return ReadScalar(v, i.raycastTarget); }},
};

const Key<Text> kTextKeys[] = {
    {"text", "a string", [](Parser&, const json& v, Text& t) { return ReadScalar(v, t.text); }},
    {"size", "a number", [](Parser&, const json& v, Text& t) { return ReadScalar(v, t.size); }},
    {"color", "[r, g, b] or [r, g, b, a]",
     [](Parser&, const json& v, Text& t) { return ReadColor(v, t.color); }},
    {"wrap", "true or false",
     [](Parser&, const json& v, Text& t) { return ReadScalar(v, t.wrap); }},
    {"align", "\"left\", \"center\" or \"right\"",
     [](Parser&, const json& v, Text& t) {
         // Comparing a JSON value with a string is false when the value is not a string, so a
         // number falls through to the refusal without a separate kind test.
         if (v == "left")
             t.align = TextAlign::Left;
         else if (v == "center")
             t.align = TextAlign::Center;
         else if (v == "right")
             t.align = TextAlign::Right;
         else
             return false;
         return true;
     }},
};

const Key<Stack> kStackKeys[] = {
    {"gap", "a number", [](Parser&, const json& v, Stack& s) { return ReadScalar(v, s.gap); }},
};

// "handler" has no `expect` text because ParseButton checks it through NeedHandler after all keys
// are read.
const Key<RawBinding> kButtonKeys[] = {
    {"handler", nullptr, ReadHandler<RawBinding>},
    {"target", "a path", ReadTarget<RawBinding>},
    {"arg", nullptr, ReadArgKey<RawBinding>},
};

// The last three keys fill the nested `handler` binding and share their readers with buttons and
// events.
const Key<RawSlider> kSliderKeys[] = {
    {"value", "a number",
     [](Parser&, const json& v, RawSlider& s) { return ReadScalar(v, s.settings.value); }},
    {"min", "a number",
     [](Parser&, const json& v, RawSlider& s) { return ReadScalar(v, s.settings.min); }},
    {"max", "a number",
     [](Parser&, const json& v, RawSlider& s) { return ReadScalar(v, s.settings.max); }},
    {"handler", nullptr,
     [](Parser& p, const json& v, RawSlider& s) { return ReadHandler(p, v, s.handler); }},
    {"target", "a path",
     [](Parser& p, const json& v, RawSlider& s) { return ReadTarget(p, v, s.handler); }},
    {"arg", nullptr,
     [](Parser& p, const json& v, RawSlider& s) { return ReadArgKey(p, v, s.handler); }},
};

// "tracks" and "events" return false only when they are not arrays; bad entries inside them are
// reported by the parsers they call.
const Key<RawAnimation> kAnimationKeys[] = {
    {"duration", "a number",
     [](Parser&, const json& v, RawAnimation& a) { return ReadScalar(v, a.settings.duration); }},
    {"speed", "a number",
     [](Parser&, const json& v, RawAnimation& a) { return ReadScalar(v, a.settings.speed); }},
    {"loop", "true or false",
     [](Parser&, const json& v, RawAnimation& a) { return ReadScalar(v, a.settings.loop); }},
    {"tracks", "an array",
     [](Parser& p, const json& v, RawAnimation& a) { return p.ParseTracks(v, a); }},
    {"events", "an array",
     [](Parser& p, const json& v, RawAnimation& a) { return p.ParseEvents(v, a); }},
};

const Key<RawTrack> kTrackKeys[] = {
    {"target", "a path", [](Parser&, const json& v, RawTrack& t) { return ReadPath(v, t.target); }},
    {"property", nullptr,
     [](Parser& p, const json& v, RawTrack& t) {
         // An unknown property is reported here with its value and `property` stays empty. The
         // reader still returns true, as the problem has been dealt with. A non-string is printed
         // with dump(), since get<std::string>() would throw on it.
         if (v.is_string() && kTrackProperties.count(v.get<std::string>()))
             t.property = v.get<std::string>();
         else
             p.Fail("animation: unknown property '" +
                    (v.is_string() ? v.get<std::string>() : v.dump()) + "'");
         return true;
     }},
    {"keys", "an array of [time, value]",
     [](Parser& p, const json& v, RawTrack& t) {
         if (!v.is_array()) return false;
         for (const json& k : v) {
             // A malformed key is reported and left out, while the good keys around it are kept.
             if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                 t.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
             else
                 p.Fail("animation: a key must be [time, value]");
         }
         // Gives the time order RawTrack promises, whatever the file's order: [[1, 5], [0, 2]]
         // becomes (0, 2), (1, 5). Keys with equal times are ordered by value, not by their place
         // in the file.
         std::sort(t.keys.begin(), t.keys.end());
         return true;
     }},
};

// Holds an event while its keys are read; ParseEvents then stores it as a pair of time and
// binding. Without a "time" key the event is at 0.
struct RawEvent {
    float time = 0;
    RawBinding binding;
};

const Key<RawEvent> kEventKeys[] = {
    {"time", "a number of seconds",
     [](Parser&, const json& v, RawEvent& e) { return ReadScalar(v, e.time); }},
    {"handler", nullptr,
     [](Parser& p, const json& v, RawEvent& e) { return ReadHandler(p, v, e.binding); }},
    {"target", "a path",
     [](Parser& p, const json& v, RawEvent& e) { return ReadTarget(p, v, e.binding); }},
    {"arg", nullptr,
     [](Parser& p, const json& v, RawEvent& e) { return ReadArgKey(p, v, e.binding); }},
};

// The "fields" reader uses c.cls unchecked, so the class must be found before ReadKeys is called
// with this table; ParseController sees to that.
const Key<RawController> kControllerKeys[] = {
    {"class", nullptr, [](Parser&, const json&, RawController&) { return true; }}, // read first
    {"fields", "an object",
     [](Parser& p, const json& v, RawController& c) {
         if (!v.is_object()) return false;
         for (auto it = v.begin(); it != v.end(); ++it) {
             RawField f;
             // The class decides which fields exist and of which kind each is, so the record must
             // be found before the value can be read.
             f.info = c.cls->FindField(it.key());
             if (!f.info) {
                 p.Fail(c.cls->name + " has no field '" + it.key() + "'");
                 // An unknown field is dropped, as there is no record to bind it to. A known field
                 // with a bad value is instead kept below and marked broken.
                 continue;
             }
             if (!ReadFieldValue(*it, f)) {
                 p.Fail("field '" + it.key() + "' of " + c.cls->name + " must be " +
                        FieldKindName(f.info->kind) + ", not " + it->dump());
                 f.broken = true;
             }
             c.fields.push_back(std::move(f));
         }
         return true;
     }},
};

// Without a usable "objects" array there is nothing to walk and the result is empty. Other
// problems, such as an unknown top-level key, are reported and the objects are read all the same.
RawPrefab Parser::Parse(const json& doc) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Fail("the file must be an object with an \"objects\" array");
        return {};
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment") Fail("unknown key '" + it.key() + "'");
    std::set<std::string> rootNames;
    // Parent -1 marks a root. The roots share one name set, so two roots of the same name are
    // reported like any other siblings.
    for (const json& o : doc["objects"])
        ParseNode(o, -1, rootNames, 0);
    // Leaves the parser's own list moved from, so Parse is not to be called twice.
    return std::move(prefab_);
}

// Reads one object and, through its "children" key, the whole tree below it. `parent` is an index
// into the node list and `siblingNames` is shared by the objects of one parent.
void Parser::ParseNode(const json& o, int parent, std::set<std::string>& siblingNames, int depth) {
    // Must be a copy, since path_ is overwritten below and restored from it.
    const std::string parentPath = path_;
    // Roots have depth 0, so depths 0 to 63 are accepted, which makes 64 levels. An object at
    // depth 64 is dropped with everything under it, and the message names its parent.
    if (depth >= kMaxDepth) {
        if (!tooDeep_)
            Fail("objects are nested too deeply (more than " + std::to_string(kMaxDepth) +
                 " levels)");
        tooDeep_ = true;
        return;
    }
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) {
        if (parentPath.empty()) path_ = "(top level)";
        Fail("every object needs a \"name\" string");
        path_ = parentPath;
        return;
    }
    NodeCtx ctx;
    ctx.index = static_cast<int>(prefab_.nodes.size());
    ctx.depth = depth;
    // Taking the slot before the children are read puts a parent ahead of its descendants. With A
    // holding B and C, and B holding D, the order is A 0, B 1, D 2, C 3. An object refused above
    // takes no slot.
    prefab_.nodes.emplace_back(); // holds the pre-order slot; filled in once read
    // Refers to the local record and not to the slot: reading children appends to the node list,
    // which may move its elements and would leave a reference into it dangling.
    PrefabNode& n = ctx.raw.node;
    n.parent = parent;
    n.name = o["name"].get<std::string>();
    n.path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
    path_ = n.path;
    // A duplicate or a name with a slash is reported but still read, so problems further down are
    // found too. Paths join names with '/', so either would make a path ambiguous.
    if (!siblingNames.insert(n.name).second) Fail("duplicate name '" + n.name + "' among siblings");
    if (n.name.find('/') != std::string::npos) Fail("a name may not contain '/'");
    ReadKeys(o, kObjectKeys, "", ctx);
    // The slot is found by index, which stays valid however much the list has grown meanwhile.
    prefab_.nodes[ctx.index] = std::move(ctx.raw);
    // Lets the parent's remaining keys and the next sibling report under the right path.
    path_ = parentPath;
}

// Each parent gets a fresh name set, so equal names clash only among siblings.
bool Parser::ParseChildren(const json& j, NodeCtx& ctx) {
    if (!j.is_array()) return false;
    std::set<std::string> names;
    for (const json& c : j)
        ParseNode(c, ctx.index, names, ctx.depth + 1);
    return true;
}

// The image is attached once the value is an object, even if some keys in it were refused; those
// keep their defaults. ParseText and ParseStack work the same way.
bool Parser::ParseImage(const json& j, RawNode& n) {
    Image img;
    if (!ReadKeys(j, kImageKeys, "image: ", img)) return false;
    n.node.image = std::move(img);
    return true;
}

bool Parser::ParseText(const json& j, RawNode& n) {
    Text t;
    if (!ReadKeys(j, kTextKeys, "text: ", t)) return false;
    n.node.text = std::move(t);
    return true;
}

bool Parser::ParseStack(const json& j, RawNode& n) {
    Stack s;
    if (!ReadKeys(j, kStackKeys, "stack: ", s)) return false;
    n.node.stack = s;
    return true;
}

bool Parser::ParseButton(const json& j, RawNode& n) {
    n.node.hasButton = true; // a button that binds nothing still takes the tap
    RawBinding b;
    if (!ReadKeys(j, kButtonKeys, "button: ", b)) return false;
    // A button must name a handler, so even an empty {} is reported. The binding is stored anyway,
    // marked broken.
    NeedHandler(b, "button: ");
    n.button = std::move(b);
    return true;
}

bool Parser::ParseSlider(const json& j, RawNode& n) {
    RawSlider s;
    if (!ReadKeys(j, kSliderKeys, "slider: ", s)) return false;
    // For a slider the handler is optional: it is checked only when the key is present.
    if (s.handler.given) NeedHandler(s.handler, "slider: ");
    n.slider = std::move(s);
    return true;
}

// The animation is stored even when some of its tracks or events were reported and left out.
bool Parser::ParseAnimation(const json& j, RawNode& n) {
    RawAnimation a;
    if (!ReadKeys(j, kAnimationKeys, "animation: ", a)) return false;
    n.animation = std::move(a);
    return true;
}

bool Parser::ParseTracks(const json& j, RawAnimation& a) {
    if (!j.is_array()) return false;
    for (const json& t : j) {
        RawTrack track;
        if (!ReadKeys(t, kTrackKeys, "animation: ", track)) {
            // ReadKeys returns false only for a non-object and stays silent about it, so the
            // message is given here and the entry skipped.
            Fail("animation: a track must be an object");
            continue;
        }
        // Tests for the key and not for an empty `property`, so an unknown property, already
        // reported by its reader, does not get a second message.
        if (!t.contains("property")) Fail("animation: a track needs a \"property\"");
        a.tracks.push_back(std::move(track));
    }
    return true;
}

bool Parser::ParseEvents(const json& j, RawAnimation& a) {
    if (!j.is_array()) return false;
    for (const json& e : j) {
        RawEvent ev;
        if (!ReadKeys(e, kEventKeys, "animation event: ", ev)) {
            Fail("animation: an event must be an object");
            continue;
        }
        NeedHandler(ev.binding, "animation event: ");
        // Events stay in file order; unlike track keys they are not sorted here. One with a broken
        // binding is kept as well.
        a.events.emplace_back(ev.time, std::move(ev.binding));
    }
    return true;
}

bool Parser::ParseControllers(const json& j, RawNode& n) {
    if (!j.is_array()) return false;
    for (const json& c : j) {
        RawController def;
        ParseController(c, def);
        n.controllers.push_back(std::move(def)); // kept even when broken: indices must match
    }
    return true;
}

// On either early return the class stays null or the keys stay unread, and ParseControllers still
// stores the record in its place.
void Parser::ParseController(const json& c, RawController& def) {
    if (!c.is_object() || !c.contains("class") || !c["class"].is_string())
        return Fail("a controller needs a \"class\" name");
    const std::string cls = c["class"].get<std::string>();
    def.cls = registry_.Find(cls);
    if (!def.cls) return Fail("unknown controller class '" + cls + "'");
    // Problems with this controller's keys carry the class name as prefix, which tells apart
    // several controllers on one object.
    ReadKeys(c, kControllerKeys, cls + ": ", def);
}

} // namespace

RawPrefab ParseRaw(const std::string& text, const Registry& registry, Problems& problems) {
    // With exceptions off, bad syntax yields a discarded value, which is tested next. The readers
    // likewise check a value's kind before converting it, as a mismatched get() would throw.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        problems.Add("", "not valid JSON");
        return {};
    }
    return Parser(registry, problems).Parse(doc);
}

} // namespace engine
