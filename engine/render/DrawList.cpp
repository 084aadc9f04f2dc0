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

Vec2 Along(const Placement& p, float dx) {
    constexpr float kPi = 3.14159265358979f;
    float a = p.angle * kPi / 180.0f;
    return {p.centre.x + dx * std::cos(a), p.centre.y - dx * std::sin(a)};
}

void AddSlider(const SceneObject& o, const Placement& p, DrawList& out) {
    const Slider& s = *o.slider;
    float range = s.max - s.min;
    float f = range != 0 ? std::clamp((s.value - s.min) / range, 0.0f, 1.0f) : 0.0f;
    float w = p.halfSize.x * 2;
    if (!o.image) {
        DrawItem track;
        track.placement = {p.centre, {p.halfSize.x, p.halfSize.y * 0.3f}, p.angle};
        track.color = kSliderTrack;
        out.push_back(track);
        DrawItem fill = track;
        fill.placement.halfSize.x = p.halfSize.x * f;
        fill.placement.centre = Along(p, -p.halfSize.x + fill.placement.halfSize.x);
        fill.color = kSliderFill;
        out.push_back(fill);
    }
    DrawItem knob;
    float half = std::min(p.halfSize.y, std::max(w * 0.05f, 8.0f));
    knob.placement = {Along(p, -p.halfSize.x + w * f), {half * 0.6f, p.halfSize.y}, p.angle};
    knob.color = kSliderKnob;
    out.push_back(knob);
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
        uint64_t n = s.size();
        Bytes(&n, sizeof n);
        Bytes(s.data(), s.size());
    }
};

} // namespace

DrawList BuildDrawList(const World& world) {
    DrawList out;
    std::function<void(const ObjectRef&)> visit = [&](const ObjectRef& ref) {
        const SceneObject* o = world.Resolve(ref);
        if (!o || !o->shown || o->destroyed) return;
        Placement p = world.PlacementOf(*o);
        if (o->image && o->image->color.a > 0) {
            DrawItem item;
            item.placement = p;
            item.color = o->image->color;
            item.sprite = o->image->sprite;
            out.push_back(std::move(item));
        }
        if (o->slider) AddSlider(*o, p, out);
        if (o->text && !o->text->text.empty() && o->text->color.a > 0 && o->text->size > 0) {
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.placement = p;
            item.color = o->text->color;
            item.text = o->text->text;
            item.textSize = o->text->size;
            item.boxWidth = o->size.x;
            item.textScale = o->size.x != 0   ? 2 * p.halfSize.x / std::fabs(o->size.x)
                             : o->size.y != 0 ? 2 * p.halfSize.y / std::fabs(o->size.y)
                                              : std::fabs(o->local.scale.y);
            item.align = o->text->align;
            item.wrap = o->text->wrap;
            out.push_back(std::move(item));
        }
        for (const ObjectRef& c : o->children)
            visit(c);
    };
    for (const ObjectRef& r : world.Roots())
        visit(r);
    return out;
}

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
