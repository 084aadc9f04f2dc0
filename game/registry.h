#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Adds every controller class of the game to the registry (the one central list).
void RegisterGameClasses(engine::Registry& registry);

} // namespace game
