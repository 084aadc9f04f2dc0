#pragma once
#include "engine/render/DrawList.h"
#include "engine/services/HouseAds.h"

namespace engine {

/// Draws the game's own card over the game while HouseAds shows it: the screen dimmed, a card
/// with its words and the seconds left, and a close control. Taps while the card (or a host's
/// break) is up belong to it, not to the game.
class HouseAdOverlay {
  public:
    static constexpr float kCloseSize = 150;

    HouseAdOverlay(HouseAds& ads, HouseAds::CardTexts texts)
        : ads_(ads), texts_(std::move(texts)) {}

    /// Adds the card's items on top of the game's.
    void Append(DrawList& list) const;
    /// True when the tap belongs to the card (a tap on its close control closes it).
    bool HandleTap(Vec2 point);
    /// True when a point belongs to the card, not to the game.
    bool Covers(Vec2 point) const;
    /// The canvas rect of the card's close control.
    static Placement CloseControl();

  private:
    HouseAds& ads_;
    HouseAds::CardTexts texts_;
};

} // namespace engine
