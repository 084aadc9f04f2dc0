/*
 * Creates a prefab's objects in a world, in three loops over the same node list. The first makes
 * the objects and records each reference under its node index, the second adds controllers and
 * sets their fields, and the third attaches buttons, sliders and animations. The later loops turn
 * node indices into references through that table, so it must be complete before a field, handler
 * or track is set. The prefab is only read, so it can be built again.
 */
#include "engine/data/Build.h"

#include <memory>

namespace engine {

namespace {

// The object built for node `node`; none for -1.
ObjectRef RefOf(int node, const std::vector<ObjectRef>& refs) {
    return node >= 0 ? refs[node] : ObjectRef();
}

Arg MakeArg(const ArgDef& a, const std::vector<ObjectRef>& refs) {
    switch (a.kind) {
    case ArgKind::Int:
        return a.i;
    case ArgKind::Float:
        return a.f;
    case ArgKind::String:
        return a.s;
    case ArgKind::Object:
        return RefOf(a.node, refs);
    case ArgKind::None:
        break;
    }
    return std::monostate{};
}

HandlerBinding MakeBinding(const BindingDef& b, const std::vector<ObjectRef>& refs) {
    HandlerBinding h;
    // A binding that names no node gives an unbound handler.
    if (b.node < 0) return h;
    h.object = refs[b.node];
    h.controller = b.controller;
    h.op = b.op;
    h.arg = MakeArg(b.arg, refs);
    return h;
}

} // namespace

std::vector<ObjectRef> BuildPrefab(World& world, const Prefab& prefab, ObjectRef parent) {
    std::vector<ObjectRef> refs(prefab.nodes.size());
    std::vector<ObjectRef> roots;
    for (size_t i = 0; i < prefab.nodes.size(); ++i) {
        const PrefabNode& n = prefab.nodes[i];
        // Parents must come before their children in the node list, because refs[n.parent] has to
        // be filled by now.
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
        o->stack = n.stack;
    }
    for (size_t i = 0; i < prefab.nodes.size(); ++i) {
        const PrefabNode& n = prefab.nodes[i];
        for (const ControllerDef& cd : n.controllers) {
            if (!cd.cls) continue;
            std::unique_ptr<Controller> c = cd.cls->create();
            // DataLoader finds handlers through classInfo; without it, Call would return false for
            // every one.
            c->classInfo = cd.cls;
            c->type = cd.cls->type;
            Controller* ctl = world.AddController(refs[i], std::move(c));
            for (const FieldDef& fd : cd.fields) {
                if (fd.info->kind == FieldKind::Object) {
                    // Node -1 sets an empty reference. An optional field the file left out has no
                    // FieldDef, so it keeps what create() gave it.
                    fd.info->set(*ctl, fd.nodes.empty() ? ObjectRef() : RefOf(fd.nodes[0], refs));
                } else if (fd.info->kind == FieldKind::ObjectList) {
                    std::vector<ObjectRef> list;
                    // Empty references keep their place: nodes {4, -1, 6} give three entries with
                    // the middle one empty.
                    for (int nd : fd.nodes)
                        list.push_back(RefOf(nd, refs));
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
            // A button without a handler is still created, with onClick unbound.
            if (n.button) o->button->onClick = MakeBinding(*n.button, refs);
        }
        if (n.slider) {
            o->slider = n.slider->settings;
            if (n.slider->handler)
                o->slider->onValueChanged = MakeBinding(*n.slider->handler, refs);
        }
        if (n.animation) {
            auto anim = std::make_unique<Animation>(n.animation->settings);
            // The keys are copied, as the prefab may serve later builds.
            for (const TrackDef& t : n.animation->tracks)
                anim->tracks.push_back({RefOf(t.target, refs), t.property, t.keys});
            for (const auto& [time, b] : n.animation->events)
                anim->events.push_back({time, MakeBinding(b, refs)});
            o->animation = std::move(anim);
        }
    }
    return roots;
}

} // namespace engine
