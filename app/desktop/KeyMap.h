#pragma once
#include "engine/scene/Input.h"

namespace app {

/// The engine key for an SDL key code; false for keys the game does not read.
bool KeyFromSdl(int sdlKeycode, engine::Key& out);

} // namespace app
