#pragma once
#include "app/AppOptions.h"
#include "app/headless/Driver.h"

namespace app {

/// Runs the game headless from a script (or standard input); 0 when every line passed. With
/// --commands it prints the driver's command listing instead.
/// `screenshot` renders frames where the build has a renderer (may be empty).
int RunHeadless(const AppOptions& options, ScreenshotFn screenshot = {});

} // namespace app
