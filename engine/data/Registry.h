#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/data/Facts.h"
#include "engine/data/SmallFunction.h"
#include "engine/scene/Arg.h"
#include "engine/scene/Controller.h"
#include "engine/scene/Math.h"
#include "engine/services/Audio.h"

namespace engine {

/// A picture resource bound to a field: its path, e.g. "icons/icon3".
struct Sprite {
    std::string path;
};

/// What kind of value an authored field holds.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Color,
    IntList,
    FloatList,
    StringList,
    Object,
    ObjectList,
    Sprite,
    SpriteList,
    Clip,
    ClipList
};

/// What argument an operation takes.
enum class ArgKind { None, Int, Float, String, Object };

const char* FieldKindName(FieldKind k);
const char* ArgKindName(ArgKind k);

/// A field value as the loader binds it.
using FieldValue =
    std::variant<int, float, bool, std::string, Color, std::vector<int>, std::vector<float>,
                 std::vector<std::string>, ObjectRef, std::vector<ObjectRef>, Sprite,
                 std::vector<Sprite>, AudioClip, std::vector<AudioClip>>;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    SmallFunction<void(Controller&, const FieldValue&)> set;
    SmallFunction<FieldValue(const Controller&)> get;
    /// An object field that a file may leave unbound, and that then names nothing, rather
    /// than the descendant of its name (see ClassBuilder::OptionalField).
    bool optional = false;
};

struct OpInfo {
    std::string name;
    ArgKind arg;
    SmallFunction<void(Controller&, const Arg&)> invoke;
    /// Whether a tap would do anything now (empty: always). Cues such as a spot's sparkle follow
    /// it.
    SmallFunction<bool(const Controller&)> available = {};
};

/// What a class's load-time check sees of one authored controller.
struct AuthoredController {
    /// The value fields the file binds, by field name (object fields are not listed).
    const std::map<std::string, FieldValue>& values;
    /// True when a button, slider or animation event of the same file calls operation `op` of
    /// this controller.
    std::function<bool(const std::string& op)> bindsOp;
    /// The authored arguments of every button, slider or event of the file that calls `op`
    /// (an object argument reads as empty). Empty function: none known.
    std::function<std::vector<Arg>(const std::string& op)> argsOf = {};
    /// The authored texts of the objects that object field `field` binds, one per object ("" for
    /// an object without a text). Empty function: none known.
    std::function<std::vector<std::string>(const std::string& field)> textsOf = {};
};

/// A load-time check of an authored controller (a lock's solution, say): appends one sentence per
/// problem; the loader prefixes the file, the object path and the class.
using ClassCheck =
    std::function<void(const AuthoredController&, std::vector<std::string>& problems)>;

/// The registration table of one controller class: its fields and public operations by name.
struct ClassInfo {
    std::string name;
    /// ControllerType<C>() of the class C it describes.
    const void* type = nullptr;
    SmallFunction<std::unique_ptr<Controller>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    /// For lock controllers: the authored solution, as the driver reports it, from the
    /// authored field values (name -> value). Empty function for other classes.
    std::function<std::optional<std::string>(const std::map<std::string, FieldValue>&)> solution;
    /// Checks the loader runs on every authored controller of this class, after binding.
    std::vector<ClassCheck> checks;
    /// What its creation and its handlers set, place, spend and move to.
    std::vector<ProgressFact> facts;

    const FieldInfo* FindField(const std::string& n) const;
    const OpInfo* FindOp(const std::string& n) const;
};

namespace detail {
template <class T> struct KindOf;
template <> struct KindOf<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct KindOf<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct KindOf<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct KindOf<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct KindOf<Color> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct KindOf<std::vector<int>> {
    static constexpr FieldKind kind = FieldKind::IntList;
};
template <> struct KindOf<std::vector<float>> {
    static constexpr FieldKind kind = FieldKind::FloatList;
};
template <> struct KindOf<std::vector<std::string>> {
    static constexpr FieldKind kind = FieldKind::StringList;
};
template <> struct KindOf<ObjectRef> { static constexpr FieldKind kind = FieldKind::Object; };
template <> struct KindOf<std::vector<ObjectRef>> {
    static constexpr FieldKind kind = FieldKind::ObjectList;
};
template <> struct KindOf<Sprite> { static constexpr FieldKind kind = FieldKind::Sprite; };
template <> struct KindOf<std::vector<Sprite>> {
    static constexpr FieldKind kind = FieldKind::SpriteList;
};
template <> struct KindOf<AudioClip> { static constexpr FieldKind kind = FieldKind::Clip; };
template <> struct KindOf<std::vector<AudioClip>> {
    static constexpr FieldKind kind = FieldKind::ClipList;
};
} // namespace detail

