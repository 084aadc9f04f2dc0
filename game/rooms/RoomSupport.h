#pragma once
#include <string>

#include "game/core/AudioManager.h"
#include "game/core/Global.h"

namespace game::room {

/// Plays sound effect `n` (0 success, 1 tap) through the shared audio manager.
inline void PlaySE(int n) {
    if (AudioManager::instance) AudioManager::instance->PlaySE(n);
}

/// The status of item `n` ("", "got" or "used"); "" when there is no game state.
inline const std::string& Status(int n) {
    static const std::string none;
    const Global* g = Global::instance;
    if (!g || n < 0 || static_cast<size_t>(n) >= g->status.size()) return none;
    return g->status[static_cast<size_t>(n)];
}

/// True once item `n` has been taken (its status is "got" or "used").
inline bool Found(int n) {
    return !Status(n).empty();
}

/// Sets a progress flag of the game state and saves the whole record at once.
inline void SetFlagAndSave(bool Global::*flag) {
    if (Global* g = Global::instance) {
        g->*flag = true;
        g->OnSave();
    }
}

/// Reads a progress flag (false when there is no game state).
inline bool Flag(bool Global::*flag) {
    return Global::instance && Global::instance->*flag;
}

} // namespace game::room
