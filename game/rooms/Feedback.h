#pragma once
// What the player sees and hears of a tap that changes nothing and of a lock that opens out of
// sight: the shared answers of every room.

#include <string>

#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
}

namespace game::room {

/// How long a close-up stays up after its lock opens where what opened lies in the room behind
/// it: long enough to see the last tap land, then the close-up closes by itself.
inline constexpr float kOpeningBeat = 0.6f;

/// Hides `panel` once the opening beat has passed, unless `owner`'s object is gone by then.
void CloseAfterBeat(const engine::Controller& owner, const engine::ObjectRef& panel);

/// A tap the game refuses (a gate still shut): sound effect 1 and a small shake of the thing
/// tapped, so the tap answers even where nothing may happen yet. The shake is the drawing's
/// alone (engine::Motion, so none with motion off): the object stays where it stands.
void Refuse(const engine::ObjectRef& thing);
/// Refuses a tap on whatever shown button of `world` calls the handler `op` (a doorway whose
/// gate is shut, where the handler does not know the object tapped).
void RefuseButtonsOf(engine::World& world, const std::string& op);

} // namespace game::room