/// Builds a ClassInfo next to the class it describes:
///   return ClassBuilder<Item>("Item").Field("selected", &Item::selected)
///          .Op("OnGet", &Item::OnGet).Build();
template <class C> class ClassBuilder {
  public:
    explicit ClassBuilder(std::string name) {
        info_.name = std::move(name);
        info_.type = ControllerType<C>();
        info_.create = [] { return std::unique_ptr<Controller>(new C()); };
    }

    /// A field the file may bind. An object field it leaves unbound binds the one descendant
    /// object of the same name (none or several is a load error); an unbound list of objects
    /// is a load error.
    template <class T> ClassBuilder& Field(std::string name, T C::*member) {
        info_.fields.push_back({std::move(name), detail::KindOf<T>::kind,
                                [member](Controller& c, const FieldValue& v) {
                                    if (auto* p = std::get_if<T>(&v))
                                        static_cast<C&>(c).*member = *p;
                                },
                                [member](const Controller& c) {
                                    return FieldValue(static_cast<const C&>(c).*member);
                                }});
        return *this;
    }
    /// An object field (or list) that may stay unbound: then it names nothing.
    template <class T> ClassBuilder& OptionalField(std::string name, T C::*member) {
        static_assert(std::is_same_v<T, ObjectRef> || std::is_same_v<T, std::vector<ObjectRef>>,
                      "only object fields need binding; other fields keep their defaults");
        Field(std::move(name), member);
        info_.fields.back().optional = true;
        return *this;
    }

    /// A field with its own setter and getter, for fields held in a member's containers.
    ClassBuilder& Field(std::string name, FieldKind kind,
                        SmallFunction<void(Controller&, const FieldValue&)> set,
                        SmallFunction<FieldValue(const Controller&)> get) {
        info_.fields.push_back({std::move(name), kind, std::move(set), std::move(get)});
        return *this;
    }
    /// An operation with its own invoker, and whether a tap on it would do anything now.
    ClassBuilder& Op(std::string name, ArgKind arg,
                     SmallFunction<void(Controller&, const Arg&)> invoke,
                     SmallFunction<bool(const Controller&)> available = {}) {
        info_.ops.push_back({std::move(name), arg, std::move(invoke), std::move(available)});
        return *this;
    }
    /// Replaces how the factory makes a controller (by default `new C()`).
    ClassBuilder& Create(SmallFunction<std::unique_ptr<Controller>()> create) {
        info_.create = std::move(create);
        return *this;
    }

    ClassBuilder& Op(std::string name, void (C::*fn)()) {
        info_.ops.push_back({std::move(name), ArgKind::None,
                             [fn](Controller& c, const Arg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    ClassBuilder& Op(std::string name, void (C::*fn)(int)) {
        info_.ops.push_back({std::move(name), ArgKind::Int, [fn](Controller& c, const Arg& a) {
                                 if (auto* v = std::get_if<int>(&a)) (static_cast<C&>(c).*fn)(*v);
                             }});
        return *this;
    }
    ClassBuilder& Op(std::string name, void (C::*fn)(float)) {
        info_.ops.push_back({std::move(name), ArgKind::Float, [fn](Controller& c, const Arg& a) {
                                 if (auto* v = std::get_if<float>(&a)) (static_cast<C&>(c).*fn)(*v);
                             }});
        return *this;
    }
    ClassBuilder& Op(std::string name, void (C::*fn)(std::string)) {
        info_.ops.push_back({std::move(name), ArgKind::String, [fn](Controller& c, const Arg& a) {
                                 if (auto* v = std::get_if<std::string>(&a))
                                     (static_cast<C&>(c).*fn)(*v);
                             }});
        return *this;
    }
    ClassBuilder& Op(std::string name, void (C::*fn)(ObjectRef)) {
        info_.ops.push_back({std::move(name), ArgKind::Object, [fn](Controller& c, const Arg& a) {
                                 if (auto* v = std::get_if<ObjectRef>(&a))
                                     (static_cast<C&>(c).*fn)(*v);
                             }});
        return *this;
    }
    /// Reports the authored solution of a lock, for the driver's `solutions`.
    ClassBuilder& Solution(
        std::function<std::optional<std::string>(const std::map<std::string, FieldValue>&)> fn) {
        info_.solution = std::move(fn);
        return *this;
    }

    /// Adds a load-time check of the authored controller.
    ClassBuilder& Check(ClassCheck check) {
        info_.checks.push_back(std::move(check));
        return *this;
    }

    /// Declares what its creation or a handler does to the saved progress.
    ClassBuilder& Fact(ProgressFact fact) {
        info_.facts.push_back(std::move(fact));
        return *this;
    }

    ClassInfo Build() { return std::move(info_); }

  private:
    ClassInfo info_;
};

/// Every controller class by name. The game fills it once (game/registry.cpp).
class Registry {
  public:
    void Add(ClassInfo info);
    const ClassInfo* Find(const std::string& name) const;
    const std::map<std::string, ClassInfo>& Classes() const { return classes_; }
    /// Creates a controller of the class; null when the class is unknown.
    std::unique_ptr<Controller> Create(const std::string& name) const;

  private:
    std::map<std::string, ClassInfo> classes_;
};

} // namespace engine
