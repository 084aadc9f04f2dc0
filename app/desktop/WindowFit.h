#pragma once
#include <optional>

namespace app {

/// A rectangle in the desktop's screen coordinates, origin top-left.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

/// A window size asked for on the command line (--window WxH).
struct WindowSize {
    int width = 0;
    int height = 0;
};

/// The smallest window the game opens or can be resized to.
constexpr WindowSize kMinWindow{90, 160};

/// Where the game's window opens on a display whose usable area (without its panels and docks)
/// is `usable`: by default 9:16 and about 90 % of the usable height (narrower on a narrow
/// display); a requested size is kept when it fits, else shrunk to the usable area. The window
/// is centred in the usable area, so it never starts above its top edge.
ScreenRect FitWindow(const ScreenRect& usable, std::optional<WindowSize> request);

} // namespace app
