#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

/// The start screen after the opening: its button enters the game.
class Opening2SceneManager : public engine::Controller {
  public:
    /// Ends the opening sound, starts the music, loads "GameScene" and requests the banner.
    void Startbutton();

    static engine::ClassInfo Describe();
};

} // namespace game
