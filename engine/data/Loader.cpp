#include "engine/data/Loader.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/data/ClipProbe.h"

namespace engine {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

const char* const kOutsideRoot = "must be a relative path inside the asset root";

const std::set<std::string> kObjectKeys = {
    "name", "tag",    "shown",  "pos",       "size",        "scale",    "angle",  "image",
    "text", "button", "slider", "animation", "controllers", "children", "comment"};

// How deep objects may nest; deeper files are refused rather than walked to a stack overflow.
constexpr int kMaxDepth = 64;

// An integer that an int can hold (a larger one would silently wrap).
bool FitsInt(const json& j) {
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= INT_MAX;
    if (!j.is_number_integer()) return false;
    long long v = j.get<long long>();
    return v >= INT_MIN && v <= INT_MAX;
}

// Reports each key of `j` that is not in `allowed`.
template <class FailFn>
void CheckKeys(const json& j, const std::set<std::string>& allowed, const std::string& what,
               FailFn fail) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!allowed.count(it.key())) fail(what + ": unknown key '" + it.key() + "'");
}

class Parser {
  public:
    Parser(std::string file, const Registry& registry, std::vector<std::string>& messages,
           const std::function<bool(const std::string&)>& spriteExists,
           const std::function<bool(const std::string&)>& clipExists,
           const std::function<float(const std::string&)>& clipDuration)
        : file_(std::move(file)), registry_(registry), messages_(messages),
          spriteExists_(spriteExists), clipExists_(clipExists), clipDuration_(clipDuration) {}

