/*
 * Imitates an ads SDK with countdowns that advance only in Tick. Requests are recorded as they
 * arrive; a reward video then goes from loading to loaded, showing, rewarded and closed, firing an
 * event at each change. State flags are set before the events fire, because a handler may call
 * straight back into LoadAd or Show.
 */
#include "engine/services/SimulatedAds.h"

namespace engine {

class SimulatedAds::Banner : public BannerView {
  public:
    Banner(SimulatedAds& owner, std::string unit) : owner_(owner), unit_(std::move(unit)) {}
    void LoadAd(const AdRequest& request) override {
        owner_.records_.push_back({"load_banner", unit_, request.testDevices});
        // Loading the same live banner again is recorded but does not raise the count twice.
        if (!loaded_) ++owner_.liveBanners_;
        loaded_ = true;
    }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        owner_.records_.push_back({"destroy_banner", unit_, std::nullopt});
        if (loaded_) --owner_.liveBanners_;
        loaded_ = false;
    }

  private:
    SimulatedAds& owner_;
    std::string unit_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

SimulatedAds::SimulatedAds(const Device& device) : device_(device) {}

std::shared_ptr<BannerView> SimulatedAds::CreateBanner(const std::string& adUnitId, AdSize,
                                                       AdPosition) {
    return std::make_shared<Banner>(*this, adUnitId);
}

void SimulatedAds::Video::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    owner_.records_.push_back({"load_reward", adUnitId, request.testDevices});
    // A load asked for during a showing is recorded but starts no countdown.
    if (showing) return;
    loading = true;
    loadLeft = kLoadSeconds;
}

void SimulatedAds::Video::Show() {
    if (!loaded || showing) return;
    owner_.records_.push_back({"show_reward", "", std::nullopt});
    showing = true;
    rewarded = false;
    videoLeft = kVideoSeconds;
    // One load pays for one showing; another Show needs a new load to finish first.
    loaded = false;
    OnAdOpening.Fire({});
    OnAdStarted.Fire({});
}

void SimulatedAds::Tick(float seconds) {
    if (video_.showing && !video_.rewarded) {
        video_.videoLeft -= seconds;
        if (video_.videoLeft <= 0) Watch();
    }
    if (!video_.loading) return;
    // With ticks of 0.4 s, a one-second load finishes on the third.
    video_.loadLeft -= seconds;
    if (video_.loadLeft > 0) return;
    // Cleared before the outcome is fired, so a handler that requests again at once starts a fresh
    // countdown that nothing here overwrites.
    video_.loading = false;
    if (failLoads_ || device_.InternetReachability() == Reachability::NotReachable) {
        AdEventArgs args;
        args.message = failLoads_ ? "No fill" : "Network Error";
        video_.OnAdFailedToLoad.Fire(args);
        return;
    }
    video_.loaded = true;
    video_.OnAdLoaded.Fire({});
}

void SimulatedAds::Watch() {
    if (!video_.showing || video_.rewarded) return;
    video_.rewarded = true;
    video_.videoLeft = 0;
    AdEventArgs reward;
    reward.rewardType = "Reward";
    reward.rewardAmount = 1;
    video_.OnAdRewarded.Fire(reward);
}

void SimulatedAds::Close() {
    if (!video_.showing) return;
    // Must precede the event: a closed handler that loads the next video would otherwise be
    // ignored by LoadAd.
    video_.showing = false;
    video_.OnAdClosed.Fire({});
}

} // namespace engine
