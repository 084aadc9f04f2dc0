#pragma once
#include <string>
#include <vector>

#include "engine/scene/Arg.h"
#include "engine/scene/Math.h"

namespace engine {

/// A picture drawn over the object's rect, tinted by a colour with alpha.
class Image {
  public:
    std::string sprite; // resource path, e.g. "icons/icon3"; empty draws a plain colour
    Color color;
    bool raycastTarget = true; // takes taps unless authored not to

    void SetSprite(const std::string& path) { sprite = path; }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
};

enum class TextAlign { Left, Center, Right };

/// A text field drawn inside the object's rect.
class Text {
  public:
    std::string text;
    float size = 48; // canvas pixels
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
    bool wrap = true;
};

/// A horizontal slider; the handler is called whenever the value changes.
class Slider {
  public:
    float value = 0;
    float min = 0;
    float max = 1;
    HandlerBinding onValueChanged;
    /// Sets the value (clamped); calls the handler when it changed. Needs its World to call.
    void SetValue(float v, class World& world);
};

/// Places the object's shown children one under another, from the top edge of its rect down,
/// each `gap` canvas pixels below the previous one; x is left as authored. Hidden and destroyed
/// children take no room, so the rest close up into one list without holes.
class Stack {
  public:
    float gap = 0;
};

/// What a tap on the object (or on a child that has no button of its own) calls.
class Button {
  public:
    HandlerBinding onClick;
};

/// One animated property of an object of the animation's tree.
struct AnimationTrack {
    ObjectRef target;
    std::string property;                      // "x", "y", "scale", "angle", "alpha", "shown"
    std::vector<std::pair<float, float>> keys; // (time, value), times ascending
};

/// An authored event: at `time` the handler is called once per pass.
struct AnimationEvent {
    float time = 0;
    HandlerBinding handler;
};

/// Property tracks over time with authored events; playback speed can be changed, and the
/// component can be removed (the animation stops where it is).
class Animation {
  public:
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    float duration = 0;
    bool loop = false;
    float speed = 1;
    float time = 0;
    bool finished = false;

    void SetSpeed(float s) { speed = s; }
};

} // namespace engine
