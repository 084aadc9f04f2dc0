#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Components.h"
#include "engine/scene/Math.h"

namespace engine {

class World;

/// One thing to draw, in canvas space. Later items are drawn on top.
struct DrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    Placement placement; // canvas centre, half size, angle
    Color color;
    std::string sprite; // Quad: resource path; empty fills the rect with the colour
    // Text only: the string, the font size and box width before the object's scale, and the
    // object's scale (text grows with it).
    std::string text;
    float textSize = 0;
    float boxWidth = 0;
    float textScale = 1;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
};

using DrawList = std::vector<DrawItem>;

/// The draw list of a World: shown-in-hierarchy objects that are not marked destroyed, in tree
/// order; each object's image first, then its slider, then its text. Their motion is drawn as
/// it stands at `time` (the World's clock; a shell drawing between two frames passes a moment
/// after it): what eases in or out, pressed buttons, and the ripples of taps on top.
DrawList BuildDrawList(const World& world, double time);
/// The draw list at the World's own time.
DrawList BuildDrawList(const World& world);

/// A cheap fingerprint of everything a draw list would put on screen; equal lists hash equal.
uint64_t HashDrawList(const DrawList& list);

} // namespace engine
