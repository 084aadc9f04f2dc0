#pragma once
#include "app/AppOptions.h"

namespace app {

/// Validates every packaged asset file; prints each problem; 0 when all are sound.
int RunCheckAssets(const AppOptions& options);

} // namespace app
