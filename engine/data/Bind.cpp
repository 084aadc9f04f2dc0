/*
 * Turns the raw records of one file into a Prefab in which object paths and handler names have
 * become node and controller indices. BindPrefab hands the records to a Binder, which moves the
 * nodes over and then makes three passes: images and controllers with their fields, then buttons,
 * sliders and animations, then the class checks. The passes share the node list, the child table
 * and the record of bound handlers, so their order matters. A problem is noted and the work goes
 * on, so that one run gathers many of them; the prefab is withheld at the end if there was any.
 */
#include "engine/data/Bind.h"

#include <set>
#include <tuple>

#include "engine/data/Loader.h"
#include "engine/services/FileSystem.h"

namespace engine {

namespace {

const char* const kOutsideRoot = "must be a relative path inside the asset root";

// Fields of these kinds hold node indices in FieldDef::nodes instead of a value, so binding by
// name, the class checks and TextsOf treat them apart.
bool IsObjectKind(FieldKind k) {
    return k == FieldKind::Object || k == FieldKind::ObjectList;
}

// Outside is settled from the text of the path alone; Ok and Missing come from asking a probe.
enum class AssetState { Ok, Outside, Missing };

// Good for one Run: the raw nodes are moved from, and the tables at the end of the class fill up
// on the way. It keeps references to its arguments, which must outlive it.
class Binder {
  public:
    Binder(RawPrefab& raw, const AssetProbes& probes, Problems& problems)
        : raw_(raw), probes_(probes), problems_(problems) {}

    // Returns null if `problems_` holds anything at the end, parse problems included, so a caller
    // never gets a half-bound prefab.
    std::shared_ptr<Prefab> Run() {
        auto prefab = std::make_shared<Prefab>();
        prefab->file = problems_.File();
        prefab_ = prefab.get();
        const int count = static_cast<int>(raw_.nodes.size());
        // One slot more than there are nodes, because the top level has index -1 and is shifted to
        // slot 0. With nodes A (parent -1) and B (parent 0), children_[0] is {0} and children_[1]
        // is {1}.
        children_.assign(raw_.nodes.size() + 1, {});
        for (RawNode& r : raw_.nodes) {
            children_[r.node.parent + 1].push_back(static_cast<int>(nodes().size()));
            // Only the node part moves out; its controllers, button, slider and animation stay in
            // raw_.nodes under the same index for the passes below.
            nodes().push_back(std::move(r.node));
        }
        // Controllers first: handlers bind to them, and checks see what the handlers bound.
        for (int i = 0; i < count; ++i) {
            CheckImage(i);
            BindControllers(i);
        }
        // Needs the pass above finished for the whole tree, not just for node i: a target path may
        // lead to a controller on a node with a higher index.
        for (int i = 0; i < count; ++i)
            BindComponents(i);
        // A check may ask about handlers bound from anywhere in the file, so the checks wait for
        // the last binding.
        for (int i = 0; i < count; ++i)
            RunChecks(i);
        if (problems_.Any()) return nullptr;
        return prefab;
    }

  private:
    std::vector<PrefabNode>& nodes() { return prefab_->nodes; }

    void Fail(int node, const std::string& reason) { problems_.Add(nodes()[node].path, reason); }

    // Walks up the parents; a node does not count as below itself.
    bool IsBelow(int node, int ancestor) {
        for (int n = nodes()[node].parent; n >= 0; n = nodes()[n].parent)
            if (n == ancestor) return true;
        return false;
    }

