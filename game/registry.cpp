#include "game/registry.h"

#include "engine/data/Registry.h"

namespace game {

void RegisterGameClasses(engine::Registry& registry) { (void)registry; }

} // namespace game
