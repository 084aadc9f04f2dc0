/*
 * Builds and reads expression trees over the saved progress. IsSet, Taken and Spent make leaves,
 * and the operators join conditions under a new node, all through Make(). Holds() walks the tree
 * against a record, and Text() walks it to print it. Nodes are const and shared by pointer, so
 * copying a Cond is cheap and combining conditions leaves existing trees unchanged.
 */
#include "game/rooms/parts/Cond.h"

#include "game/inventory/ItemCatalogue.h"

namespace game::room {

// The kind decides which members count; the others hold nullptr, -1 or an empty Cond.
struct Cond::Node {
    Kind kind;
    bool Global::*flag;
    int item;
    Cond a, b;
};

Cond Cond::Make(Kind kind, bool Global::*flag, int item, Cond a, Cond b) {
    Cond c;
    c.node_ = std::make_shared<const Node>(Node{kind, flag, item, std::move(a), std::move(b)});
    return c;
}

Cond IsSet(bool Global::*flag) {
    return Cond::Make(Cond::Kind::IsSet, flag, -1, {}, {});
}

Cond Taken(int n) {
    return Cond::Make(Cond::Kind::Taken, nullptr, n, {}, {});
}

Cond Spent(int n) {
    return Cond::Make(Cond::Kind::Spent, nullptr, n, {}, {});
}

Cond operator!(Cond c) {
    return Cond::Make(Cond::Kind::Not, nullptr, -1, std::move(c), {});
}

Cond operator&&(Cond a, Cond b) {
    return Cond::Make(Cond::Kind::And, nullptr, -1, std::move(a), std::move(b));
}

Cond operator||(Cond a, Cond b) {
    return Cond::Make(Cond::Kind::Or, nullptr, -1, std::move(a), std::move(b));
}

// This and the accessors below read through node_ untested, so call them only when Given() is
// true.
Cond::Kind Cond::kind() const {
    return node_->kind;
}
bool Global::*Cond::flag() const {
    return node_->flag;
}
int Cond::item() const {
    return node_->item;
}
const Cond& Cond::a() const {
    return node_->a;
}
const Cond& Cond::b() const {
    return node_->b;
}

bool Cond::Holds(const Global& g) const {
    // An empty Cond counts as false here, so a part that takes it as "no condition" must ask
    // Given() first.
    if (!node_) return false;
    switch (node_->kind) {
    case Kind::IsSet:
        return g.*node_->flag;
    case Kind::Taken:
        return ItemCatalogue::Taken(g, node_->item);
    case Kind::Spent:
        return ItemCatalogue::Used(g, node_->item);
    case Kind::Not:
        return !node_->a.Holds(g);
    case Kind::And:
        return node_->a.Holds(g) && node_->b.Holds(g);
    case Kind::Or:
        return node_->a.Holds(g) || node_->b.Holds(g);
    }
    return false;
}

std::string Cond::Text() const {
    if (!node_) return "";
    // An operand of && or || that is the other one is bracketed.
    auto operand = [this](const Cond& c) {
        // With And as this node, an Or operand prints as "(A || B) && C", while a nested And stays
        // bare: "A && B && C".
        const bool other = (c.kind() == Kind::And || c.kind() == Kind::Or) && c.kind() != kind();
        return other ? "(" + c.Text() + ")" : c.Text();
    };
    switch (node_->kind) {
    case Kind::IsSet: {
        const char* name = Global::FlagName(node_->flag);
        return std::string("IsSet(") + (name ? name : "?") + ")";
    }
    case Kind::Taken:
        return "Taken(" + std::to_string(node_->item) + ")";
    case Kind::Spent:
        return "Spent(" + std::to_string(node_->item) + ")";
    case Kind::Not: {
        const Kind k = node_->a.kind();
        // Leaves need no brackets, as in "!Taken(4)"; anything else gets them, even a second
        // negation: "!(!Taken(4))".
        const bool bare = k == Kind::IsSet || k == Kind::Taken || k == Kind::Spent;
        return "!" + (bare ? node_->a.Text() : "(" + node_->a.Text() + ")");
    }
    case Kind::And:
        return operand(node_->a) + " && " + operand(node_->b);
    case Kind::Or:
        return operand(node_->a) + " || " + operand(node_->b);
    }
    return "";
}

} // namespace game::room
