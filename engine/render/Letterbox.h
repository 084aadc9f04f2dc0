#pragma once
#include "engine/scene/Math.h"

namespace engine {

/// A rectangle of surface pixels, origin top-left.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The largest rect of the canvas's shape centred in a surface (bars on the long sides).
Viewport FitCanvas(int surfaceWidth, int surfaceHeight);

/// The canvas point under a surface pixel (may fall outside the canvas, on a bar).
Vec2 SurfaceToCanvas(const Viewport& canvas, float x, float y);

/// True when a canvas point lies on the canvas.
inline bool OnCanvas(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < kCanvasWidth && p.y < kCanvasHeight;
}

} // namespace engine