    std::shared_ptr<Prefab> Parse(const json& doc) {
        auto prefab = std::make_shared<Prefab>();
        prefab->file = file_;
        prefab_ = prefab.get();
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            Fail("", "the file must be an object with an \"objects\" array");
            return nullptr;
        }
        std::set<std::string> rootNames;
        for (const json& o : doc["objects"])
            ParseNode(o, -1, rootNames, 0);
        for (size_t i = 0; i < nodes().size(); ++i)
            ResolveNode(static_cast<int>(i));
        if (failed_) return nullptr;
        return prefab;
    }

  private:
    std::vector<PrefabNode>& nodes() { return prefab_->nodes; }

    void Fail(const std::string& path, const std::string& reason) {
        failed_ = true;
        if (path.empty())
            messages_.push_back(file_ + ": " + reason);
        else
            messages_.push_back(file_ + ": object '" + path + "': " + reason);
    }

    static bool ReadVec2(const json& j, Vec2& out) {
        if (j.is_number()) {
            out = {j.get<float>(), j.get<float>()};
            return true;
        }
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }

    static bool ReadColor(const json& j, Color& out) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
        for (const auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }

    void ParseNode(const json& o, int parent, std::set<std::string>& siblingNames, int depth) {
        std::string parentPath = parent >= 0 ? nodes()[parent].path + "/" : "";
        if (depth >= kMaxDepth) {
            if (!tooDeep_)
                Fail(parentPath.substr(0, parentPath.size() - 1),
                     "objects are nested too deeply (more than " + std::to_string(kMaxDepth) +
                         " levels)");
            tooDeep_ = true;
            return;
        }
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) {
            Fail(parentPath.empty() ? "(top level)" : parentPath.substr(0, parentPath.size() - 1),
                 "every object needs a \"name\" string");
            return;
        }
        int index = static_cast<int>(nodes().size());
        nodes().emplace_back();
        PrefabNode n;
        n.parent = parent;
        n.name = o["name"].get<std::string>();
        n.path = parentPath + n.name;
        if (!siblingNames.insert(n.name).second)
            Fail(n.path, "duplicate name '" + n.name + "' among siblings");
        if (n.name.find('/') != std::string::npos) Fail(n.path, "a name may not contain '/'");
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!kObjectKeys.count(it.key())) Fail(n.path, "unknown key '" + it.key() + "'");
        if (o.contains("tag")) {
            if (o["tag"].is_string())
                n.tag = o["tag"].get<std::string>();
            else
                Fail(n.path, "\"tag\" must be a string");
        }
        if (o.contains("shown")) {
            if (o["shown"].is_boolean())
                n.shown = o["shown"].get<bool>();
            else
                Fail(n.path, "\"shown\" must be true or false");
        }
        if (o.contains("pos") && !ReadVec2(o["pos"], n.local.position))
            Fail(n.path, "\"pos\" must be [x, y]");
        if (o.contains("size") && !ReadVec2(o["size"], n.size))
            Fail(n.path, "\"size\" must be [width, height]");
        if (o.contains("scale") && !ReadVec2(o["scale"], n.local.scale))
            Fail(n.path, "\"scale\" must be a number or [x, y]");
        if (o.contains("angle")) {
            if (o["angle"].is_number())
                n.local.angle = o["angle"].get<float>();
            else
                Fail(n.path, "\"angle\" must be a number of degrees");
        }
        if (o.contains("image")) ParseImage(o["image"], n);
        if (o.contains("text")) ParseText(o["text"], n);
        nodes()[index] = std::move(n);
        raw_.resize(nodes().size());
        raw_[index] = &o;
        if (o.contains("children")) {
            if (!o["children"].is_array()) {
                Fail(nodes()[index].path, "\"children\" must be an array");
            } else {
                std::set<std::string> names;
                for (const json& c : o["children"])
                    ParseNode(c, index, names, depth + 1);
            }
        }
    }

    // Reads an optional number; reports a value of another kind.
    void ReadNumber(const json& j, const char* key, float& out, const std::string& path,
                    const std::string& what) {
        if (!j.contains(key)) return;
        if (j[key].is_number())
            out = j[key].get<float>();
        else
            Fail(path, what + ": \"" + key + "\" must be a number");
    }

    void ParseImage(const json& j, PrefabNode& n) {
        Image img;
        if (!j.is_object()) return Fail(n.path, "\"image\" must be an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "sprite" && it.key() != "color" && it.key() != "taps")
                Fail(n.path, "image: unknown key '" + it.key() + "'");
        if (j.contains("sprite")) {
            if (!j["sprite"].is_string()) return Fail(n.path, "image: \"sprite\" must be a path");
            img.sprite = j["sprite"].get<std::string>();
            if (!img.sprite.empty() && !IsAssetPath(img.sprite))
                Fail(n.path, "image: sprite '" + img.sprite + "' " + kOutsideRoot);
            else if (!img.sprite.empty() && !spriteExists_(img.sprite))
                Fail(n.path, "image: sprite '" + img.sprite + "' does not exist");
        }
        if (j.contains("color") && !ReadColor(j["color"], img.color))
            Fail(n.path, "image: \"color\" must be [r, g, b] or [r, g, b, a]");
        if (j.contains("taps")) {
            if (j["taps"].is_boolean())
                img.raycastTarget = j["taps"].get<bool>();
            else
                Fail(n.path, "image: \"taps\" must be true or false");
        }
        n.image = img;
    }

    void ParseText(const json& j, PrefabNode& n) {
        Text t;
        if (!j.is_object()) return Fail(n.path, "\"text\" must be an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "text" && it->is_string())
                t.text = it->get<std::string>();
            else if (k == "size" && it->is_number())
                t.size = it->get<float>();
            else if (k == "color" && ReadColor(*it, t.color)) {
            } else if (k == "wrap" && it->is_boolean())
                t.wrap = it->get<bool>();
            else if (k == "align" && it->is_string() &&
                     (*it == "left" || *it == "center" || *it == "right"))
                t.align = *it == "left"    ? TextAlign::Left
                          : *it == "right" ? TextAlign::Right
                                           : TextAlign::Center;
            else
                Fail(n.path, "text: bad or unknown key '" + k + "'");
        }
        n.text = t;
    }

    std::vector<int> ChildrenOf(int node) {
        std::vector<int> out;
        for (size_t i = 0; i < nodes().size(); ++i)
            if (nodes()[i].parent == node) out.push_back(static_cast<int>(i));
        return out;
    }

    // "." or "" is the object itself, "a/b" a descendant, ".." the parent, "/a/b" from the top.
    int ResolvePath(int from, const std::string& path) {
        int cur = from;
        size_t pos = 0;
        if (!path.empty() && path[0] == '/') {
            cur = -1;
            pos = 1;
        }
        if (path.empty() || path == ".") return from;
        std::stringstream ss(path.substr(pos));
        std::string seg;
        while (std::getline(ss, seg, '/')) {
            if (seg.empty() || seg == ".") continue;
            if (seg == "..") {
                if (cur < 0) return -1;
                cur = nodes()[cur].parent;
                continue;
            }
            int next = -1;
            for (int c : ChildrenOf(cur))
                if (nodes()[c].name == seg) next = c;
            if (next < 0) return -1;
            cur = next;
        }
        return cur;
    }

    // The nearest controller, on `from` or up the tree (or on `target`), with operation `op`.
    bool Bind(int from, const json& entry, BindingDef& out, const std::string& what) {
        const std::string& path = nodes()[from].path;
        if (!entry.contains("handler") || !entry["handler"].is_string()) {
            Fail(path, what + ": needs a \"handler\" name");
            return false;
        }
        out.op = entry["handler"].get<std::string>();
        int start = from;
        bool explicitTarget = false;
        if (entry.contains("target")) {
            if (!entry["target"].is_string() ||
                (start = ResolvePath(from, entry["target"].get<std::string>())) < 0) {
                Fail(path, what + ": target '" + entry["target"].dump() + "' does not exist");
                return false;
            }
            explicitTarget = true;
        }
        const OpInfo* found = nullptr;
        for (int n = start; n >= 0 && !found; n = explicitTarget ? -1 : nodes()[n].parent) {
            const json& o = *raw_[n];
            if (!o.contains("controllers")) continue;
            int ci = 0;
            for (const json& c : o["controllers"]) {
                const ClassInfo* cls = c.contains("class") && c["class"].is_string()
                                           ? registry_.Find(c["class"])
                                           : nullptr;
                if (cls) {
                    if (const OpInfo* op = cls->FindOp(out.op)) {
                        found = op;
                        out.node = n;
                        out.controller = ci;
                        break;
                    }
                }
                ++ci;
            }
        }
        if (!found) {
            Fail(path, what + ": no controller " +
                           (explicitTarget ? "on its target" : "on the object or above it") +
                           " has a handler '" + out.op + "'");
            return false;
        }
        const json* arg = entry.contains("arg") ? &entry["arg"] : nullptr;
        out.arg.kind = found->arg;
        if (found->arg == ArgKind::None) {
            if (arg) Fail(path, what + ": handler '" + out.op + "' takes no argument");
            return true;
        }
        if (!arg) {
            // A slider's handler gets the value; others need an authored argument.
            if (what != "slider")
                Fail(path, what + ": handler '" + out.op + "' needs " + ArgKindName(found->arg));
            return true;
        }
        bool ok = false;
        switch (found->arg) {
        case ArgKind::Int:
            ok = FitsInt(*arg);
            if (ok) out.arg.i = arg->get<int>();
            break;
        case ArgKind::Float:
            ok = arg->is_number();
            if (ok) out.arg.f = arg->get<float>();
            break;
        case ArgKind::String:
            ok = arg->is_string();
            if (ok) out.arg.s = arg->get<std::string>();
            break;
        case ArgKind::Object:
            ok = arg->is_object() && arg->contains("object") && (*arg)["object"].is_string();
            if (ok) {
                out.arg.node = ResolvePath(from, (*arg)["object"].get<std::string>());
                if (out.arg.node < 0) {
                    Fail(path, what + ": argument object '" + (*arg)["object"].get<std::string>() +
                                   "' does not exist");
                    return false;
                }
            }
            break;
        case ArgKind::None:
            break;
        }
        if (!ok)
            Fail(path, what + ": handler '" + out.op + "' needs " + ArgKindName(found->arg) +
                           " as its \"arg\"");
        return ok;
    }

    bool ReadObjectField(int from, const json& v, int& node, const std::string& path,
                         const std::string& fieldDesc) {
        if (v.is_null()) {
            node = -1;
            return true;
        }
        if (!v.is_string()) return false;
        node = ResolvePath(from, v.get<std::string>());
        if (node < 0)
            Fail(path, fieldDesc + " names '" + v.get<std::string>() + "', which does not exist");
        return true;
    }

    bool ReadClip(const json& v, AudioClip& clip, const std::string& path,
                  const std::string& fieldDesc) {
        if (!v.is_string()) return false;
        clip.path = v.get<std::string>();
        if (!IsAssetPath(clip.path))
            Fail(path, fieldDesc + " names clip '" + clip.path + "', " + kOutsideRoot);
        else if (!clipExists_(clip.path))
            Fail(path, fieldDesc + " names clip '" + clip.path + "', which does not exist");
        else
            clip.duration = clipDuration_(clip.path);
        return true;
    }

    bool ReadSprite(const json& v, Sprite& s, const std::string& path,
                    const std::string& fieldDesc) {
        if (!v.is_string()) return false;
        s.path = v.get<std::string>();
        if (!IsAssetPath(s.path))
            Fail(path, fieldDesc + " names sprite '" + s.path + "', " + kOutsideRoot);
        else if (!spriteExists_(s.path))
            Fail(path, fieldDesc + " names sprite '" + s.path + "', which does not exist");
        return true;
    }

    // Reads a JSON array element by element; false when it is not an array or an element fails.
    template <class T, class ReadOne>
    static bool ReadList(const json& v, FieldDef& def, ReadOne readOne) {
        if (!v.is_array()) return false;
        std::vector<T> out;
        for (const auto& e : v) {
            T item{};
            if (!readOne(e, item)) return false;
            out.push_back(std::move(item));
        }
        def.value = std::move(out);
        return true;
    }

    template <class T> static bool ReadScalar(const json& e, T& out) {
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

    bool ReadField(int from, const FieldInfo& info, const json& v, FieldDef& def,
                   const std::string& path, const std::string& desc) {
        auto scalar = [&](auto tag) {
            decltype(tag) out{};
            if (!ReadScalar(v, out)) return false;
            def.value = std::move(out);
            return true;
        };
        auto sprite = [&](const json& e, Sprite& s) { return ReadSprite(e, s, path, desc); };
        auto clip = [&](const json& e, AudioClip& c) { return ReadClip(e, c, path, desc); };
        switch (info.kind) {
        case FieldKind::Int:
            return scalar(int{});
        case FieldKind::Float:
            return scalar(float{});
        case FieldKind::Bool:
            return scalar(bool{});
        case FieldKind::String:
            return scalar(std::string{});
        case FieldKind::Color: {
            Color c;
            if (!ReadColor(v, c)) return false;
            def.value = c;
            return true;
        }
        case FieldKind::IntList:
            return ReadList<int>(v, def, ReadScalar<int>);
        case FieldKind::FloatList:
            return ReadList<float>(v, def, ReadScalar<float>);
        case FieldKind::StringList:
            return ReadList<std::string>(v, def, ReadScalar<std::string>);
        case FieldKind::Object: {
            int node = -1;
            if (!ReadObjectField(from, v, node, path, desc)) return false;
            def.nodes = {node};
            return true;
        }
        case FieldKind::ObjectList: {
            if (!v.is_array()) return false;
            for (const auto& e : v) {
                int node = -1;
                if (!ReadObjectField(from, e, node, path, desc)) return false;
                def.nodes.push_back(node);
            }
            return true;
        }
        case FieldKind::Sprite: {
            Sprite s;
            if (!sprite(v, s)) return false;
            def.value = s;
            return true;
        }
        case FieldKind::SpriteList:
            return ReadList<Sprite>(v, def, sprite);
        case FieldKind::Clip: {
            AudioClip c;
            if (!clip(v, c)) return false;
            def.value = c;
            return true;
        }
        case FieldKind::ClipList:
            return ReadList<AudioClip>(v, def, clip);
        }
        return false;
    }

    void ResolveNode(int index) {
        const json& o = *raw_[index];
        PrefabNode& n = nodes()[index];
        const std::string path = n.path;
        if (o.contains("controllers")) {
            if (!o["controllers"].is_array()) return Fail(path, "\"controllers\" must be an array");
            for (const json& c : o["controllers"]) {
                ControllerDef def;
                if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
                    Fail(path, "a controller needs a \"class\" name");
                    n.controllers.push_back(def);
                    continue;
                }
                std::string cls = c["class"].get<std::string>();
                def.cls = registry_.Find(cls);
                if (!def.cls) {
                    Fail(path, "unknown controller class '" + cls + "'");
                    n.controllers.push_back(def);
                    continue;
                }
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "class" && it.key() != "fields")
                        Fail(path, cls + ": unknown key '" + it.key() + "'");
                if (c.contains("fields")) {
                    const json& fields = c["fields"];
                    if (!fields.is_object()) {
                        Fail(path, cls + ": \"fields\" must be an object");
                    } else {
                        for (auto it = fields.begin(); it != fields.end(); ++it) {
                            const FieldInfo* info = def.cls->FindField(it.key());
                            std::string desc = "field '" + it.key() + "' of " + cls;
                            if (!info) {
                                Fail(path, cls + " has no field '" + it.key() + "'");
                                continue;
                            }
                            FieldDef fd;
                            fd.info = info;
                            if (!ReadField(index, *info, *it, fd, path, desc))
                                Fail(path, desc + " must be " + FieldKindName(info->kind) +
                                               ", not " + it->dump());
                            def.fields.push_back(std::move(fd));
                        }
                    }
                }
                n.controllers.push_back(std::move(def));
            }
        }
        if (o.contains("button")) {
            n.hasButton = true;
            BindingDef b;
            if (!o["button"].is_object()) {
                Fail(path, "\"button\" must be an object");
            } else {
                CheckKeys(o["button"], {"handler", "target", "arg"}, "button",
                          [&](const std::string& m) { Fail(path, m); });
                if (Bind(index, o["button"], b, "button")) n.button = b;
            }
        }
        if (o.contains("slider")) {
            const json& s = o["slider"];
            SliderDef sd;
            if (!s.is_object()) {
                Fail(path, "\"slider\" must be an object");
            } else {
                CheckKeys(s, {"value", "min", "max", "handler", "target", "arg"}, "slider",
                          [&](const std::string& m) { Fail(path, m); });
                ReadNumber(s, "value", sd.value, path, "slider");
                ReadNumber(s, "min", sd.min, path, "slider");
                ReadNumber(s, "max", sd.max, path, "slider");
                if (s.contains("handler")) {
                    BindingDef b;
                    if (Bind(index, s, b, "slider")) {
                        if (b.arg.kind != ArgKind::Float)
                            Fail(path, "slider: handler '" + b.op + "' must take a float");
                        sd.handler = b;
                    }
                }
            }
            n.slider = sd;
        }
        if (o.contains("animation")) ParseAnimation(index, o["animation"]);
    }

    void ParseAnimation(int index, const json& a) {
        const std::string path = nodes()[index].path;
        if (!a.is_object()) return Fail(path, "\"animation\" must be an object");
        AnimationDef def;
        auto fail = [&](const std::string& m) { Fail(path, m); };
        CheckKeys(a, {"duration", "loop", "speed", "tracks", "events"}, "animation", fail);
        ReadNumber(a, "duration", def.duration, path, "animation");
        ReadNumber(a, "speed", def.speed, path, "animation");
        if (a.contains("loop")) {
            if (a["loop"].is_boolean())
                def.loop = a["loop"];
            else
                Fail(path, "animation: \"loop\" must be true or false");
        }
        for (const char* list : {"tracks", "events"})
            if (a.contains(list) && !a[list].is_array())
                Fail(path, std::string("animation: \"") + list + "\" must be an array");
        static const std::set<std::string> props = {"x", "y", "scale", "angle", "alpha", "shown"};
        if (a.contains("tracks") && a["tracks"].is_array()) {
            for (const json& t : a["tracks"]) {
                if (!t.is_object()) {
                    Fail(path, "animation: a track must be an object");
                    continue;
                }
                CheckKeys(t, {"target", "property", "keys"}, "animation track", fail);
                TrackDef td;
                std::string target = t.contains("target") && t["target"].is_string()
                                         ? t["target"].get<std::string>()
                                         : ".";
                td.target = ResolvePath(index, target);
                if (td.target < 0)
                    Fail(path, "animation: track target '" + target + "' does not exist");
                td.property = t.contains("property") && t["property"].is_string()
                                  ? t["property"].get<std::string>()
                                  : "";
                if (!props.count(td.property))
                    Fail(path, "animation: unknown property '" + td.property + "'");
                if (t.contains("keys") && !t["keys"].is_array())
                    Fail(path, "animation: \"keys\" must be an array of [time, value]");
                if (t.contains("keys") && t["keys"].is_array()) {
                    for (const json& k : t["keys"]) {
                        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                            td.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
                        else
                            Fail(path, "animation: a key must be [time, value]");
                    }
                }
                std::sort(td.keys.begin(), td.keys.end());
                def.tracks.push_back(std::move(td));
            }
        }
        if (a.contains("events") && a["events"].is_array()) {
            for (const json& e : a["events"]) {
                if (!e.is_object()) {
                    Fail(path, "animation: an event must be an object");
                    continue;
                }
                CheckKeys(e, {"time", "handler", "target", "arg"}, "animation event", fail);
                if (e.contains("time") && !e["time"].is_number())
                    Fail(path, "animation event: \"time\" must be a number of seconds");
                BindingDef b;
                float time =
                    e.contains("time") && e["time"].is_number() ? e["time"].get<float>() : 0;
                if (Bind(index, e, b, "animation event")) def.events.emplace_back(time, b);
            }
        }
        nodes()[index].animation = std::move(def);
    }

    std::string file_;
    const Registry& registry_;
    std::vector<std::string>& messages_;
    const std::function<bool(const std::string&)>& spriteExists_;
    const std::function<bool(const std::string&)>& clipExists_;
    const std::function<float(const std::string&)>& clipDuration_;
    Prefab* prefab_ = nullptr;
    std::vector<const json*> raw_;
    bool failed_ = false;
    bool tooDeep_ = false;
};

