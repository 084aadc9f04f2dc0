#pragma once
#include <set>
#include <string>

namespace engine {

enum class Key {
    LeftShift,
    RightShift,
    Escape,
    Space,
    Return,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z
};

/// Parses "C", "lshift", "escape", ...; false when the name is unknown.
bool ParseKey(const std::string& name, Key& out);

/// Keyboard state as the game reads it during a frame.
class Input {
  public:
    /// True while the key is held.
    bool GetKey(Key k) const { return held_.count(k) != 0; }
    /// True in the frame in which the key went down.
    bool GetKeyDown(Key k) const { return down_.count(k) != 0; }

    /// The key went down (the World calls it for queued key events).
    void Press(Key k) {
        if (!held_.count(k)) down_.insert(k);
        held_.insert(k);
    }
    /// The key went up.
    void Release(Key k) { held_.erase(k); }
    /// Forgets which keys went down this frame.
    void EndFrame() { down_.clear(); }
    /// Forgets every key.
    void Clear() {
        held_.clear();
        down_.clear();
    }

  private:
    std::set<Key> held_;
    std::set<Key> down_;
};

} // namespace engine
