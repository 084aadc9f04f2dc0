#pragma once

namespace app {

/// Seconds between frames for a device's settings: with vertical sync on, every `vsyncCount`
/// refreshes of a `refreshHz` display; otherwise the target frame rate (60 when not positive).
double FrameInterval(int targetFps, int vsyncCount, int refreshHz);

} // namespace app
