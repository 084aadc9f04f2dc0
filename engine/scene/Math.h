#pragma once
// Small value types shared by the scene, the loader and the renderer.

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
};

/// Red, green, blue and alpha, each 0..1 (alpha may be authored or animated past 1).
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

/// Position of an object's centre in its parent's space (y down), uniform-or-not scale and
/// angle in degrees, counter-clockwise positive as seen on screen.
struct Transform {
    Vec2 position;
    Vec2 scale{1, 1};
    float angle = 0;
};

/// Canvas-space placement of an object: centre, half extents along its own axes, angle.
struct Placement {
    Vec2 centre;
    Vec2 halfSize;
    float angle = 0; // degrees, counter-clockwise on screen
};

/// The reference canvas every scene is authored on.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

} // namespace engine
