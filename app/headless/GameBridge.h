#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/World.h"

namespace app {

// What the headless driver reads of the game itself. Everything else it does goes through the
// engine, as a player's taps would.

/// The `state` line: scene, room, status, positions, flags, selected, se, bgm, music, digits...
nlohmann::json GameState(engine::World& world);
/// The shown inventory slot that holds item `item`, or absent.
engine::ObjectRef SlotShowing(engine::World& world, int item);
/// The index of an effect clip in the audio manager's list, -1 when unknown.
int EffectIndex(const std::string& clipPath);
/// The index of a music clip in the audio manager's list, -1 when unknown.
int MusicIndex(const std::string& clipPath);
/// Headless runs may use the left Shift + C save reset whatever the build.
void EnableDebugReset();

} // namespace app
