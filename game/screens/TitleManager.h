#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

/// The title screen: new game (wipe the save, then the opening) or, when a room is saved,
/// continue straight into the game scene. New game over a saved game asks first.
class TitleManager : public engine::Controller {
  public:
    /// The continue button; shown only when the store holds a saved room.
    engine::ObjectRef ContinueBtn;
    /// The question "wipe the saved game?", shown by new game while a room is saved.
    engine::ObjectRef ConfirmNewGame;

    void Awake() override;

    /// New game: with a saved room, asks first; otherwise starts at once.
    void PushStartButton();
    /// The question's yes: deletes the save and plays the opening.
    void OnConfirmNewGame();
    /// The question's no: the save stays and the title screen is as it was.
    void OnCancelNewGame();
    /// Continue: music, the game scene, and the banner.
    void OnLoadBtn();

    static engine::ClassInfo Describe();

  private:
    bool HasSave() const;
};

} // namespace game
