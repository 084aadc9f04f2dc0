#pragma once
#include "engine/scene/ObjectRef.h"

namespace game {

/// Texts authored in both languages are sibling objects named "ja" and "en". Shows, everywhere
/// under `root`, the one of the player's language (Global's `jpn`) and hides the other.
void ShowPlayersLanguage(const engine::ObjectRef& root);

} // namespace game
