#include "engine/scene/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr float kPressHold = 0.08f;   // the pressed look holds this long, then lets go
constexpr float kPressShade = 0.72f;  // a pressed button darkens to this
constexpr float kPressScale = 0.94f;  // and shrinks to this, when it is button-sized
constexpr float kPressScaleMax = 600; // wider or taller (a spot over a room) only darkens
constexpr float kAppearScale = 0.94f; // what eases in grows from this
constexpr float kGhostScale = 0.96f;  // what eases out shrinks to this
constexpr float kRippleFrom = 24;     // radius in canvas pixels
constexpr float kRippleTo = Motion::kRippleRadius;
constexpr float kRippleAlpha = 0.6f;
constexpr float kShakeShift = 24;    // canvas pixels either side at the start of a shake
constexpr float kShakeSwings = 2.5f; // side-to-side swings in one shake
constexpr float kShakeEase = 0.7f;   // how the swings and the dimming die down: (1 - u)^this
constexpr float kPi = 3.14159265f;
// Something drawn under a thing that goes waits for it when that covers at least this much of it.
constexpr float kCoveredShare = 0.5f;

float EaseOut(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    float v = 1 - u;
    return 1 - v * v * v;
}

float Progress(double time, double start, float seconds) {
    return std::clamp(static_cast<float>((time - start) / seconds), 0.0f, 1.0f);
}

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Box BoxOf(const Placement& p) {
    float a = p.angle * 3.14159265358979f / 180.0f;
    float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    float hx = p.halfSize.x * c + p.halfSize.y * s, hy = p.halfSize.x * s + p.halfSize.y * c;
    return {p.centre.x - hx, p.centre.y - hy, p.centre.x + hx, p.centre.y + hy};
}

float Area(const Box& b) {
    return std::max(0.0f, b.x1 - b.x0) * std::max(0.0f, b.y1 - b.y0);
}

float Overlap(const Box& a, const Box& b) {
    return Area(
        {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)});
}

// An authored animation that switches the object on and off is its own motion.
bool AnimatesShown(const World& world, const SceneObject& o) {
    for (const SceneObject* a = &o; a; a = world.Resolve(a->parent)) {
        if (!a->animation) continue;
        for (const AnimationTrack& t : a->animation->tracks)
            if (t.property == "shown" && t.target == o.self) return true;
    }
    return false;
}

bool IsAncestor(const World& world, const ObjectRef& ancestor, const ObjectRef& of) {
    for (const SceneObject* o = world.Resolve(of); o; o = world.Resolve(o->parent))
        if (o->parent == ancestor) return true;
    return false;
}

void Snapshot(const World& world, const SceneObject& o, bool root,
              std::vector<Motion::GhostNode>& out) {
    if (!root && !o.shown) return;
    if (o.image || o.text || o.slider) {
        Motion::GhostNode n;
        n.placement = world.PlacementOf(o);
        n.textScale = TextScaleOf(o, n.placement);
        n.boxWidth = o.size.x;
        n.image = o.image;
        n.text = o.text;
        n.slider = o.slider;
        out.push_back(std::move(n));
    }
    for (const ObjectRef& c : o.children)
        if (const SceneObject* co = world.Resolve(c)) Snapshot(world, *co, false, out);
}

} // namespace

float TextScaleOf(const SceneObject& o, const Placement& p) {
    return o.size.x != 0   ? 2 * p.halfSize.x / std::fabs(o.size.x)
           : o.size.y != 0 ? 2 * p.halfSize.y / std::fabs(o.size.y)
                           : std::fabs(o.local.scale.y);
}

struct Motion::Change {
    ObjectRef ref;
    uint64_t order = 0; // tree (draw) order
    Box box;
    bool shown = false; // shown now, else gone
    double delay = 0;
};

void Motion::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Reset();
}

void Motion::Reset() {
    baseline_ = true;
    records_.clear();
    effects_.clear();
    ghosts_.clear();
    ripples_.clear();
}

void Motion::Tap(Vec2 point, ObjectRef button, double time) {
    if (!enabled_) return;
    ripples_.push_back({point, time});
    if (button.Get()) {
        Effect press(Effect::Kind::Press, button, time);
        press.point = point;
        effects_.push_back(press);
    }
}

void Motion::Shake(ObjectRef target, double time) {
    if (!target.Get()) return;
    // With motion off nothing else prunes; a refusal is short, so its own list stays short.
    if (!enabled_) Prune(time);
    effects_.emplace_back(Effect::Kind::Shake, target, time);
}

