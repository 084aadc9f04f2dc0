/*
 * Draws a modal card over the game and takes the taps meant for it. Append and HandleTap both get
 * the close control's rect from CloseControl, so what is seen and what reacts stay together.
 * Whether anything is up is asked of the HouseAds object on each call; the overlay keeps only the
 * card's words.
 */
#include "engine/render/HouseAdOverlay.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Canvas y grows downwards, so the card sits 80 above the middle.
constexpr Vec2 kCardCentre{kCanvasWidth / 2, kCanvasHeight / 2 - 80};
constexpr Vec2 kCardHalf{460, 330};
const Color kInk{0.23f, 0.16f, 0.125f, 1};

DrawItem Rect(Vec2 centre, Vec2 half, Color c) {
    DrawItem d;
    d.placement = {centre, half, 0};
    d.color = c;
    return d;
}

DrawItem Label(Vec2 centre, Vec2 half, const std::string& text, float size) {
    DrawItem d = Rect(centre, half, kInk);
    d.kind = DrawItem::Kind::Text;
    d.text = text;
    d.textSize = size;
    // The box is as wide as the label's rect: a half width of 380 gives 760 to wrap in.
    d.boxWidth = half.x * 2;
    return d;
}

// The countdown line with the seconds put in for its "%d".
std::string Countdown(const std::string& pattern, int seconds) {
    const size_t at = pattern.find("%d");
    // A pattern without "%d" is shown as it is; otherwise only the first one is replaced.
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(seconds) + pattern.substr(at + 2);
}

} // namespace

Placement HouseAdOverlay::CloseControl() {
    const Vec2 corner{kCardCentre.x + kCardHalf.x, kCardCentre.y - kCardHalf.y};
    // Leaves a gap of 10 to the card's top and right edges: the centre lies 75 + 10 = 85 in from
    // each.
    return {{corner.x - kCloseSize / 2 - 10, corner.y + kCloseSize / 2 + 10},
            {kCloseSize / 2, kCloseSize / 2},
            0};
}

void HouseAdOverlay::Append(DrawList& list) const {
    if (!ads_.CardShowing()) return;
    // The dimming quad must come first, as later items are drawn on top.
    list.push_back(Rect({kCanvasWidth / 2, kCanvasHeight / 2},
                        {kCanvasWidth / 2, kCanvasHeight / 2}, {0.05f, 0.06f, 0.1f, 0.82f}));
    list.push_back(Rect(kCardCentre, kCardHalf, {0.984f, 0.953f, 0.886f, 1}));
    const float top = kCardCentre.y - kCardHalf.y;
    list.push_back(Label({kCardCentre.x, top + 230}, {380, 90}, texts_.title, 60));
    list.push_back(Label({kCardCentre.x, top + 400}, {400, 90}, texts_.body, 48));
    list.push_back(Label({kCardCentre.x, top + 570}, {400, 50},
                         Countdown(texts_.countdown, ads_.CardSecondsLeft()), 48));
    const Placement close = CloseControl();
    list.push_back(Rect(close.centre, close.halfSize, {0.23f, 0.16f, 0.125f, 1}));
    DrawItem x = Label(close.centre, close.halfSize, "×", 96);
    // Label's ink is the same colour as the control behind it, so the sign needs the card's light
    // colour to show.
    x.color = {0.984f, 0.953f, 0.886f, 1};
    list.push_back(x);
}

bool HouseAdOverlay::HandleTap(Vec2 point) {
    if (!Covers(point)) return false;
    const Placement c = CloseControl();
    // During a host's break no card is drawn, so the tap is taken but closes nothing.
    if (ads_.CardShowing() && std::fabs(point.x - c.centre.x) <= c.halfSize.x &&
        std::fabs(point.y - c.centre.y) <= c.halfSize.y)
        ads_.Close();
    return true;
}

// The point is ignored: while either is up, the whole canvas is covered.
bool HouseAdOverlay::Covers(Vec2) const {
    return ads_.CardShowing() || ads_.HostBreakShowing();
}

} // namespace engine
