#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Device.h"

namespace engine {

/// One request the game made of the ads SDK, as the driver reports it.
struct AdRecord {
    std::string op; // "load_banner", "destroy_banner", "load_reward", "show_reward"
    std::string unit;
    std::optional<std::vector<std::string>> testDevices;
};

/// A stand-in for a mobile ads SDK. A load finishes after kLoadSeconds and fails while the device
/// is offline. A shown video fires opening and started, then rewarded once its countdown has run
/// to the end, and closed when the player closes it (closing early gives no reward). Events are
/// delivered on the main loop, from Tick or from the call that causes them.
class SimulatedAds : public Ads {
  public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kVideoSeconds = 5.0f;

    explicit SimulatedAds(const Device& device);
    RewardBasedVideoAd& RewardBasedVideo() override { return video_; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    void Tick(float seconds) override;

    /// The open video's countdown runs to its end (the reward follows).
    void Watch();
    /// The player closes the open video.
    void Close();
    /// Makes every load fail (as an ad network with no fill would).
    void SetFailLoads(bool fail) { failLoads_ = fail; }
    bool VideoShowing() const { return video_.showing; }
    /// Seconds of the open video still to run before the reward (0 once it has run out).
    float VideoSecondsLeft() const { return video_.showing ? video_.videoLeft : 0; }
    /// Banners loaded and not destroyed.
    int LiveBanners() const { return liveBanners_; }
    std::vector<AdRecord> TakeRequests() { return std::exchange(records_, {}); }

  private:
    class Video : public RewardBasedVideoAd {
      public:
        explicit Video(SimulatedAds& owner) : owner_(owner) {}
        void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
        void Show() override;
        bool IsLoaded() const override { return loaded; }
        SimulatedAds& owner_;
        bool loaded = false;
        bool loading = false;
        bool showing = false;
        bool rewarded = false;
        float loadLeft = 0;
        float videoLeft = 0;
    };
    class Banner;

    const Device& device_;
    Video video_{*this};
    bool failLoads_ = false;
    int liveBanners_ = 0;
    std::vector<AdRecord> records_;
};

} // namespace engine