    // "." or "" is the object itself, "a/b" a descendant, ".." the parent, "/a/b" from the top.
    int ResolvePath(int from, const std::string& path) {
        if (path.empty() || path == ".") return from;
        int cur = from;
        size_t pos = 0;
        if (path[0] == '/') {
            // -1 stands above the top-level nodes, so the first segment is looked up in
            // children_[0].
            cur = -1;
            pos = 1;
        }
        bool found = true;
        ForEachPart(path.substr(pos), '/', [&](const std::string& seg) {
            if (!found || seg.empty() || seg == ".") return;
            if (seg == "..") {
                // Going up from a top-level node gives -1, from which another top-level node can
                // still be named: with A as node 0 and B as node 1, "../B" from A goes 0, -1, 1. A
                // second ".." in a row would fail there.
                if (cur < 0)
                    found = false;
                else
                    cur = nodes()[cur].parent;
                return;
            }
            int next = -1;
            // The loop has no break, so among siblings of the same name the last one wins.
            for (int c : children_[cur + 1])
                if (nodes()[c].name == seg) next = c;
            if (next < 0) found = false;
            cur = next;
        });
        if (!found) return -1;
        // A path that ends above the top level, such as "/" or ".." from a top-level node, also
        // gives -1, which callers treat as not found.
        return cur;
    }

    AssetState CheckAsset(const std::string& path,
                          const std::function<bool(const std::string&)>& exists) {
        // The probe is not asked about a path that breaks the rules for asset paths.
        if (!IsAssetPath(path)) return AssetState::Outside;
        return exists(path) ? AssetState::Ok : AssetState::Missing;
    }

    void CheckImage(int i) {
        const std::optional<Image>& img = nodes()[i].image;
        // An image may have no sprite, so an empty path is passed over before it reaches
        // CheckAsset, which would call it Outside.
        if (!img || img->sprite.empty()) return;
        switch (CheckAsset(img->sprite, probes_.spriteExists)) {
        case AssetState::Outside:
            return Fail(i, "image: sprite '" + img->sprite + "' " + kOutsideRoot);
        case AssetState::Missing:
            return Fail(i, "image: sprite '" + img->sprite + "' does not exist");
        case AssetState::Ok:
            return;
        }
    }

    // Checks a sprite or clip path of a field; `what` is "sprite" or "clip".
    bool CheckFieldAsset(int i, const std::string& desc, const char* what, const std::string& path,
                         const std::function<bool(const std::string&)>& exists) {
        const std::string named = desc + " names " + what + " '" + path + "', ";
        // An empty path counts as Outside here, because IsAssetPath refuses it; only an image's
        // own sprite may be empty.
        switch (CheckAsset(path, exists)) {
        case AssetState::Outside:
            Fail(i, named + kOutsideRoot);
            return false;
        case AssetState::Missing:
            Fail(i, named + "which does not exist");
            return false;
        case AssetState::Ok:
            break;
        }
        return true;
    }

    // Changes the clip in place, inside the field's value, and asks for the duration only once the
    // clip is known to exist.
    void CheckClip(int i, const std::string& desc, AudioClip& clip) {
        if (CheckFieldAsset(i, desc, "clip", clip.path, probes_.clipExists))
            clip.duration = probes_.clipDuration(clip.path);
    }

    // Moves the parsed value out of `f` and resolves its object paths from node `i`, the object
    // that holds the controller. The field is returned even when a problem was noted.
    FieldDef BindField(int i, RawField& f, const std::string& desc) {
        FieldDef fd;
        fd.info = f.info;
        fd.value = std::move(f.value);
        for (const std::optional<std::string>& p : f.paths) {
            // An entry without a path becomes -1 and is no problem. It still takes its place, so
            // nodes[k] belongs to paths[k].
            int node = p ? ResolvePath(i, *p) : -1;
            if (p && node < 0) Fail(i, desc + " names '" + *p + "', which does not exist");
            fd.nodes.push_back(node);
        }
        // The value holds one alternative at a time, so at most one of the four tests from here on
        // matches.
        if (auto* s = std::get_if<Sprite>(&fd.value))
            CheckFieldAsset(i, desc, "sprite", s->path, probes_.spriteExists);
        if (auto* list = std::get_if<std::vector<Sprite>>(&fd.value))
            for (const Sprite& s : *list)
                CheckFieldAsset(i, desc, "sprite", s.path, probes_.spriteExists);
        if (auto* c = std::get_if<AudioClip>(&fd.value)) CheckClip(i, desc, *c);
        if (auto* list = std::get_if<std::vector<AudioClip>>(&fd.value))
            for (AudioClip& c : *list)
                CheckClip(i, desc, c);
        return fd;
    }

