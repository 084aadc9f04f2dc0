#pragma once
#include <memory>
#include <string>
#include <utility>

#include "game/core/Global.h"

namespace game::room {

/// A condition over the saved progress, kept as its expression (flags set, items taken or spent,
/// combined with `!`, `&&`, `||`) so that the tools read the same guard the game tests. Read at
/// the moment it is asked; without a game state no condition holds. An empty Cond means "no
/// condition" where a part allows one.
class Cond {
  public:
    enum class Kind { IsSet, Taken, Spent, Not, And, Or };

    Cond() = default;

    /// True when the condition holds now.
    bool operator()() const { return Global::instance && Holds(*Global::instance); }
    /// True when the condition holds for the record `g`.
    bool Holds(const Global& g) const;
    /// True when the part was given a condition at all.
    bool Given() const { return static_cast<bool>(node_); }

    /// The expression: its kind, the flag (IsSet) or item (Taken, Spent), and its operands
    /// (Not: a; And, Or: a and b).
    Kind kind() const;
    bool Global::*flag() const;
    int item() const;
    const Cond& a() const;
    const Cond& b() const;
    /// The expression as the room writes it: "IsSet(room4button_ok) && !Taken(4)".
    std::string Text() const;

    friend Cond operator!(Cond c);
    friend Cond operator&&(Cond a, Cond b);
    friend Cond operator||(Cond a, Cond b);
    friend Cond IsSet(bool Global::*flag);
    friend Cond Taken(int n);
    friend Cond Spent(int n);

  private:
    struct Node;
    static Cond Make(Kind kind, bool Global::*flag, int item, Cond a, Cond b);

    std::shared_ptr<const Node> node_;
};

Cond operator!(Cond c);
Cond operator&&(Cond a, Cond b);
Cond operator||(Cond a, Cond b);

/// The progress flag is set.
Cond IsSet(bool Global::*flag);
/// Item `n` has been taken (status "got" or "used").
Cond Taken(int n);
/// Item `n` has been spent (status "used").
Cond Spent(int n);

} // namespace game::room
