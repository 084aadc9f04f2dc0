#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

/// The exit room's ending button: leaves the game for the ending scene. The save is left as it
/// is, so a later run continues in the exit room.
class ExitManager : public engine::Controller {
  public:
    /// Loads "EndScene" and removes the banner.
    void Endingbutton();

    static engine::ClassInfo Describe();
};

} // namespace game