    // An object field the file leaves unbound: the one descendant of node `i` of its name.
    void BindByName(int i, const FieldInfo& info, const std::string& desc, ControllerDef& def) {
        const std::string& path = nodes()[i].path;
        if (info.kind == FieldKind::ObjectList)
            return Fail(i, desc + " is not bound: a list of objects must be bound in \"fields\"");
        std::vector<int> found;
        // Relies on the nodes being in depth-first order, where the descendants of i follow it
        // without a gap, so that the first node not below i ends the search. With parents -1, 0,
        // 1, 0 and i = 1, node 2 is examined and node 3 stops the loop.
        for (int j = i + 1; j < static_cast<int>(nodes().size()) && IsBelow(j, i); ++j)
            if (nodes()[j].name == info.name) found.push_back(j);
        if (found.empty())
            return Fail(i, desc + " is not bound, and no object below '" + path + "' is named '" +
                               info.name + "'");
        // Two matches are not settled by order, as ResolvePath does for siblings; the message
        // lists every candidate so that the file can name one.
        if (found.size() > 1) {
            std::string list;
            for (int j : found)
                list += (list.empty() ? "'" : ", '") + nodes()[j].path + "'";
            return Fail(i, desc + " is not bound, and it is ambiguous which object below '" + path +
                               "' it names (" + list + "): bind it in \"fields\"");
        }
        FieldDef fd;
        // Points into the class's own field table, which must therefore outlive the prefab.
        fd.info = &info;
        fd.nodes = {found[0]};
        def.fields.push_back(std::move(fd));
    }

    // Binds the fields the file gives first, then looks up by name the required object fields it
    // leaves out. An optional object field that is left out gets no FieldDef at all.
    void BindControllers(int i) {
        for (RawController& rc : raw_.nodes[i].controllers) {
            ControllerDef def;
            def.cls = rc.cls;
            if (rc.cls) {
                std::set<std::string> bound;
                for (RawField& f : rc.fields) {
                    // Noted before the test for a broken field, so that such a field is not also
                    // looked up by name and reported as unbound.
                    bound.insert(f.info->name);
                    if (f.broken) continue;
                    def.fields.push_back(
                        BindField(i, f, "field '" + f.info->name + "' of " + rc.cls->name));
                }
                for (const FieldInfo& info : rc.cls->fields)
                    if (IsObjectKind(info.kind) && !info.optional && !bound.count(info.name))
                        BindByName(i, info, "field '" + info.name + "' of " + rc.cls->name, def);
            }
            // An entry without a class still gets its slot, so controller indices match the order
            // in raw_.
            nodes()[i].controllers.push_back(std::move(def));
        }
    }

    // Binds a handler and keeps a copy, so that class checks can read its argument.
    bool BindHandler(int from, const RawBinding& entry, BindingDef& out, const std::string& what) {
        bool ok = ResolveHandler(from, entry, out, what);
        // By now `out` is complete, argument included. A handler that failed to resolve stays out
        // of the list, so ArgsOf does not see it.
        if (ok) bindings_.push_back(out);
        return ok;
    }