float Motion::Seconds(const Effect& e) {
    switch (e.kind) {
    case Effect::Kind::Press:
        return kPressSeconds;
    case Effect::Kind::Shake:
        return kShakeSeconds;
    case Effect::Kind::Appear:
        break;
    }
    return kShowSeconds;
}

void Motion::Prune(double time) {
    auto over = [&](double start, float seconds) { return start + seconds <= time; };
    std::erase_if(effects_, [&](const Effect& e) { return over(e.start, Seconds(e)); });
    std::erase_if(ghosts_, [&](const Ghost& g) { return over(g.start, kShowSeconds); });
    std::erase_if(ripples_, [&](const Ripple& r) { return over(r.start, kRippleSeconds); });
}

void Motion::Retarget(const World& world, Effect& press) const {
    const SceneObject* o = world.Resolve(press.target);
    const Record* rec =
        press.target.index() < records_.size() ? &records_[press.target.index()] : nullptr;
    if (!o || !rec || rec->generation != press.target.generation() || !rec->drawn) {
        // The button went with its tap (a cell that turns to its next symbol): what now stands
        // under the finger looks pressed instead.
        press.target = {};
        for (o = world.Resolve(world.HitTest(press.point)); o; o = world.Resolve(o->parent)) {
            if (!o->button) continue;
            if (o->button->onClick.Bound()) press.target = o->self;
            break;
        }
        o = world.Resolve(press.target);
    }
    if (!o) return;
    Placement p = world.PlacementOf(*o);
    press.scales = 2 * std::max(p.halfSize.x, p.halfSize.y) <= kPressScaleMax;
}

void Motion::Observe(const World& world) {
    if (!enabled_) return;
    const double now = world.Time();
    Prune(now);

    // What is drawn now against what was drawn at the end of the last frame. A change counts at
    // the object where it starts, not at each of its descendants.
    std::vector<Change> changes;
    bool created = false, gone = false;
    uint64_t order = 0;
    auto visit = [&](auto& self, const ObjectRef& ref, bool parentWas, bool parentIs,
                     bool parentKnown) -> void {
        const SceneObject* o = world.Resolve(ref);
        if (!o) return;
        uint64_t mine = order++;
        bool is = parentIs && o->shown && !o->destroyed;
        if (ref.index() >= records_.size()) records_.resize(ref.index() + 1);
        Record& rec = records_[ref.index()];
        bool known = rec.generation == ref.generation();
        bool was = known && rec.drawn;
        rec = {ref.generation(), is};
        if (!known) {
            created = true;
            if (is && parentKnown)
                changes.push_back({ref, mine, BoxOf(world.PlacementOf(*o)), true});
        } else if (is != was && (is ? parentWas : parentIs) && !AnimatesShown(world, *o)) {
            changes.push_back({ref, mine, BoxOf(world.PlacementOf(*o)), is});
            gone = gone || !is;
        }
        for (const ObjectRef& c : o->children)
            self(self, c, was, is, known);
    };
    for (const ObjectRef& r : world.Roots())
        visit(visit, r, true, true, true);

    if (baseline_) {
        baseline_ = false;
        effects_.clear();
        return;
    }
    // A room or a view replaced by another is drawn at once, and so are its taps.
    const bool snap = created && gone;
    for (Effect& e : effects_)
        if (e.kind == Effect::Kind::Press && e.start == now) {
            if (snap)
                e.target = {};
            else
                Retarget(world, e);
        }
    if (changes.empty() || snap) return;

    // What goes: top first, each waiting for what went above it and covered it.
    std::vector<Change*> goes;
    std::vector<Change*> shows;
    for (Change& c : changes)
        (c.shown ? shows : goes).push_back(&c);
    std::sort(goes.begin(), goes.end(), [](Change* a, Change* b) { return a->order > b->order; });
    // How long something waits: until each thing that goes above it, covering more than `share`
    // of it, has gone.
    auto waitFor = [&](const ObjectRef& ref, uint64_t mine, const Box& box, float share) {
        double delay = 0;
        for (Change* g : goes)
            if (g->order > mine && Overlap(g->box, box) > share * Area(box) &&
                !IsAncestor(world, ref, g->ref))
                delay = std::max(delay, g->delay + kShowSeconds);
        return delay;
    };
    for (Change* g : goes)
        g->delay = waitFor(g->ref, g->order, g->box, 0);
    for (Change* s : shows)
        s->delay = waitFor(s->ref, s->order, s->box, 0);

    for (Change* g : goes) {
        const SceneObject* o = world.Resolve(g->ref);
        std::erase_if(effects_, [&](const Effect& e) {
            return e.kind == Effect::Kind::Appear && e.target == g->ref;
        });
        Ghost ghost;
        ghost.parent = o->parent;
        ghost.start = now + g->delay;
        ghost.pivot = world.PlacementOf(*o).centre;
        const std::vector<ObjectRef>& siblings =
            o->parent.Get() ? world.Resolve(o->parent)->children : world.Roots();
        auto it = std::find(siblings.begin(), siblings.end(), g->ref);
        for (++it; it < siblings.end(); ++it) {
            const SceneObject* s = world.Resolve(*it);
            if (s && !s->destroyed) {
                ghost.before = *it;
                break;
            }
        }
        ghost.source = g->ref;
        Snapshot(world, *o, true, ghost.nodes);
        ghosts_.push_back(std::move(ghost));
    }
    for (Change* s : shows) {
        // Shown again while it was still fading out: it comes back from where it was.
        float from = 0;
        for (auto it = ghosts_.begin(); it != ghosts_.end(); ++it)
            if (it->source == s->ref) {
                from = GhostLook(*it, now).alpha;
                ghosts_.erase(it);
                break;
            }
        std::erase_if(effects_, [&](const Effect& e) {
            return e.kind == Effect::Kind::Appear && e.target == s->ref;
        });
        Effect appear(Effect::Kind::Appear, s->ref, now + s->delay);
        appear.from = from;
        effects_.push_back(appear);
    }
    if (goes.empty() || shows.empty()) return;

    // A lock that opens: the buttons that lay under its lid (the reward) come after it. The walk
    // numbers every object as the first one did.
    order = 0;
    auto reveal = [&](auto& self, const ObjectRef& ref, bool parentIs) -> void {
        const SceneObject* o = world.Resolve(ref);
        if (!o) return;
        uint64_t mine = order++;
        bool is = parentIs && o->shown && !o->destroyed;
        if (is && o->button && o->button->onClick.Bound() &&
            std::none_of(changes.begin(), changes.end(),
                         [&](const Change& c) { return c.ref == ref; })) {
            double delay = waitFor(ref, mine, BoxOf(world.PlacementOf(*o)), kCoveredShare);
            if (delay > 0) effects_.emplace_back(Effect::Kind::Appear, ref, now + delay);
        }
        for (const ObjectRef& c : o->children)
            self(self, c, is);
    };
    for (const ObjectRef& r : world.Roots())
        reveal(reveal, r, true);
}

