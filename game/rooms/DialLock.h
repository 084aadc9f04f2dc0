#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/rooms/ColorGridLock.h"

namespace game {

/// Dials of five positions each: every dial shows one of its faces 1..5, a tap on the shown face
/// turns the dial to the next position (after 5 comes 1), and the dial's answer string is its row
/// letter followed by the position shown ("b3"). Every dial starts at position 1. The tap handlers
/// are "Onclick_" followed by the face's name ("Onclick_a1" .. "Onclick_e5"); register them with
/// ColorGridLock::AddTapOps(info, RowLetters, DialLock::kPositions, &C::OnFaceTap).
class DialLock : public ColorGridLock {
  public:
    static constexpr std::string_view kPositions = "12345";

    /// One dial: its five faces in field order (positions 1 to 5) and its answer field.
    struct Dial {
        std::array<engine::ObjectRef*, 5> faces{};
        std::string* answer = nullptr;
    };

    /// `rowLetters` names the dials in order ("abcde"); each answer is written with its letter.
    DialLock(std::string_view rowLetters, const std::vector<Dial>& dials);

  private:
    static std::vector<Row> Rows(std::string_view rowLetters, const std::vector<Dial>& dials);
};

} // namespace game