    // The nearest controller, on `from` or up the tree (or on the target), with the handler.
    bool ResolveHandler(int from, const RawBinding& entry, BindingDef& out,
                        const std::string& what) {
        if (entry.broken || !entry.handler) return false; // reported when parsed
        out.op = *entry.handler;
        int start = from;
        if (entry.target && (start = ResolvePath(from, *entry.target)) < 0) {
            Fail(from, what + ": target '" + *entry.target + "' does not exist");
            return false;
        }
        const OpInfo* found = nullptr;
        // Without a target the search climbs to the top level; with one, only the target's own
        // controllers are tried. On one object, the first controller with the handler wins.
        for (int n = start; n >= 0 && !found; n = entry.target ? -1 : nodes()[n].parent) {
            const auto& controllers = nodes()[n].controllers;
            for (size_t ci = 0; ci < controllers.size() && !found; ++ci) {
                if (!controllers[ci].cls) continue;
                found = controllers[ci].cls->FindOp(out.op);
                // Written on every try, so after a match they name the match; the branch for no
                // match sets them back to -1.
                out.node = n;
                out.controller = static_cast<int>(ci);
            }
        }
        if (!found) {
            out.node = out.controller = -1;
            Fail(from, what + ": no controller " +
                           (entry.target ? "on its target" : "on the object or above it") +
                           " has a handler '" + out.op + "'");
            return false;
        }
        // Recorded before the argument is examined, so that a bad argument does not also make a
        // class check report the handler as unbound.
        boundOps_.insert({out.node, out.controller, out.op});
        const RawArg& arg = entry.arg;
        // Set even when no argument is authored, because BindComponents reads it to see whether a
        // slider's handler takes a float.
        out.arg.kind = found->arg;
        const std::string needs =
            what + ": handler '" + out.op + "' needs " + ArgKindName(found->arg);
        if (found->arg == ArgKind::None) {
            if (arg.present) Fail(from, what + ": handler '" + out.op + "' takes no argument");
            // A superfluous argument is reported, but the binding stands and the class checks
            // still see it.
            return true;
        }
        if (!arg.present) {
            // A slider's handler gets the value; others need an authored argument.
            if (what != "slider") Fail(from, needs);
            return true;
        }
        bool ok = false;
        switch (found->arg) {
        case ArgKind::Int:
            if ((ok = arg.asInt.has_value())) out.arg.i = *arg.asInt;
            break;
        case ArgKind::Float:
            if ((ok = arg.asFloat.has_value())) out.arg.f = *arg.asFloat;
            break;
        case ArgKind::String:
            if ((ok = arg.asString.has_value())) out.arg.s = *arg.asString;
            break;
        case ArgKind::Object:
            if ((ok = arg.objectPath.has_value())) {
                // Resolved from the object that holds the binding, not from the target or from the
                // controller that was found.
                out.arg.node = ResolvePath(from, *arg.objectPath);
                if (out.arg.node < 0) {
                    Fail(from, what + ": argument object '" + *arg.objectPath + "' does not exist");
                    return false;
                }
            }
            break;
        case ArgKind::None:
            break;
        }
        if (!ok) Fail(from, needs + " as its \"arg\"");
        return ok;
    }

    // Reads what is left of raw node `i` and fills the prefab node of the same index. A handler
    // that does not bind is left out, and the rest of the node is still bound so that its problems
    // show up in the same run.
    void BindComponents(int i) {
        RawNode& raw = raw_.nodes[i];
        PrefabNode& n = nodes()[i];
        if (raw.button) {
            BindingDef b;
            if (BindHandler(i, *raw.button, b, "button")) n.button = b;
        }
        if (raw.slider) {
            SliderDef sd;
            sd.settings = raw.slider->settings;
            BindingDef b;
            // A slider may have no handler; then only its settings are kept.
            if (raw.slider->handler.given && BindHandler(i, raw.slider->handler, b, "slider")) {
                // ResolveHandler lets a slider's handler go without an argument whatever kind it
                // takes, so the float is demanded here.
                if (b.arg.kind != ArgKind::Float)
                    Fail(i, "slider: handler '" + b.op + "' must take a float");
                sd.handler = b;
            }
            n.slider = sd;
        }
        if (raw.animation) {
            AnimationDef def;
            def.settings = raw.animation->settings;
            for (RawTrack& t : raw.animation->tracks) {
                // An empty target or "." animates the object itself.
                TrackDef td{ResolvePath(i, t.target), t.property, std::move(t.keys)};
                if (td.target < 0)
                    Fail(i, "animation: track target '" + t.target + "' does not exist");
                def.tracks.push_back(std::move(td));
            }
            for (const auto& [time, e] : raw.animation->events) {
                BindingDef b;
                if (BindHandler(i, e, b, "animation event")) def.events.emplace_back(time, b);
            }
            nodes()[i].animation = std::move(def);
        }
    }