bool Motion::Moving(double time) const {
    if (!ripples_.empty() || !ghosts_.empty()) {
        for (const Ripple& r : ripples_)
            if (r.start + kRippleSeconds > time) return true;
        for (const Ghost& g : ghosts_)
            if (g.start + kShowSeconds > time) return true;
    }
    for (const Effect& e : effects_)
        if (e.start + Seconds(e) > time) return true;
    return false;
}

bool Motion::LookOf(const ObjectRef& ref, double time, MotionLook& look) const {
    bool any = false;
    for (const Effect& e : effects_) {
        if (!(e.target == ref)) continue;
        if (e.kind == Effect::Kind::Shake && (time < e.start || time >= e.start + kShakeSeconds))
            continue;
        any = true;
        if (e.kind == Effect::Kind::Appear) {
            float u = EaseOut(Progress(time, e.start, kShowSeconds));
            look.alpha *= e.from + (1 - e.from) * u;
            look.scale *= kAppearScale + (1 - kAppearScale) * u;
        } else if (e.kind == Effect::Kind::Shake) {
            if (!enabled_) {
                look.refused = 1; // standing still in its "no" look
                continue;
            }
            float u = Progress(time, e.start, kShakeSeconds);
            float left = std::pow(1 - u, kShakeEase);
            look.shift.x += kShakeShift * left * std::sin(2 * kPi * kShakeSwings * u);
            look.refused = std::max(look.refused, left);
        } else {
            float dt = static_cast<float>(time - e.start);
            float p =
                dt < kPressHold ? 1 : 1 - EaseOut((dt - kPressHold) / (kPressSeconds - kPressHold));
            look.shade *= 1 - (1 - kPressShade) * p;
            if (e.scales) look.scale *= 1 - (1 - kPressScale) * p;
        }
    }
    return any;
}

MotionLook Motion::GhostLook(const Ghost& g, double time) {
    float left = 1 - EaseOut(Progress(time, g.start, kShowSeconds));
    return {left, 1, kGhostScale + (1 - kGhostScale) * left};
}

void Motion::RippleAt(const Ripple& r, double time, float& radius, float& alpha) {
    float u = Progress(time, r.start, kRippleSeconds);
    radius = kRippleFrom + (kRippleTo - kRippleFrom) * EaseOut(u);
    alpha = kRippleAlpha * (1 - u);
}

} // namespace engine
