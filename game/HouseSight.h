#pragma once
#include <map>
#include <vector>

#include "engine/data/Prefab.h"
#include "game/rooms/parts/Model.h"

namespace game {

/// When the player can tap a button of a template, read from the template's layout and what its
/// room classes say of when their objects are shown: a button is reachable while it and every
/// object above it in the tree are shown (a close-up panel while it can be opened), and no
/// object drawn over its centre that takes taps is shown (a door shut over it counts until it
/// can be opened).
class TemplateSight {
  public:
    /// A condition that may never hold (`never`) or always hold (an empty `cond`).
    struct When {
        bool never = false;
        room::Cond cond{};
        static When Yes() { return {}; }
        static When No() { return {true, {}}; }
        static When Of(room::Cond c) { return {false, std::move(c)}; }
        bool Always() const { return !never && !cond.Given(); }
    };

    explicit TemplateSight(const engine::Prefab& prefab);

    /// When the button of node `n` takes the player's taps.
    When Reach(int n);
    /// The buttons drawn before node `n` whose centres lie inside it (what it covers).
    std::vector<int> Under(int n) const;

  private:
    struct Box {
        float x = 0, y = 0, hx = 0, hy = 0, angle = 0;
    };
    When Shown(int n, bool covering);
    When Tree(int n, bool covering);
    bool Contains(int n, float x, float y) const;

    const engine::Prefab& prefab_;
    std::vector<Box> boxes_;
    std::map<int, std::vector<const room::ModelObject*>> said_; // what classes say of a node
    std::map<int, When> reach_;
    std::vector<int> busy_; // the nodes whose reach is being read, against a loop of panels
};

TemplateSight::When operator&&(const TemplateSight::When& a, const TemplateSight::When& b);
TemplateSight::When operator||(const TemplateSight::When& a, const TemplateSight::When& b);
TemplateSight::When operator!(const TemplateSight::When& a);

} // namespace game
