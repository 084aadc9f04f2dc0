#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

/// The room loader of the game scene (on the object "Move"): places one room template at a time
/// on the stage, records it as the present room and saves.
class Move : public engine::Controller {
  public:
    void Awake() override;

    /// Replaces the room on the stage with a fresh instance of "GameScenes/" + sceneName.
    void OnMove(std::string sceneName);

    static engine::ClassInfo Describe();

  private:
    engine::ObjectRef now;   // the room on the stage
    engine::ObjectRef stage; // the object "stage"
};

} // namespace game
