#include "app/web/AdBreak.h"

#include <emscripten.h>

#include "engine/services/HouseAds.h"

namespace {

engine::HouseAds* g_ads = nullptr;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tenrooms_adbreak_unavailable() {
    if (g_ads) g_ads->HostUnavailable();
}
EMSCRIPTEN_KEEPALIVE void tenrooms_adbreak_viewed() {
    if (g_ads) g_ads->HostRewarded();
}
EMSCRIPTEN_KEEPALIVE void tenrooms_adbreak_done() {
    if (g_ads) g_ads->HostClosed();
}
}

// A reward break: the game asks for the advert at once (beforeReward), the reward comes with
// adViewed, and adBreakDone ends it; a break that never showed (no advert ready, or refused)
// ends with another status, and the game's card shows instead.
// clang-format off
EM_JS(int, tenrooms_adbreak_show, (), {
    if (typeof window.adBreak !== "function") return 0;
    var shown = false;
    try {
        window.adBreak({
            type: "reward",
            name: "hint",
            beforeReward: function(showAdFn) { shown = true; showAdFn(); },
            adDismissed: function() {},
            adViewed: function() { _tenrooms_adbreak_viewed(); },
            adBreakDone: function(info) {
                var status = info && info.breakStatus;
                if (!shown || (status !== "viewed" && status !== "dismissed"))
                    _tenrooms_adbreak_unavailable();
                _tenrooms_adbreak_done();
            },
        });
    } catch (e) {
        return 0;
    }
    return 1;
});
// clang-format on

namespace app {

void InstallAdBreak(engine::HouseAds& ads) {
    g_ads = &ads;
    ads.SetHostBreak([] { return tenrooms_adbreak_show() != 0; });
}

} // namespace app
