#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

/// The strip under the inventory bar: the name of the place the player is in, in the player's
/// language, so that a hint's "the shelf room" is a name the player has read. Each place shown
/// is noted in the store as entered (Places::NoteEntered), which the hint scene's titles follow.
/// Its text field is its child "name".
class PlaceStrip : public engine::Controller {
  public:
    void Start() override;
    /// Follows the present room: a new one's place name, noted as entered.
    void Update() override;

    static engine::ClassInfo Describe();

  private:
    std::string room_; // the present room the strip shows
};

} // namespace game
