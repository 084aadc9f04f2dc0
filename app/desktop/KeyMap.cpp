/*
 * Translates SDL key codes to engine keys, leaving the output untouched when it returns false.
 */
#include "app/desktop/KeyMap.h"

#include <SDL2/SDL_keycode.h>

namespace app {

bool KeyFromSdl(int code, engine::Key& out) {
    using engine::Key;
    switch (code) {
    case SDLK_LSHIFT:
        out = Key::LeftShift;
        return true;
    case SDLK_RSHIFT:
        out = Key::RightShift;
        return true;
    case SDLK_ESCAPE:
        out = Key::Escape;
        return true;
    case SDLK_SPACE:
        out = Key::Space;
        return true;
    case SDLK_RETURN:
        out = Key::Return;
        return true;
    default:
        break;
    }
    // SDL's letter codes are consecutive, so the distance from SDLK_a is added to Key::A: SDLK_c
    // gives A + 2. The engine's letters must stay in alphabetical order without gaps.
    if (code >= SDLK_a && code <= SDLK_z) {
        out = static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
        return true;
    }
    return false;
}

} // namespace app
