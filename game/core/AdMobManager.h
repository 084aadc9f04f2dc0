#pragma once
#include <memory>
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/services/Ads.h"

namespace game {

/// The game's one link to the advertising SDK: keeps a rewarded video loaded (retrying every
/// second while the device is offline), opens the hint scene when a video's reward is earned,
/// and creates and removes the bottom banner. One lives for the whole run of the app.
class AdMobManager : public engine::Controller {
  public:
    /// The one live ad manager; null until the first is created.
    static AdMobManager* instance;

    /// The banner ad unit.
    std::string android_BannerID;
    /// The rewarded-video ad unit.
    std::string android_RewardID;
    /// A second test-device entry of banner requests.
    std::string deviceID1;
    /// The SDK's single rewarded-video object, taken on start-up.
    engine::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    /// The banner made by the latest RequestBanner; empty before the first.
    std::shared_ptr<engine::BannerView> bannerView;

    ~AdMobManager() override;
    void Awake() override;
    void Start() override;

    /// Creates a full-width banner at the bottom and loads it.
    void RequestBanner();
    /// Destroys the banner held in bannerView.
    void DestroyBanner();
    /// Asks the rewarded-video object to load a video.
    void RequestRewardBasedVideo();

    void HandleRewardBasedVideoLoaded(const engine::AdEventArgs& args);
    /// Starts the retry task, which requests again once the network is reachable.
    void HandleRewardBasedVideoFailedToLoad(const engine::AdEventArgs& args);
    void HandleRewardBasedVideoOpened(const engine::AdEventArgs& args);
    void HandleRewardBasedVideoStarted(const engine::AdEventArgs& args);
    /// Loads "HintScene".
    void HandleRewardBasedVideoRewarded(const engine::AdEventArgs& args);
    /// Requests the next video.
    void HandleRewardBasedVideoClosed(const engine::AdEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(const engine::AdEventArgs& args);

    static engine::ClassInfo Describe();

  private:
    class WaitConnectReward;

    /// Starts `_waitConnectReward`: every second, request again once the network is back.
    void _waitConnectReward();

    // The SDK's events outlive this controller; they reach it only while this token lives.
    std::shared_ptr<AdMobManager*> alive_;
};

} // namespace game
