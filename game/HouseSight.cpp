#include "game/HouseSight.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// As the world turns an offset by an angle in degrees.
void Turn(float& x, float& y, float degrees) {
    const float a = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float tx = x * c + y * s, ty = -x * s + y * c;
    x = tx;
    y = ty;
}
} // namespace

using When = TemplateSight::When;

When operator&&(const When& a, const When& b) {
    if (a.never || b.never) return When::No();
    if (!a.cond.Given()) return b;
    if (!b.cond.Given()) return a;
    return When::Of(a.cond && b.cond);
}

When operator||(const When& a, const When& b) {
    if (a.never) return b;
    if (b.never) return a;
    if (!a.cond.Given() || !b.cond.Given()) return When::Yes();
    return When::Of(a.cond || b.cond);
}

When operator!(const When& a) {
    if (a.never) return When::Yes();
    if (!a.cond.Given()) return When::No();
    if (a.cond.kind() == room::Cond::Kind::Not) return When::Of(a.cond.a());
    return When::Of(!a.cond);
}

TemplateSight::TemplateSight(const engine::Prefab& prefab) : prefab_(prefab) {
    const auto& nodes = prefab.nodes;
    boxes_.resize(nodes.size());
    // Centre, scale and angle accumulate from the root down, as the world places objects.
    std::vector<std::pair<float, float>> scale(nodes.size(), {1.f, 1.f});
    for (size_t i = 0; i < nodes.size(); ++i) {
        const engine::PrefabNode& n = nodes[i];
        Box& b = boxes_[i];
        float sx = n.local.scale.x, sy = n.local.scale.y;
        if (n.parent < 0) {
            b.x = n.local.position.x;
            b.y = n.local.position.y;
            b.angle = n.local.angle;
        } else {
            const Box& p = boxes_[n.parent];
            const auto [psx, psy] = scale[n.parent];
            float ox = n.local.position.x * psx, oy = n.local.position.y * psy;
            Turn(ox, oy, p.angle);
            b.x = p.x + ox;
            b.y = p.y + oy;
            b.angle = p.angle + n.local.angle;
            sx *= psx;
            sy *= psy;
        }
        scale[i] = {sx, sy};
        b.hx = std::fabs(n.size.x * sx) / 2;
        b.hy = std::fabs(n.size.y * sy) / 2;
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        for (const engine::ControllerDef& c : nodes[i].controllers) {
            if (!c.cls) continue;
            const auto* objects = room::ObjectsOf(c.cls->name);
            if (!objects) continue;
            for (const engine::FieldDef& f : c.fields)
                if (f.info && !f.nodes.empty() && f.nodes[0] >= 0)
                    for (const room::ModelObject& o : *objects)
                        if (o.field == f.info->name) said_[f.nodes[0]].push_back(&o);
        }
}

std::vector<int> TemplateSight::Under(int n) const {
    std::vector<int> out;
    for (int k = 0; k < n; ++k) {
        bool ancestor = false;
        for (int p = prefab_.nodes[n].parent; p >= 0 && !ancestor; p = prefab_.nodes[p].parent)
            ancestor = p == k;
        if (!ancestor && prefab_.nodes[k].button && Contains(n, boxes_[k].x, boxes_[k].y))
            out.push_back(k);
    }
    return out;
}

bool TemplateSight::Contains(int n, float x, float y) const {
    const Box& b = boxes_[n];
    float dx = x - b.x, dy = y - b.y;
    Turn(dx, dy, -b.angle);
    return std::fabs(dx) <= b.hx && std::fabs(dy) <= b.hy;
}

// When node `n` itself is shown: for the player to tap into (`covering` false: a panel once
// opened, a door's open side once it can be opened) or to be in the way (`covering`: as the
// room is created, a door shut until it can be opened).
When TemplateSight::Shown(int n, bool covering) {
    auto it = said_.find(n);
    if (it == said_.end()) return prefab_.nodes[n].shown ? When::Yes() : When::No();
    When w = When::Yes();
    using K = room::ModelObject::Kind;
    for (const room::ModelObject* o : it->second) {
        const When when = o->when.Given() ? When::Of(o->when) : When::Yes();
        switch (o->kind) {
        case K::Shown:
            w = w && when;
            break;
        case K::Panel:
            if (covering) return When::No(); // hidden on creation, and closed by the player
            {
                // Opened by a button of its class: reachable as that button is. A panel the
                // room's own steps open is taken to open whenever it is offered.
                When opener = o->open.empty() ? When::Yes() : When::No();
                for (size_t k = 0; k < prefab_.nodes.size(); ++k) {
                    const auto& b = prefab_.nodes[k].button;
                    if (b && b->op == o->open && static_cast<int>(k) != n)
                        opener = opener || Reach(static_cast<int>(k));
                }
                w = w && when && opener;
            }
            break;
        case K::Door:
            if (covering) w = w && (o->when.Given() ? !when : When::No());
            break;
        case K::DoorOpen:
            if (covering) return When::No();
            w = w && when;
            break;
        case K::Cue:
            break;
        }
    }
    return w;
}

// Node `n` and every object above it in the tree shown.
When TemplateSight::Tree(int n, bool covering) {
    When w = When::Yes();
    for (int k = n; k >= 0 && !w.never; k = prefab_.nodes[k].parent)
        w = w && Shown(k, covering);
    return w;
}

When TemplateSight::Reach(int n) {
    if (auto it = reach_.find(n); it != reach_.end()) return it->second;
    if (std::find(busy_.begin(), busy_.end(), n) != busy_.end()) return When::No();
    busy_.push_back(n);
    const auto& nodes = prefab_.nodes;
    When w = Tree(n, false);
    const float x = boxes_[n].x, y = boxes_[n].y;
    auto below = [&](int k) { // k lies in n's subtree
        for (int p = k; p >= 0; p = nodes[p].parent)
            if (p == n) return true;
        return false;
    };
    for (size_t k = n + 1; k < nodes.size() && !w.never; ++k) {
        const engine::PrefabNode& c = nodes[k];
        const bool taps = c.hasButton || c.button || (c.image && c.image->raycastTarget);
        if (!taps || !Contains(static_cast<int>(k), x, y)) continue;
        if (below(static_cast<int>(k))) {
            // Inside the button, a tap goes to it unless an object on the way has its own.
            bool own = false;
            for (int p = static_cast<int>(k); p != n; p = nodes[p].parent)
                own = own || nodes[p].hasButton || nodes[p].button || nodes[p].slider;
            if (!own) continue;
        }
        w = w && !Tree(static_cast<int>(k), true);
    }
    busy_.pop_back();
    reach_[n] = w;
    return w;
}

} // namespace game
