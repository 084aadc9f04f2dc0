/*
 * Draws the simulated ads as plain rectangles and labels, and decides which taps belong to them.
 * Both sides read the same ads_ object: Append turns its state into draw items, while HandleTap
 * asks Covers whether an ad lies under the point and closes a video when its X is hit. A showing
 * video replaces the banner and covers the whole canvas.
 */
#include "engine/render/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/services/SimulatedAds.h"

namespace engine {

namespace {

DrawItem Rect(Vec2 centre, Vec2 half, Color c) {
    DrawItem d;
    d.placement = {centre, half, 0};
    d.color = c;
    return d;
}

DrawItem Label(Vec2 centre, float width, const std::string& text, float size, Color c) {
    // The extents are halves, so the text box is twice the text size high.
    DrawItem d = Rect(centre, {width / 2, size}, c);
    d.kind = DrawItem::Kind::Text;
    d.text = text;
    d.textSize = size;
    d.boxWidth = width;
    return d;
}

} // namespace

// Shared by Append and HandleTap, so the drawn X and the area that reacts stay the same.
Placement AdOverlay::CloseControl() {
    return {{kCanvasWidth - kCloseSize / 2 - 20, kCloseSize / 2 + 20},
            {kCloseSize / 2, kCloseSize / 2},
            0};
}

void AdOverlay::Append(DrawList& list) const {
    const Color white{1, 1, 1, 1};
    if (ads_.LiveBanners() > 0 && !ads_.VideoShowing()) {
        float cy = kCanvasHeight - kBannerHeight / 2;
        list.push_back(Rect({kCanvasWidth / 2, cy}, {kCanvasWidth / 2, kBannerHeight / 2},
                            {0.16f, 0.2f, 0.28f, 1}));
        list.push_back(
            Label({kCanvasWidth / 2, cy}, kCanvasWidth, "Test Ad  |  banner", 48, white));
    }
    if (!ads_.VideoShowing()) return;
    list.push_back(Rect({kCanvasWidth / 2, kCanvasHeight / 2},
                        {kCanvasWidth / 2, kCanvasHeight / 2}, {0.05f, 0.05f, 0.08f, 0.96f}));
    list.push_back(
        Rect({kCanvasWidth / 2, kCanvasHeight / 2 - 120}, {420, 240}, {0.25f, 0.32f, 0.5f, 1}));
    list.push_back(
        Label({kCanvasWidth / 2, kCanvasHeight / 2 - 120}, 800, "Test Ad  |  video", 64, white));
    float left = ads_.VideoSecondsLeft();
    // Rounded up: 4.2 seconds left reads 5 s, and 1 s stays until the time is up.
    std::string line = left > 0
                           ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                           : "Reward earned";
    list.push_back(Label({kCanvasWidth / 2, kCanvasHeight / 2 + 260}, 900, line, 56, white));
    Placement close = CloseControl();
    list.push_back(Rect(close.centre, close.halfSize, {0.9f, 0.9f, 0.9f, 1}));
    list.push_back(Label(close.centre, close.halfSize.x * 2, "X", 80, {0.1f, 0.1f, 0.1f, 1}));
}

bool AdOverlay::HandleTap(Vec2 point) {
    if (!Covers(point)) return false;
    Placement c = CloseControl();
    // Any other tap on an ad is still taken, with true returned, but changes nothing.
    if (ads_.VideoShowing() && std::fabs(point.x - c.centre.x) <= c.halfSize.x &&
        std::fabs(point.y - c.centre.y) <= c.halfSize.y)
        ads_.Close();
    return true;
}

bool AdOverlay::Covers(Vec2 point) const {
    if (ads_.VideoShowing()) return true;
    // No x test is needed, as the banner spans the full width.
    return ads_.LiveBanners() > 0 && point.y >= kCanvasHeight - kBannerHeight;
}

} // namespace engine