Arg MakeArg(const ArgDef& a, const std::vector<ObjectRef>& refs) {
    switch (a.kind) {
    case ArgKind::Int:
        return a.i;
    case ArgKind::Float:
        return a.f;
    case ArgKind::String:
        return a.s;
    case ArgKind::Object:
        return a.node >= 0 ? refs[a.node] : ObjectRef();
    case ArgKind::None:
        break;
    }
    return std::monostate{};
}

HandlerBinding MakeBinding(const BindingDef& b, const std::vector<ObjectRef>& refs) {
    HandlerBinding h;
    if (b.node < 0) return h;
    h.object = refs[b.node];
    h.controller = b.controller;
    h.op = b.op;
    h.arg = MakeArg(b.arg, refs);
    return h;
}

} // namespace

std::shared_ptr<Prefab> ParsePrefab(const std::string& file, const std::string& text,
                                    const Registry& registry,
                                    const std::function<bool(const std::string&)>& spriteExists,
                                    const std::function<bool(const std::string&)>& clipExists,
                                    const std::function<float(const std::string&)>& clipDuration,
                                    std::vector<std::string>& messages) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        messages.push_back(file + ": not valid JSON");
        return nullptr;
    }
    Parser p(file, registry, messages, spriteExists, clipExists, clipDuration);
    return p.Parse(doc);
}

