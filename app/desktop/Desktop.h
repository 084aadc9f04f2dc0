#pragma once
#include "app/AppOptions.h"

namespace app {

/// Opens the game's window and plays until it is closed; returns the process exit code.
/// With --screenshot it renders the first frame of the title (or of --scene) to a PNG and exits.
int RunDesktop(const AppOptions& options);

} // namespace app
