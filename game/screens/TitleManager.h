#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

/// The title screen: new game (wipe the save, then the opening) or, when a room is saved,
/// continue straight into the game scene.
class TitleManager : public engine::Controller {
  public:
    /// The continue button; shown only when the store holds a saved room.
    engine::ObjectRef ContinueBtn;

    void Awake() override;

    /// New game: deletes the save and plays the opening.
    void PushStartButton();
    /// Continue: music, the game scene, and the banner.
    void OnLoadBtn();

    static engine::ClassInfo Describe();
};

} // namespace game
