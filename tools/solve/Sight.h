#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class World;
struct SceneObject;
struct HandlerBinding;
} // namespace engine

namespace solve {

/// What the player sees: the objects the draw list puts on screen (shown, with a picture or a
/// text that is not fully transparent), less those that lie wholly under an opaque panel drawn
/// later (an open close-up covers the room behind it). A panel is an opaque picture at least a
/// quarter of the screen in size. Sparkles and other looping animations are left out: they
/// move all the time and say nothing of the game; so are a sequence lock's press marks, which
/// only echo the presses.
std::vector<const engine::SceneObject*> VisibleObjects(const engine::World& w);

/// A fingerprint of the visible objects: their pictures, texts, places and opacity, not their
/// names (two objects that look alike look alike).
/// Equal fingerprints: nothing the player can see has changed.
uint64_t VisibleFingerprint(const engine::World& w);

/// Whether a shown sparkle invites a tap on the button with this binding (the sparkle's
/// nearest button up the tree).
bool Sparkling(const engine::World& w, const engine::HandlerBinding& b);

} // namespace solve
