#pragma once
#include "game/core/AudioManager.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"

namespace game::room {

/// Plays sound effect `n` (0 success, 1 tap) through the shared audio manager.
inline void PlaySE(int n) {
    if (AudioManager::instance) AudioManager::instance->PlaySE(n);
}

/// True once item `n` has been taken (its status is "got" or "used"); false with no game state.
inline bool Found(int n) {
    return Global::instance && ItemCatalogue::Taken(*Global::instance, n);
}

/// True once item `n` has been spent; false with no game state.
inline bool Used(int n) {
    return Global::instance && ItemCatalogue::Used(*Global::instance, n);
}

/// Reads a progress flag (false when there is no game state).
inline bool Flag(bool Global::*flag) {
    return Global::instance && Global::instance->*flag;
}

} // namespace game::room
