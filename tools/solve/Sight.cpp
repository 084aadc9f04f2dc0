// What the player sees, for the search's checks of silent taps, unseen solves and refused taps.
#include "tools/solve/Sight.h"

#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "game/rooms/Feedback.h"

namespace solve {

namespace {

constexpr float kCanvasArea = engine::kCanvasWidth * engine::kCanvasHeight;

// Whether an object adds anything to the view by itself. The shown state is asked through the
// hierarchy, so an object under a hidden parent drops out too.
bool Drawn(const engine::SceneObject& o) {
    if (o.destroyed || !o.self.IsShownInHierarchy()) return false;
    if (o.tag == engine::World::kCueTag) return false;
    // A sequence lock's press marks echo the presses: a lock must show its opening without them.
    if (o.tag == game::room::PressMarks::kTag) return false;
    if (o.animation && o.animation->loop) return false;
    const bool picture = o.image && o.image->color.a > 0.01f;
    const bool text = o.text && !o.text->text.empty() && o.text->color.a > 0.01f;
    return picture || text;
}

// Compares the boxes around both centres and ignores the angles. The half unit of slack lets a
// panel cover an object that overshoots by rounding: an edge at 150.4 still lies inside a panel
// that ends at 150.
bool Inside(const engine::Placement& in, const engine::Placement& out) {
    return std::fabs(in.centre.x - out.centre.x) + in.halfSize.x <= out.halfSize.x + 0.5f &&
           std::fabs(in.centre.y - out.centre.y) + in.halfSize.y <= out.halfSize.y + 0.5f;
}

} // namespace

// Takes the order of the walk as the draw order: whatever comes later in the list lies on top, so
// each object is checked only against the entries after it.
std::vector<const engine::SceneObject*> VisibleObjects(const engine::World& w) {
    struct Drawing {
        const engine::SceneObject* o;
        engine::Placement at;
        bool panel;
    };
    std::vector<Drawing> drawn;
    w.Walk([&](engine::SceneObject& o) {
        if (!Drawn(o)) return;
        const engine::Placement at = w.PlacementOf(o);
        const float area = 4 * std::fabs(at.halfSize.x * at.halfSize.y);
        // Sizes are halves, hence the factor 4 in the area. A tilted or slightly transparent
        // picture never counts as a panel, since something behind it could still show.
        const bool panel = o.image && o.image->color.a >= 0.99f && std::fabs(at.angle) < 0.5f &&
                           area >= kCanvasArea / 4;
        drawn.push_back({&o, at, panel});
    });
    std::vector<const engine::SceneObject*> seen;
    for (size_t i = 0; i < drawn.size(); ++i) {
        bool covered = false;
        // One panel has to cover the object alone; two that cover it only together leave it in the
        // list.
        for (size_t j = i + 1; j < drawn.size() && !covered; ++j)
            covered = drawn[j].panel && Inside(drawn[i].at, drawn[j].at);
        if (!covered) seen.push_back(drawn[i].o);
    }
    return seen;
}

// An FNV-1a style hash over the visible objects in draw order, so a changed order changes the
// result as well.
uint64_t VisibleFingerprint(const engine::World& w) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const std::string& s) {
        for (unsigned char c : s)
            h = (h ^ c) * 1099511628211ull;
        // Ends each string with a byte that UTF-8 text never contains, so that "ab" then "c" does
        // not hash like "a" then "bc".
        h = (h ^ 0xff) * 1099511628211ull;
    };
    for (const engine::SceneObject* o : VisibleObjects(w)) {
        const engine::Placement at = w.PlacementOf(*o);
        if (o->image)
            mix(o->image->sprite + '@' + std::to_string(std::lround(o->image->color.a * 10)));
        if (o->text) mix(o->text->text);
        // Places and sizes count in steps of 4 units, which hides small jitter: centres at 101 and
        // 99 both give 25, while 103 gives 26.
        mix(std::to_string(std::lround(at.centre.x / 4)) + ',' +
            std::to_string(std::lround(at.centre.y / 4)) + ',' +
            std::to_string(std::lround(at.halfSize.x / 4)) + ',' +
            std::to_string(std::lround(at.halfSize.y / 4)) + ',' +
            std::to_string(std::lround(at.angle)));
    }
    return h;
}

// The binding is compared by address, so `b` must be the world's own binding and not a copy of it.
bool Sparkling(const engine::World& w, const engine::HandlerBinding& b) {
    for (const engine::ObjectRef& cue : w.FindWithTag(engine::World::kCueTag)) {
        const engine::SceneObject* o = w.Resolve(cue);
        if (o && !o->destroyed && w.ButtonFor(cue) == &b) return true;
    }
    return false;
}

} // namespace solve
