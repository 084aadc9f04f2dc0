#include "app/desktop/WindowFit.h"

#include <algorithm>

namespace app {

namespace {
// Room left around the default window, for its title bar and for the desktop around it.
constexpr double kShare = 0.9;
} // namespace

ScreenRect FitWindow(const ScreenRect& usable, std::optional<WindowSize> request) {
    int w = 0, h = 0;
    if (request) {
        w = std::min(request->width, usable.width);
        h = std::min(request->height, usable.height);
    } else {
        // Whole steps of 9 x 16 keep the canvas's shape exact, so no bar is drawn.
        int steps = std::min(static_cast<int>(usable.height * kShare) / 16,
                             static_cast<int>(usable.width * kShare) / 9);
        w = steps * 9;
        h = steps * 16;
    }
    w = std::max(w, kMinWindow.width);
    h = std::max(h, kMinWindow.height);
    // Centred; a display smaller than the smallest window gets it at its top-left corner.
    int x = usable.x + std::max(0, (usable.width - w) / 2);
    int y = usable.y + std::max(0, (usable.height - h) / 2);
    return {x, y, w, h};
}

} // namespace app
