#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An advert request: the test-device entries it carries, in order.
struct AdRequest {
    std::vector<std::string> testDevices;
};

/// Builds an AdRequest (start, add test devices, build), in the shape of the mobile SDK.
class AdRequestBuilder {
  public:
    AdRequestBuilder& AddTestDevice(const std::string& id) {
        request_.testDevices.push_back(id);
        return *this;
    }
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

/// What an advert event carries: a failure message, or a reward's type and amount.
struct AdEventArgs {
    std::string message;
    std::string rewardType;
    double rewardAmount = 0;
};

/// A multicast event: handlers run in the order they were subscribed.
class AdEvent {
  public:
    using Handler = std::function<void(const AdEventArgs&)>;
    void Subscribe(Handler h) { handlers_.push_back(std::move(h)); }
    void Fire(const AdEventArgs& args) const {
        auto copy = handlers_; // a handler may subscribe more while we run
        for (auto& h : copy)
            h(args);
    }
    void Clear() { handlers_.clear(); }

  private:
    std::vector<Handler> handlers_;
};

/// The SDK's single rewarded-video object with its seven events.
class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdOpening;
    AdEvent OnAdStarted;
    AdEvent OnAdRewarded;
    AdEvent OnAdClosed;
    AdEvent OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    /// Shows a loaded video full screen; does nothing when none is loaded.
    virtual void Show() = 0;
    virtual bool IsLoaded() const = 0;
};

enum class AdSize { SmartBanner }; // full screen width, height chosen by the SDK
enum class AdPosition { Bottom };

/// A banner advert.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
};

/// The advertising SDK: the one rewarded-video object and banners.
class Ads {
  public:
    virtual ~Ads() = default;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    /// Delivers due events on the main loop (the shells call it once a frame).
    virtual void Tick(float /*seconds*/) {}
};

} // namespace engine
