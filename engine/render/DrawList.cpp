/*
 * Flattens a World's object tree into quads and texts, back to front, and fingerprints such a
 * list. BuildDrawList walks the tree depth first and hands each subtree a Tint by value, which
 * gathers the scale, shift, alpha and dimming of the objects above it. AddLook turns one object or
 * ghost node into items and leaves the slider part to AddSlider. Ghosts are slotted in among the
 * siblings they stood with, and ripples come last. HashDrawList reads finished items field by
 * field, in list order.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/scene/World.h"

namespace engine {

namespace {

// The default look of a slider that has no image of its own: a track and a knob.
constexpr Color kSliderTrack{0.75f, 0.75f, 0.75f, 1};
constexpr Color kSliderFill{0.35f, 0.55f, 0.85f, 1};
constexpr Color kSliderKnob{0.2f, 0.2f, 0.2f, 1};

// Steps `dx` along the placement's own horizontal axis. Canvas y grows downwards, so the sine is
// subtracted: at 90 degrees a dx of 10 moves the point 10 up.
Vec2 Along(const Placement& p, float dx) {
    constexpr float kPi = 3.14159265358979f;
    float a = p.angle * kPi / 180.0f;
    return {p.centre.x + dx * std::cos(a), p.centre.y - dx * std::sin(a)};
}

// How far a refused thing's colours go down in its "no" look: dimmed, not tinted, so that a
// colour lock's cells keep telling their colours apart.
constexpr float kRefusedDim = 0.45f;

// Colour and alpha factors, and a uniform scale about a point, that a moving object passes on
// to its subtree: a canvas point p is drawn at scale * p + offset.
struct Tint {
    float scale = 1;
    Vec2 offset;
    float alpha = 1;
    float shade = 1;
    float refused = 0;

    Color Of(Color c) const {
        // A fully refused object (1) keeps 1 - 0.45 = 0.55 of its red, green and blue; alpha is
        // not dimmed.
        float s = shade * (1 - kRefusedDim * refused);
        return {c.r * s, c.g * s, c.b * s, c.a * alpha};
    }
    Placement Of(Placement p) const {
        p.centre = {p.centre.x * scale + offset.x, p.centre.y * scale + offset.y};
        p.halfSize = {p.halfSize.x * scale, p.halfSize.y * scale};
        return p;
    }
    // This tint, then `look` scaling about `pivot` and shifting.
    Tint With(const MotionLook& look, Vec2 pivot) const {
        Tint t = *this;
        t.scale = scale * look.scale;
        // `look` acts first and this tint after it, so the pivot holds still while its
        // surroundings scale about it. With scale 1, look.scale 0.5, pivot 100 and no shift the
        // offset is 50: 100 stays at 100, and 120 goes to 110.
        t.offset = {scale * ((1 - look.scale) * pivot.x + look.shift.x) + offset.x,
                    scale * ((1 - look.scale) * pivot.y + look.shift.y) + offset.y};
        t.alpha = alpha * look.alpha;
        t.shade = shade * look.shade;
        // The larger value wins, not the product, so a refused child of a refused parent is not
        // dimmed twice.
        t.refused = std::max(refused, look.refused);
        return t;
    }
};

// Expects `p` with the tint already applied; `tint` serves only the colours here. With an image of
// its own the slider adds just the knob.
void AddSlider(const Slider& s, bool hasImage, const Placement& p, const Tint& tint,
               DrawList& out) {
    float range = s.max - s.min;
    // A range of zero would divide by zero, so it counts as 0. A reversed range still works: min
    // 10, max 0 and value 5 give -5 / -10 = 0.5.
    float f = range != 0 ? std::clamp((s.value - s.min) / range, 0.0f, 1.0f) : 0.0f;
    float w = p.halfSize.x * 2;
    if (!hasImage) {
        DrawItem track;
        track.placement = {p.centre, {p.halfSize.x, p.halfSize.y * 0.3f}, p.angle};
        track.color = tint.Of(kSliderTrack);
        out.push_back(track);
        DrawItem fill = track;
        // Shrinks the fill towards the track's left end. With a half width of 100 and f = 0.25,
        // its half width is 25 and its centre -75, so it spans -100 to -50, where the knob's
        // centre lands.
        fill.placement.halfSize.x = p.halfSize.x * f;
        fill.placement.centre = Along(p, -p.halfSize.x + fill.placement.halfSize.x);
        fill.color = tint.Of(kSliderFill);
        out.push_back(fill);
    }
    DrawItem knob;
    // A twentieth of the width, but at least 8 and at most the slider's half height. A width of
    // 200 gives 10 if the height allows, and so a knob of half width 6.
    float half = std::min(p.halfSize.y, std::max(w * 0.05f, 8.0f));
    knob.placement = {Along(p, -p.halfSize.x + w * f), {half * 0.6f, p.halfSize.y}, p.angle};
    knob.color = tint.Of(kSliderKnob);
    out.push_back(knob);
}

// One object's picture: its image, then its slider, then its text. `placement` is the
// object's before the tint, `textScale` how much its text grows with it.
void AddLook(const Image* image, const Slider* slider, const Text* text, Placement placement,
             float textScale, float boxWidth, const Tint& tint, DrawList& out) {
    Placement p = tint.Of(placement);
    if (image && image->color.a * tint.alpha > 0) {
        DrawItem item;
        item.placement = p;
        item.color = tint.Of(image->color);
        item.sprite = image->sprite;
        out.push_back(std::move(item));
    }
    // An image counts even when its alpha kept it from being drawn, so the default track does not
    // appear in its place.
    if (slider) AddSlider(*slider, image != nullptr, p, tint, out);
    if (text && !text->text.empty() && text->color.a * tint.alpha > 0 && text->size > 0) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.placement = p;
        item.color = tint.Of(text->color);
        item.text = text->text;
        item.textSize = text->size;
        item.boxWidth = boxWidth;
        // Size and box width stay unscaled in the item, so the motion's scale must reach the text
        // through this factor.
        item.textScale = textScale * tint.scale;
        item.align = text->align;
        item.wrap = text->wrap;
        out.push_back(std::move(item));
    }
}

void AddGhost(const Motion::Ghost& g, double time, DrawList& out) {
    MotionLook look = Motion::GhostLook(g, time);
    if (look.alpha <= 0) return;
    // One look about one pivot moves all the nodes together. It starts from a plain Tint, so the
    // motion of objects still in the tree is not added.
    Tint tint = Tint().With(look, g.pivot);
    for (const Motion::GhostNode& n : g.nodes)
        AddLook(n.image ? &*n.image : nullptr, n.slider ? &*n.slider : nullptr,
                n.text ? &*n.text : nullptr, n.placement, n.textScale, n.boxWidth, tint, out);
}

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    void F(float f) { Bytes(&f, sizeof f); }
    void S(const std::string& s) {
        // The length goes in first, so that "ab" followed by "c" differs from "a" followed by
        // "bc".
        uint64_t n = s.size();
        Bytes(&n, sizeof n);
        Bytes(s.data(), s.size());
    }
};

} // namespace

DrawList BuildDrawList(const World& world) {
    return BuildDrawList(world, world.Time());
}

DrawList BuildDrawList(const World& world, double time) {
    DrawList out;
    const Motion& motion = world.motion();
    const std::vector<Motion::Ghost>& ghosts = motion.Ghosts();
    std::vector<bool> ghostDrawn(ghosts.size(), false);
    // The ghosts that stood among `parent`'s children before `before` (none: after them all).
    auto addGhosts = [&](const ObjectRef& parent, const ObjectRef* before) {
        for (size_t i = 0; i < ghosts.size(); ++i) {
            // The flag keeps the closing pass, which takes every ghost left under this parent,
            // from drawing one twice.
            if (ghostDrawn[i] || !(ghosts[i].parent == parent)) continue;
            if (before && !(ghosts[i].before == *before)) continue;
            ghostDrawn[i] = true;
            AddGhost(ghosts[i], time, out);
        }
    };
    auto addChildren = [&](auto& visit, const ObjectRef& parent,
                           const std::vector<ObjectRef>& children, const Tint& tint) {
        for (const ObjectRef& c : children) {
            // Runs before the child's own visibility test, so a hidden child still marks the
            // ghost's place.
            if (!ghosts.empty()) addGhosts(parent, &c);
            visit(visit, c, tint);
        }
        // Also catches ghosts whose `before` object is no longer among the children.
        if (!ghosts.empty()) addGhosts(parent, nullptr);
    };
    // The return type must be spelled out: visit and addChildren call each other, so it could not
    // be deduced.
    auto visit = [&](auto& self, const ObjectRef& ref, Tint tint) -> void {
        const SceneObject* o = world.Resolve(ref);
        // Returning here skips the whole subtree, including ghosts whose parent is this object.
        if (!o || !o->shown || o->destroyed) return;
        Placement p = world.PlacementOf(*o);
        MotionLook look;
        // The pivot is the centre before any tint, since With expects untinted canvas points.
        if (motion.LookOf(ref, time, look)) tint = tint.With(look, p.centre);
        AddLook(o->image ? &*o->image : nullptr, o->slider ? &*o->slider : nullptr,
                o->text ? &*o->text : nullptr, p, TextScaleOf(*o, p), o->size.x, tint, out);
        addChildren(self, ref, o->children, tint);
    };
    // An empty ObjectRef stands for the parent of the roots, so top-level ghosts are matched by
    // it.
    addChildren(visit, ObjectRef(), world.Roots(), Tint());
    for (const Motion::Ripple& r : motion.Ripples()) {
        float radius, alpha;
        Motion::RippleAt(r, time, radius, alpha);
        if (alpha <= 0) continue;
        DrawItem item;
        item.placement = {r.point, {radius, radius}, 0};
        item.color = {1, 1, 1, alpha};
        item.sprite = Motion::kRippleSprite;
        out.push_back(std::move(item));
    }
    return out;
}

// Fields go in one by one because a DrawItem's raw bytes would include padding and string
// pointers. A new field that affects the picture must be added here too.
uint64_t HashDrawList(const DrawList& list) {
    Hasher h;
    for (const DrawItem& d : list) {
        int kind = static_cast<int>(d.kind);
        h.Bytes(&kind, sizeof kind);
        h.F(d.placement.centre.x);
        h.F(d.placement.centre.y);
        h.F(d.placement.halfSize.x);
        h.F(d.placement.halfSize.y);
        h.F(d.placement.angle);
        h.F(d.color.r);
        h.F(d.color.g);
        h.F(d.color.b);
        h.F(d.color.a);
        h.S(d.sprite);
        // These fields do not show on a quad, so they are left out of its hash.
        if (d.kind == DrawItem::Kind::Text) {
            h.S(d.text);
            h.F(d.textSize);
            h.F(d.boxWidth);
            h.F(d.textScale);
            int align = static_cast<int>(d.align);
            h.Bytes(&align, sizeof align);
            h.Bytes(&d.wrap, sizeof d.wrap);
        }
    }
    return h.h;
}

} // namespace engine
