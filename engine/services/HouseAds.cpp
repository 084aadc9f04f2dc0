/*
 * Shows a rewarded video as a countdown card or as the host's own break. Show picks one of the
 * two, and Tick then delivers the host's reports, finishes a pending load and runs the card down,
 * in that order. A host report only sets a flag, and its events fire at the next Tick.
 */
#include "engine/services/HouseAds.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// A banner with nothing to show: the game's own strip is where it would be.
class HouseBanner : public BannerView {
  public:
    void LoadAd(const AdRequest&) override {}
    void Destroy() override {}
};

} // namespace

std::shared_ptr<BannerView> HouseAds::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_shared<HouseBanner>();
}

void HouseAds::Video::LoadAd(const AdRequest&, const std::string&) {
    loading = true; // ready at the first tick with no card or break up
}

void HouseAds::Video::Show() {
    if (!loaded || card || host) return;
    loaded = false;
    rewarded = false;
    // The host may report from inside this call: the flags wait for the next Tick, when host is
    // already set.
    if (owner_.hostBreak_ && owner_.hostBreak_()) {
        host = true;
    } else {
        card = true;
        left = kCardSeconds;
    }
    OnAdOpening.Fire({});
    OnAdStarted.Fire({});
}

void HouseAds::Reward() {
    if (video_.rewarded) return;
    video_.rewarded = true;
    AdEventArgs reward;
    reward.rewardType = "Hint";
    reward.rewardAmount = 1;
    video_.OnAdRewarded.Fire(reward);
}

void HouseAds::DeliverHostReports() {
    // All three are cleared before the host check, so a report that comes with no break showing is
    // dropped and cannot end a later one.
    const bool unavailable = std::exchange(hostUnavailable_, false);
    const bool rewarded = std::exchange(hostRewarded_, false);
    const bool closed = std::exchange(hostClosed_, false);
    if (!video_.host) return;
    if (unavailable && !rewarded) {
        video_.host = false;
        video_.card = true;
        video_.left = kCardSeconds;
        return;
    }
    if (rewarded) Reward();
    if (closed || unavailable) {
        video_.host = false;
        video_.OnAdClosed.Fire({});
    }
}

void HouseAds::Tick(float seconds) {
    DeliverHostReports();
    if (video_.loading && !video_.card && !video_.host) {
        video_.loading = false;
        video_.loaded = true;
        video_.OnAdLoaded.Fire({});
    }
    if (!video_.card) return;
    video_.left -= seconds;
    if (video_.left > 0) return;
    Reward();
    Close();
}

int HouseAds::CardSecondsLeft() const {
    // With 2.1 seconds left this gives 3, and a showing card reaches 0 only when its time is up.
    return video_.card && video_.left > 0 ? static_cast<int>(std::ceil(video_.left)) : 0;
}

void HouseAds::Close() {
    if (!video_.card) return;
    video_.card = false;
    video_.OnAdClosed.Fire({});
}

} // namespace engine
