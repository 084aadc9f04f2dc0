/*
 * Keeps the table of controller classes by name and turns a name into a live controller. Add files
 * a finished description, Find hands out a pointer into the map, and Create uses that pointer to
 * run the class's factory. The remaining functions look up a field or operation by linear search
 * and put kinds into words for messages.
 */
#include "engine/data/Registry.h"

namespace engine {

const char* FieldKindName(FieldKind k) {
    switch (k) {
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::Bool:
        return "bool";
    case FieldKind::String:
        return "string";
    case FieldKind::Color:
        return "colour";
    case FieldKind::IntList:
        return "list of ints";
    case FieldKind::FloatList:
        return "list of floats";
    case FieldKind::StringList:
        return "list of strings";
    case FieldKind::Object:
        return "object";
    case FieldKind::ObjectList:
        return "list of objects";
    case FieldKind::Sprite:
        return "sprite";
    case FieldKind::SpriteList:
        return "list of sprites";
    case FieldKind::Clip:
        return "audio clip";
    case FieldKind::ClipList:
        return "list of audio clips";
    }
    return "?";
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None:
        return "no argument";
    case ArgKind::Int:
        return "an int";
    case ArgKind::Float:
        return "a float";
    case ArgKind::String:
        return "a string";
    case ArgKind::Object:
        return "an object";
    }
    return "?";
}

const FieldInfo* ClassInfo::FindField(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::FindOp(const std::string& n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

void Registry::Add(ClassInfo info) {
    std::string name = info.name;
    // A second class of the same name replaces the first in place, so pointers from Find then see
    // the new description.
    classes_[name] = std::move(info);
}

const ClassInfo* Registry::Find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::unique_ptr<Controller> Registry::Create(const std::string& name) const {
    const ClassInfo* info = Find(name);
    if (!info) return nullptr;
    std::unique_ptr<Controller> c = info->create();
    // The controller keeps a pointer to the registry's own entry, so the registry must outlive it.
    // The factory must not return null, as its result is written to at once.
    c->classInfo = info;
    c->type = info->type;
    return c;
}

} // namespace engine
