#pragma once
#include "engine/services/HouseAds.h"

namespace game {

/// The words of the game's own card that comes before a hint where there is no ad network (the
/// desktop and the web), in the player's language.
engine::HouseAds::CardTexts HintCardTexts(bool japanese);

} // namespace game
