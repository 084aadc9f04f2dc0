#pragma once
// The loader's last stage: a bound Prefab to objects in a World.
#include <vector>

#include "engine/data/Prefab.h"
#include "engine/scene/World.h"

namespace engine {

/// Creates the prefab's objects under `parent`, then their controllers with bound fields, then
/// the components whose handlers name those controllers. Returns the top-level objects.
std::vector<ObjectRef> BuildPrefab(World& world, const Prefab& prefab, ObjectRef parent);

} // namespace engine
