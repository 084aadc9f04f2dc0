#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

/// The hint button of the game scene: a hint costs one rewarded video, and the video's reward
/// opens the hint scene (through the ad manager).
class HintbuttonManager : public engine::Controller {
  public:
    /// Seconds the "no video yet" note stays up.
    static constexpr float kNoteSeconds = 2.5f;

    /// Labels the button in the player's language.
    void Start() override;

    /// Stops the sound effects and asks the rewarded video to show. When none has loaded yet
    /// the video shows nothing, so the button's child "note" says so for a moment, in the
    /// player's language.
    void Onclick_hintbutton();

    static engine::ClassInfo Describe();

  private:
    void ShowNote();
    int noteTaps_ = 0; // the note's timer hides it only if no tap came since
};

} // namespace game