DataLoader::DataLoader(std::string assetRoot, const Registry& registry, Reporter report)
    : root_(std::move(assetRoot)), registry_(registry), report_(std::move(report)) {}

bool IsAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string seg;
    while (std::getline(ss, seg, '/'))
        if (seg == "..") return false;
    return true;
}

bool DataLoader::SpriteExists(const std::string& path) const {
    if (!IsAssetPath(path)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(root_) / (path + ".png"), ec);
}

bool DataLoader::ClipExists(const std::string& path) const {
    if (!IsAssetPath(path)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(root_) / (path + ".ogg"), ec);
}

float DataLoader::ClipDuration(const std::string& path) {
    if (!IsAssetPath(path)) return 0;
    auto it = clipDurations_.find(path);
    if (it != clipDurations_.end()) return it->second;
    float d = OggDurationSeconds((fs::path(root_) / (path + ".ogg")).string());
    clipDurations_[path] = d;
    return d;
}

std::shared_ptr<const Prefab> DataLoader::LoadFile(const std::string& file, bool reportMissing) {
    if (!IsAssetPath(file)) return nullptr;
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::ifstream in(fs::path(root_) / file, std::ios::binary);
    if (!in) {
        if (reportMissing && report_) report_(file + ": file not found");
        return nullptr; // not cached: a later build may add it
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> messages;
    auto prefab = ParsePrefab(
        file, ss.str(), registry_, [this](const std::string& p) { return SpriteExists(p); },
        [this](const std::string& p) { return ClipExists(p); },
        [this](const std::string& p) { return ClipDuration(p); }, messages);
    if (report_)
        for (const auto& m : messages)
            report_(m);
    cache_[file] = prefab;
    return prefab;
}

std::shared_ptr<const Prefab> DataLoader::LoadPrefab(const std::string& path) {
    if (!IsAssetPath(path) || path.find("..") != std::string::npos) return nullptr;
    auto p = LoadFile(path + ".json", false);
    if (p && p->nodes.empty()) return nullptr;
    return p;
}

std::shared_ptr<const Prefab> DataLoader::LoadScenePrefab(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return nullptr;
    return LoadFile("scenes/" + name + ".json", true);
}

std::vector<ObjectRef> DataLoader::Build(World& world, const Prefab& prefab, ObjectRef parent) {
    std::vector<ObjectRef> refs(prefab.nodes.size());
    std::vector<ObjectRef> roots;
    for (size_t i = 0; i < prefab.nodes.size(); ++i) {
        const PrefabNode& n = prefab.nodes[i];
        ObjectRef p = n.parent >= 0 ? refs[n.parent] : parent;
        ObjectRef r = world.CreateObject(n.name, p);
        refs[i] = r;
        if (n.parent < 0) roots.push_back(r);
        SceneObject* o = world.Resolve(r);
        o->tag = n.tag;
        o->shown = n.shown;
        o->local = n.local;
        o->size = n.size;
        o->image = n.image;
        o->text = n.text;
    }
    for (size_t i = 0; i < prefab.nodes.size(); ++i) {
        const PrefabNode& n = prefab.nodes[i];
        for (const ControllerDef& cd : n.controllers) {
            if (!cd.cls) continue;
            std::unique_ptr<Controller> c = cd.cls->create();
            c->classInfo = cd.cls;
            Controller* ctl = world.AddController(refs[i], std::move(c));
            for (const FieldDef& fd : cd.fields) {
                if (fd.info->kind == FieldKind::Object) {
                    fd.info->set(*ctl, fd.nodes[0] >= 0 ? refs[fd.nodes[0]] : ObjectRef());
                } else if (fd.info->kind == FieldKind::ObjectList) {
                    std::vector<ObjectRef> list;
                    for (int nd : fd.nodes)
                        list.push_back(nd >= 0 ? refs[nd] : ObjectRef());
                    fd.info->set(*ctl, list);
                } else {
                    fd.info->set(*ctl, fd.value);
                }
            }
        }
    }
    for (size_t i = 0; i < prefab.nodes.size(); ++i) {
        const PrefabNode& n = prefab.nodes[i];
        SceneObject* o = world.Resolve(refs[i]);
        if (n.hasButton) {
            o->button.emplace();
            if (n.button) o->button->onClick = MakeBinding(*n.button, refs);
        }
        if (n.slider) {
            o->slider.emplace();
            o->slider->value = n.slider->value;
            o->slider->min = n.slider->min;
            o->slider->max = n.slider->max;
            if (n.slider->handler)
                o->slider->onValueChanged = MakeBinding(*n.slider->handler, refs);
        }
        if (n.animation) {
            auto anim = std::make_unique<Animation>();
            anim->duration = n.animation->duration;
            anim->loop = n.animation->loop;
            anim->speed = n.animation->speed;
            for (const TrackDef& t : n.animation->tracks)
                anim->tracks.push_back(
                    {t.target >= 0 ? refs[t.target] : ObjectRef(), t.property, t.keys});
            for (const auto& [time, b] : n.animation->events)
                anim->events.push_back({time, MakeBinding(b, refs)});
            o->animation = std::move(anim);
        }
    }
    return roots;
}

bool DataLoader::Call(Controller& controller, const std::string& op, const Arg& arg) {
    if (!controller.classInfo) return false;
    const OpInfo* info = controller.classInfo->FindOp(op);
    if (!info) return false;
    info->invoke(controller, arg);
    return true;
}

std::vector<std::string> DataLoader::CheckFile(const std::string& file) {
    std::ifstream in(fs::path(root_) / file, std::ios::binary);
    if (!in) return {file + ": file not found"};
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> messages;
    auto prefab = ParsePrefab(
        file, ss.str(), registry_, [this](const std::string& p) { return SpriteExists(p); },
        [this](const std::string& p) { return ClipExists(p); },
        [this](const std::string& p) { return ClipDuration(p); }, messages);
    bool isScene = file.rfind("scenes/", 0) == 0;
    if (prefab && !isScene && prefab->nodes.size() > 0) {
        int roots = 0;
        for (const auto& n : prefab->nodes)
            roots += n.parent < 0;
        if (roots != 1) messages.push_back(file + ": a template must have exactly one root object");
    }
    return messages;
}

std::vector<std::string> DataLoader::ListFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root_).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> DataLoader::CheckAll() {
    std::vector<std::string> files = ListFiles();
    std::vector<std::string> all;
    if (files.empty()) all.push_back(root_ + ": no packaged JSON files found");
    for (const auto& f : files) {
        auto m = CheckFile(f);
        all.insert(all.end(), m.begin(), m.end());
    }
    return all;
}

} // namespace engine
