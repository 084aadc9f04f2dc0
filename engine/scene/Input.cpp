/*
 * Turns a written key name into a Key, ignoring case: named keys and their aliases are tried
 * first, then single letters.
 */
#include "engine/scene/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool ParseKey(const std::string& name, Key& out) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "lshift" || n == "leftshift") return out = Key::LeftShift, true;
    if (n == "rshift" || n == "rightshift") return out = Key::RightShift, true;
    if (n == "escape" || n == "esc") return out = Key::Escape, true;
    if (n == "space") return out = Key::Space, true;
    if (n == "return" || n == "enter") return out = Key::Return, true;
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') {
        // The offset needs Key::A to Key::Z contiguous and in alphabetical order: "C" gives A + 2,
        // Key::C.
        out = static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
        return true;
    }
    return false;
}

} // namespace engine
