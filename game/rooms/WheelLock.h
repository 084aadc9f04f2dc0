#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace game {

/// A digit-wheel lock seen through its state: the wheels' digits (kept by the game state) and the
/// text objects that show them, face i showing wheel i. A turn steps one wheel, 9 wrapping to 0;
/// the lock opens when the faces read the solution.
class WheelLock {
  public:
    WheelLock(std::vector<int>& wheels, const std::vector<engine::ObjectRef>& faces)
        : wheels_(wheels), faces_(faces) {}

    /// Every face shows its wheel's digit.
    void ShowAll() const;
    /// True when `i` is the index of one of the wheels.
    bool Has(int i) const { return i >= 0 && static_cast<std::size_t>(i) < wheels_.size(); }
    std::size_t Count() const { return wheels_.size(); }
    /// Steps wheel `i` (one Has() accepts) and shows it on its face.
    void Turn(int i);
    /// True when the faces' texts, joined in order, read `solution`.
    static bool Reads(const std::vector<engine::ObjectRef>& faces, std::string_view solution);

  private:
    std::vector<int>& wheels_;
    const std::vector<engine::ObjectRef>& faces_;
};

} // namespace game
