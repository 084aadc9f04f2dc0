/*
 * Fits the canvas into a surface without stretching it, and maps surface points back to canvas
 * units through the Viewport that FitCanvas returns.
 */
#include "engine/render/Letterbox.h"

#include <cmath>

namespace engine {

Viewport FitCanvas(int surfaceWidth, int surfaceHeight) {
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return {};
    float scale = std::fmin(surfaceWidth / kCanvasWidth, surfaceHeight / kCanvasHeight);
    int w = static_cast<int>(std::lround(kCanvasWidth * scale));
    int h = static_cast<int>(std::lround(kCanvasHeight * scale));
    if (w > surfaceWidth) w = surfaceWidth;
    if (h > surfaceHeight) h = surfaceHeight;
    return {(surfaceWidth - w) / 2, (surfaceHeight - h) / 2, w, h};
}

Vec2 SurfaceToCanvas(const Viewport& canvas, float x, float y) {
    // An empty viewport would divide by zero; (-1, -1) is a point that OnCanvas rejects.
    if (canvas.width <= 0 || canvas.height <= 0) return {-1, -1};
    return {(x - canvas.x) * kCanvasWidth / canvas.width,
            (y - canvas.y) * kCanvasHeight / canvas.height};
}

} // namespace engine
