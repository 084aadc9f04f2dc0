#pragma once
#include <string>
#include <variant>

#include "engine/scene/ObjectRef.h"

namespace engine {

/// The argument of a bound handler: none, an int, a float, a string or a scene object.
using Arg = std::variant<std::monostate, int, float, std::string, ObjectRef>;

/// A handler resolved at load time: the controller that has it (by its object and its index
/// among that object's controllers), the operation's name and the authored argument.
struct HandlerBinding {
    ObjectRef object;
    int controller = -1;
    std::string op;
    Arg arg;
    bool Bound() const { return controller >= 0; }
};

} // namespace engine
