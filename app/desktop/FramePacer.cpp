/*
 * Works out the frame gap: a count of 2 at 60 Hz gives 1/30 s, and counts above 4 act as 4.
 */
#include "app/desktop/FramePacer.h"

#include <algorithm>

namespace app {

double FrameInterval(int targetFps, int vsyncCount, int refreshHz) {
    if (vsyncCount > 0) {
        int hz = refreshHz > 0 ? refreshHz : 60;
        return std::min(vsyncCount, 4) / static_cast<double>(hz);
    }
    int fps = targetFps > 0 ? std::min(targetFps, 1000) : 60;
    return 1.0 / fps;
}

} // namespace app
