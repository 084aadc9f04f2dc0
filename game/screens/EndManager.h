#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

/// The ending screen, where the run ends; its link opens the game's store page.
class EndManager : public engine::Controller {
  public:
    /// The store page.
    std::string url;

    EndManager();

    /// Opens url in the device's browser or store.
    void Onclick_link();

    static engine::ClassInfo Describe();
};

} // namespace game