    // Runs the class checks of each controller on node `i` against what the file authored.
    void RunChecks(int i) {
        const std::vector<ControllerDef>& controllers = nodes()[i].controllers;
        for (size_t ci = 0; ci < controllers.size(); ++ci) {
            const ControllerDef& def = controllers[ci];
            if (!def.cls || def.cls->checks.empty()) continue;
            std::map<std::string, FieldValue> values;
            // Object fields are left out because they have no value here; a check reaches the
            // texts of those objects through TextsOf.
            for (const FieldDef& f : def.fields)
                if (!IsObjectKind(f.info->kind)) values[f.info->name] = f.value;
            const int controller = static_cast<int>(ci);
            // The callbacks refer to this Binder and to `def`, so a check may use them during its
            // call but must not store them.
            AuthoredController authored{
                values,
                [this, i, controller](const std::string& op) {
                    return boundOps_.count({i, controller, op}) > 0;
                },
                [this, i, controller](const std::string& op) { return ArgsOf(i, controller, op); },
                [this, &def](const std::string& field) { return TextsOf(def, field); }};
            std::vector<std::string> found;
            for (const ClassCheck& check : def.cls->checks)
                check(authored, found);
            for (const std::string& p : found)
                Fail(i, def.cls->name + ": " + p);
        }
    }

    // Gives one entry per resolved binding of the handler, ordered by node and, within a node,
    // button, slider, animation events. Two buttons that pass 3 and 7 to the same handler give {3,
    // 7}.
    std::vector<Arg> ArgsOf(int node, int controller, const std::string& op) const {
        std::vector<Arg> out;
        for (const BindingDef& b : bindings_) {
            if (b.node != node || b.controller != controller || b.op != op) continue;
            switch (b.arg.kind) {
            case ArgKind::Int:
                out.emplace_back(b.arg.i);
                break;
            case ArgKind::Float:
                out.emplace_back(b.arg.f);
                break;
            case ArgKind::String:
                out.emplace_back(b.arg.s);
                break;
            // Object arguments and handlers without one still add an entry, so the size of the
            // result is the number of bindings.
            default:
                out.emplace_back();
                break;
            }
        }
        return out;
    }

    // Gives one text per object of the field, in authored order. An empty reference or an object
    // without text gives "", so that positions still match.
    std::vector<std::string> TextsOf(const ControllerDef& def, const std::string& field) {
        std::vector<std::string> out;
        for (const FieldDef& f : def.fields) {
            if (f.info->name != field || !IsObjectKind(f.info->kind)) continue;
            for (int n : f.nodes) {
                const PrefabNode* node = n >= 0 ? &nodes()[n] : nullptr;
                out.push_back(node && node->text ? node->text->text : "");
            }
        }
        return out;
    }

    RawPrefab& raw_;
    const AssetProbes& probes_;
    Problems& problems_;
    // Set by Run, whose shared_ptr owns the prefab; the helpers may be called only while Run is at
    // work.
    Prefab* prefab_ = nullptr;
    std::vector<std::vector<int>> children_;               // [0]: the top level, [n + 1]: node n
    std::set<std::tuple<int, int, std::string>> boundOps_; // (node, controller, op) bound
    std::vector<BindingDef> bindings_;                     // every resolved binding, for its arg
};

} // namespace

std::shared_ptr<Prefab> BindPrefab(RawPrefab raw, const AssetProbes& probes, Problems& problems) {
    // `raw` was taken by value, so the Binder can move its contents out, and it lives until Run
    // has returned.
    return Binder(raw, probes, problems).Run();
}

} // namespace engine
