#pragma once
// What the player sees of a tap that changes nothing, of a lock's wrong entry, of each press of a
// sequence lock and of a lock that opens out of sight: the shared answers of every room.

#include <cstddef>
#include <string>
#include <vector>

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

/// A tap the game refuses (a gate still shut, a wrong item, a lock's wrong entry): the thing
/// tapped shakes in its "no" look (engine::Motion: standing still in that look with motion off),
/// silently, as every tap that changes nothing is. Only the drawing changes.
void Refuse(const engine::ObjectRef& thing);
void Refuse(const std::vector<engine::ObjectRef>& things);
/// Refuses a tap on whatever shown buttons of `root`'s subtree (a room, an item view) call one
/// of the handlers `ops` (a doorway whose gate is shut, a spot where the selected item does not
/// go, a lock's entry controls), where the handler does not know the object tapped.
void RefuseButtonsOf(const engine::ObjectRef& root, const std::vector<std::string>& ops);
/// The thing the player sees answer for `o`: the nearest button from `o` upwards (a wheel for
/// its digit, a key for its label), else `o` itself.
engine::ObjectRef TappedThingOf(const engine::ObjectRef& o);

/// The marks of a sequence lock: one lit dot per press since the last wrong entry, in a row
/// under the lock's buttons, at most one per token of the solution. They say that a press landed
/// without telling which presses are right; they go on a wrong entry, when the lock opens, and
/// with the room (built afresh on every entry).
class PressMarks {
  public:
    /// Lays out `count` dots, all out, under the buttons of `root`'s subtree that call `ops`.
    void Build(engine::World& world, const engine::ObjectRef& root,
               const std::vector<std::string>& ops, std::size_t count);
    /// A press of `token`: the next dot lights (all stay lit once the row is full).
    void Press(const std::string& token);
    /// Every dot out, and the presses forgotten.
    void Clear();
    /// The tokens pressed since the last Clear, oldest first.
    const std::vector<std::string>& Entered() const { return entered_; }

    static constexpr const char* kSprite = "ui/press_mark";
    /// The dots' tag: what they show is the player's presses, not what the game did with them.
    static constexpr const char* kTag = "press_mark";

  private:
    void Show() const;

    std::vector<engine::ObjectRef> dots_;
    std::vector<std::string> entered_;
};

} // namespace game::room
