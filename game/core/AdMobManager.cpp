/*
 * Keeps a rewarded video on hand for the game and shows banners on request. Start hooks the
 * manager's handlers to the ads service's video events and makes the first request. From then on
 * the events drive the cycle: a failed load starts a task that waits for the network and asks
 * again, a reward counts the hint and opens its scene, and closing the video requests the next
 * one. One instance is kept across scene loads.
 */
#include "game/core/AdMobManager.h"

#include "engine/scene/TimedTask.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "game/core/Global.h"
#include "game/core/Settings.h"

namespace game {

AdMobManager* AdMobManager::instance = nullptr;

namespace {

// The test-device entry every request carries.
constexpr const char* kSimulatorDevice = "SIMULATOR";

} // namespace

/// Waits one second, then looks at the network once a second; when it is reachable, makes
/// exactly one new request and ends.
class AdMobManager::WaitConnectReward : public engine::TimedTask {
  public:
    explicit WaitConnectReward(AdMobManager& owner) : owner_(owner) {}

    std::optional<float> Step() override {
        // The first step only waits. Without it, a load that fails while the network is up would
        // be repeated immediately, over and over.
        if (step_ == 0) {
            step_ = 1;
            return 1.0f;
        }
        engine::Device* device = owner_.world().services().device;
        // With no device service the network never counts as reachable, so the task goes on
        // waiting without making a request.
        if (device && device->InternetReachability() != engine::Reachability::NotReachable) {
            owner_.RequestRewardBasedVideo();
            return std::nullopt;
        }
        return 1.0f;
    }

  private:
    AdMobManager& owner_; // the World runs the task only while the owner's object lives
    int step_ = 0;
};

// A duplicate that is destroyed must not clear the pointer to the instance that is still in use.
AdMobManager::~AdMobManager() {
    if (instance == this) instance = nullptr;
}

// The first instance to wake registers itself and stays; a later one destroys its own object. The
// ad unit ids are set in both cases, since the code after the branch still runs.
void AdMobManager::Awake() {
    if (!instance) {
        instance = this;
        world().KeepAcrossLoads(gameObject);
    } else {
        gameObject.Destroy();
    }
    android_BannerID = settings::kBannerAdUnitId;
    android_RewardID = settings::kRewardedVideoAdUnitId;
    deviceID1 = "";
}

void AdMobManager::Start() {
    engine::Ads* ads = world().services().ads;
    if (!ads) {
        if (world().services().log)
            world().services().log->Error("AdMobManager: this build has no advertising SDK");
        return;
    }
    rewardBasedVideo = &ads->RewardBasedVideo();
    // Subscriptions are not removed when the manager goes away, and the ads service may outlive
    // it. Each handler therefore holds a weak token: once alive_ is released with the manager,
    // lock fails and the event is ignored instead of calling into a dead object.
    alive_ = std::make_shared<AdMobManager*>(this);
    std::weak_ptr<AdMobManager*> token = alive_;
    // Wraps a member function as an event callback. The token is captured by value because the
    // callback outlives this call.
    auto forward = [token](void (AdMobManager::*handler)(const engine::AdEventArgs&)) {
        return [token, handler](const engine::AdEventArgs& args) {
            if (auto self = token.lock()) ((*self)->*handler)(args);
        };
    };
    rewardBasedVideo->OnAdLoaded.Subscribe(forward(&AdMobManager::HandleRewardBasedVideoLoaded));
    rewardBasedVideo->OnAdFailedToLoad.Subscribe(
        forward(&AdMobManager::HandleRewardBasedVideoFailedToLoad));
    rewardBasedVideo->OnAdOpening.Subscribe(forward(&AdMobManager::HandleRewardBasedVideoOpened));
    rewardBasedVideo->OnAdStarted.Subscribe(forward(&AdMobManager::HandleRewardBasedVideoStarted));
    rewardBasedVideo->OnAdRewarded.Subscribe(
        forward(&AdMobManager::HandleRewardBasedVideoRewarded));
    rewardBasedVideo->OnAdClosed.Subscribe(forward(&AdMobManager::HandleRewardBasedVideoClosed));
    rewardBasedVideo->OnAdLeavingApplication.Subscribe(
        forward(&AdMobManager::HandleRewardBasedVideoLeftApplication));
    // Comes after all the subscriptions, so the outcome of the first load cannot be missed.
    RequestRewardBasedVideo();
}

void AdMobManager::RequestBanner() {
    engine::Ads* ads = world().services().ads;
    if (!ads) return;
    bannerView = ads->CreateBanner(android_BannerID, engine::AdSize::SmartBanner,
                                   engine::AdPosition::Bottom);
    engine::AdRequest request =
        engine::AdRequestBuilder().AddTestDevice(kSimulatorDevice).AddTestDevice(deviceID1).Build();
    if (bannerView) bannerView->LoadAd(request);
}

void AdMobManager::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
}

// Shared by Start, the waiting task and the closed handler. Does nothing while there is no video
// object, as in a build without an ads service.
void AdMobManager::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    engine::AdRequest request = engine::AdRequestBuilder().AddTestDevice(kSimulatorDevice).Build();
    rewardBasedVideo->LoadAd(request, android_RewardID);
}

void AdMobManager::HandleRewardBasedVideoLoaded(const engine::AdEventArgs&) {}

// Never requests directly. The task makes one request, and if that fails too this handler starts a
// new task, so retries go on at least a second apart until a load succeeds.
void AdMobManager::HandleRewardBasedVideoFailedToLoad(const engine::AdEventArgs&) {
    _waitConnectReward();
}

void AdMobManager::HandleRewardBasedVideoOpened(const engine::AdEventArgs&) {}

void AdMobManager::HandleRewardBasedVideoStarted(const engine::AdEventArgs&) {}

// Counts the watched hint before asking for the scene change; without a Global the count is
// skipped but the scene still loads. No new video is requested here, as the current one is still
// open.
void AdMobManager::HandleRewardBasedVideoRewarded(const engine::AdEventArgs&) {
    if (Global::instance) Global::instance->CountHintWatched();
    world().LoadScene("HintScene");
}

// Runs whether or not the reward was earned, so closing a video early also brings in the next one.
void AdMobManager::HandleRewardBasedVideoClosed(const engine::AdEventArgs&) {
    RequestRewardBasedVideo();
}

void AdMobManager::HandleRewardBasedVideoLeftApplication(const engine::AdEventArgs&) {}

void AdMobManager::_waitConnectReward() {
    world().StartTask(gameObject, std::make_unique<WaitConnectReward>(*this));
}

// Only these three calls are published by name; the event handlers are reached through the
// subscriptions made in Start.
engine::ClassInfo AdMobManager::Describe() {
    return engine::ClassBuilder<AdMobManager>("AdMobManager")
        .Op("RequestBanner", &AdMobManager::RequestBanner)
        .Op("DestroyBanner", &AdMobManager::DestroyBanner)
        .Op("RequestRewardBasedVideo", &AdMobManager::RequestRewardBasedVideo)
        .Build();
}

} // namespace game
