#pragma once
#include "engine/render/DrawList.h"

namespace engine {

class SimulatedAds;

/// Shows the simulated ads SDK on top of the game, as a real SDK would: a banner strip along the
/// bottom while a banner is loaded, and a full-screen video with a countdown and a close control
/// while a rewarded video shows. Taps on either belong to the advert, not to the game.
class AdOverlay {
  public:
    static constexpr float kBannerHeight = 170;
    static constexpr float kCloseSize = 140;

    explicit AdOverlay(SimulatedAds& ads) : ads_(ads) {}

    /// Adds the advert's items on top of the game's.
    void Append(DrawList& list) const;
    /// True when the tap landed on an advert (a tap on the close control closes the video).
    bool HandleTap(Vec2 point);
    /// True when a point belongs to an advert, not to the game.
    bool Covers(Vec2 point) const;
    /// The canvas rect of the video's close control.
    static Placement CloseControl();

  private:
    SimulatedAds& ads_;
};

} // namespace engine
