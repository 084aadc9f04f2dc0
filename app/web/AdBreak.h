#pragma once

namespace engine {
class HouseAds;
}

namespace app {

/// Sends the rewarded hint through the page's HTML5 games ad placement API when the host page
/// provides it (a function `window.adBreak`); without it, or when it has no advert ready, the
/// game's own card shows as on the desktop.
void InstallAdBreak(engine::HouseAds& ads);

} // namespace app
