#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

/// The hint scene, reached by the reward of a rewarded video. Its close button returns to the
/// game scene, which rebuilds the present room from Global.
class HintManager : public engine::Controller {
  public:
    /// Marks the game as continued and loads "GameScene".
    void Closebutton();

    static engine::ClassInfo Describe();
};

} // namespace game
