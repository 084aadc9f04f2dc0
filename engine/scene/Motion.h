#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Components.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class World;
class SceneObject;

/// How much an object's text grows with its placement (its drawn width over its authored one).
float TextScaleOf(const SceneObject& o, const Placement& p);

/// How a moving object is drawn at a moment: its colours times `shade`, its alpha times `alpha`,
/// its subtree scaled by `scale` about the object's centre and moved by `shift` canvas pixels.
/// `refused` (0 to 1) takes its colours towards the "no" look of a refused tap (dimmed).
struct MotionLook {
    float alpha = 1;
    float shade = 1;
    float scale = 1;
    Vec2 shift{};
    float refused = 0;
};

/// The drawing's motion: what a handler shows eases in, what it hides or destroys eases out, the
/// button a tap lands on looks pressed for a moment, and every tap leaves a ripple. Only drawing
/// moves: the objects, the hit test and the game's state change at once as they always did.
/// A refused tap is the one look kept with motion off: the thing stands still in its "no" look.
///
/// The World calls Observe at the end of each frame and compares what is drawn with the frame
/// before; time is the World's clock, so headless runs move exactly alike. A frame that creates
/// objects and removes others (a room or a scene replaced) is drawn at once. Within a frame that
/// removes some things and shows others (a lid opens), a thing drawn under something that goes
/// waits until that has gone: first a close-up, then the lid, then what lay under the lid.
class Motion {
  public:
    static constexpr float kShowSeconds = 0.2f;   // a show or hide
    static constexpr float kPressSeconds = 0.2f;  // the pressed look, held then released
    static constexpr float kRippleSeconds = 0.4f; // the ripple of a tap
    static constexpr float kShakeSeconds = 0.45f; // the shake (or still "no" look) of a refusal
    static constexpr const char* kRippleSprite = "ui/ripple";
    static constexpr float kRippleRadius = 120; // at its widest, in canvas pixels

    /// One object of a drawing-only copy of something that went: where it was and its looks.
    struct GhostNode {
        Placement placement;
        float textScale = 1;
        float boxWidth = 0; // of its text, before the scale
        std::optional<Image> image;
        std::optional<Text> text;
        std::optional<Slider> slider;
    };
    /// A hidden or destroyed subtree, drawn fading out where it stood among its siblings: after
    /// `parent`'s own picture, before its child `before` (or after all of them).
    struct Ghost {
        ObjectRef source; // the object that went (it may come back before the ghost has faded)
        ObjectRef parent;
        ObjectRef before;
        double start = 0; // when it starts to fade
        Vec2 pivot;
        std::vector<GhostNode> nodes; // tree order
    };
    struct Ripple {
        Vec2 point;
        double start = 0;
    };

    /// Off: everything is drawn as it stands (screenshots and pixel comparisons), except that a
    /// refused thing keeps its "no" look, standing still, for kShakeSeconds.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    /// Forgets every object and motion; the next Observe only takes note (a scene load).
    void Reset();

    /// A tap landed at a canvas point, on the object holding the button it calls (or none).
    void Tap(Vec2 point, ObjectRef button, double time);
    /// A tap the game refused: the object is drawn shaking side to side in its "no" look for
    /// kShakeSeconds from `time`, and comes to rest where it stands; with motion off it keeps the
    /// "no" look for that long without moving. Only the drawing changes.
    void Shake(ObjectRef target, double time);
    /// Takes note of what the frame changed and starts its motion. Called by the World at the
    /// end of each frame, before the objects marked for destroy are removed.
    void Observe(const World& world);

    /// True while anything still moves at `time` (the shells draw between frames then).
    bool Moving(double time) const;
    /// The look of an object at `time`; false when it does not move.
    bool LookOf(const ObjectRef& ref, double time, MotionLook& look) const;
    /// How a ghost is drawn at `time`, scaled about its pivot; alpha 0 once it has gone.
    static MotionLook GhostLook(const Ghost& g, double time);
    const std::vector<Ghost>& Ghosts() const { return ghosts_; }
    const std::vector<Ripple>& Ripples() const { return ripples_; }
    /// The ripple's radius (canvas pixels) and alpha at `time`; alpha 0 once it has faded.
    static void RippleAt(const Ripple& r, double time, float& radius, float& alpha);

  private:
    struct Record {
        uint32_t generation = 0; // 0: no object known in this slot
        bool drawn = false;
    };
    struct Effect {
        enum class Kind { Appear, Press, Shake };
        Effect(Kind k, ObjectRef t, double s) : kind(k), target(t), start(s) {}
        Kind kind;
        ObjectRef target;
        double start;
        float from = 0; // Appear: the alpha it starts from
        Vec2 point;     // Press: where the tap landed
        bool scales = true;
    };
    struct Change; // an object whose drawing changed this frame

    void Prune(double time);
    static float Seconds(const Effect& e);
    void Retarget(const World& world, Effect& press) const;

    bool enabled_ = true;
    bool baseline_ = true;
    std::vector<Record> records_; // by slot index
    std::vector<Effect> effects_;
    std::vector<Ghost> ghosts_;
    std::vector<Ripple> ripples_;
};

} // namespace engine
