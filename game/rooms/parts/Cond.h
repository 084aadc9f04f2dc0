#pragma once
#include <functional>
#include <utility>

#include "game/core/Global.h"

namespace game::room {

/// A condition over the saved progress, read at the moment it is asked; without a game state no
/// condition holds. An empty Cond means "no condition" where a part allows one.
class Cond {
  public:
    Cond() = default;
    explicit Cond(std::function<bool(const Global&)> test) : test_(std::move(test)) {}

    /// True when the condition holds now.
    bool operator()() const { return Holds(Global::instance); }
    /// True when the part was given a condition at all.
    bool Given() const { return static_cast<bool>(test_); }

    friend Cond operator!(Cond c) {
        return Cond([c = std::move(c)](const Global&) { return !c(); });
    }
    friend Cond operator&&(Cond a, Cond b) {
        return Cond([a = std::move(a), b = std::move(b)](const Global&) { return a() && b(); });
    }
    friend Cond operator||(Cond a, Cond b) {
        return Cond([a = std::move(a), b = std::move(b)](const Global&) { return a() || b(); });
    }

  private:
    bool Holds(const Global* g) const { return test_ && g && test_(*g); }

    std::function<bool(const Global&)> test_;
};

/// The progress flag is set.
Cond IsSet(bool Global::*flag);
/// Item `n` has been taken (status "got" or "used").
Cond Taken(int n);
/// Item `n` has been spent (status "used").
Cond Spent(int n);

} // namespace game::room
