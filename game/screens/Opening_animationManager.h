#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace engine {
class Animation;
}

namespace game {

/// The opening: plays the opening sound and, when its animation reaches the authored event
/// AnimationEnd, moves on to the start screen.
class Opening_animationManager : public engine::Controller {
  public:
    /// The animation of this object, taken on start.
    engine::Animation* animator = nullptr;

    void Start() override;

    /// Holds the animation on its frame.
    void AnimationPause();
    /// Lets the animation run on.
    void AnimationReStart();
    /// Removes the animation where it stands and loads "Opening2Scene".
    void AnimationEnd();

    static engine::ClassInfo Describe();
};

} // namespace game
