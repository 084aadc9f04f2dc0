#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "engine/services/Audio.h"
#include "game/rooms/parts/RoomController.h"

namespace engine {
class Animation;
}

namespace game {

/// The water draining from the veranda once the lever is pulled: lets its template's animation
/// play, then returns to "veranda1". Since this is the saved room while it plays, it must always
/// end: an animation that finishes (or is missing) without calling AnimationEnd returns all the
/// same, and a tap resumes a paused one.
class Water_animationManager : public room::RoomController {
  public:
    /// The animation of this template, found on creation.
    engine::Animation* animator = nullptr;
    /// The sound of the draining water, authored with the template; played once as the animation
    /// starts, on the effect channel, while sound effects are switched on.
    engine::AudioClip waterSound;

    void Update() override;

    /// Removes the animation where it stands and places "veranda1".
    void AnimationEnd();
    /// Holds the animation on its frame.
    void AnimationPause();
    /// Lets the animation run on.
    void AnimationReStart();

    static engine::ClassInfo Describe();

  protected:
    void Restore() override;

  private:
    bool ended_ = false;
};

} // namespace game
