#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

/// The controller on the root of every item view: closes it.
class About : public engine::Controller {
  public:
    /// Destroys the item view.
    void OnClose();

    static engine::ClassInfo Describe();
};

} // namespace game
