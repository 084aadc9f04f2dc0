/*
 * Gives each distinct clue place a bit when built, finds by object name which of those places the
 * world shows at the moment, and tests a lock's clue against such bits.
 */
#include "tools/solve/CluePlaces.h"

#include "engine/scene/World.h"

namespace solve {

CluePlaces::CluePlaces(const std::vector<Lock>& locks) {
    for (const Lock& l : locks)
        for (const auto& group : l.clue)
            for (const std::string& spec : group) {
                // Locks may share a place; it keeps its first bit.
                if (Index(spec) >= 0) continue;
                // Without a slash the room is its own object, which OnScreen finds since its climb
                // starts at the object itself.
                const size_t slash = spec.find('/');
                const std::string room = spec.substr(0, slash);
                const std::string name = slash == std::string::npos ? room : spec.substr(slash + 1);
                byName_[name].emplace_back(room, static_cast<int>(places.size()));
                places.push_back(spec);
            }
}

uint32_t CluePlaces::OnScreen(engine::World& w) const {
    uint32_t seen = 0;
    w.Walk([&](engine::SceneObject& o) {
        if (o.destroyed) return;
        auto names = byName_.find(o.name);
        if (names == byName_.end() || !o.self.IsShownInHierarchy()) return;
        for (auto [room, bit] : names->second)
            for (engine::SceneObject* a = &o; a; a = w.Resolve(a->parent))
                if (a->name == room) seen |= 1u << bit;
    });
    return seen;
}

bool CluePlaces::Knows(const Lock& lock, uint32_t seen) const {
    // Groups are alternatives, the places within one are all needed: for {a, b} or {c} on bits 0
    // to 2, seen 1 fails and seen 4 passes.
    for (const auto& group : lock.clue) {
        bool all = true;
        for (const std::string& spec : group)
            all = all && (seen >> Index(spec) & 1u);
        if (all) return true;
    }
    return false;
}

int CluePlaces::Index(const std::string& spec) const {
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i] == spec) return static_cast<int>(i);
    return -1;
}

} // namespace solve
