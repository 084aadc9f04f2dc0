#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/services/Ads.h"

namespace engine {

/// The game's own stand-in for an ad network, for the shells that have none (the desktop and
/// the web). Its banner shows nothing: the game's own strip lies where a banner would. Its
/// rewarded "video" is the game's short card: a load is ready at the next tick (no network is
/// needed), and a shown card counts kCardSeconds down, gives its reward and closes by itself;
/// its close control closes it sooner, without the reward, as closing a video early does. A host
/// with a rewarded break of its own (a web page's ad placement API) takes the card's place
/// through SetHostBreak. Events are delivered on the main loop.
class HouseAds : public Ads {
  public:
    static constexpr float kCardSeconds = 3.0f;

    /// The card's words in the player's language; `countdown` holds "%d" for the seconds left.
    struct CardTexts {
        std::string title;
        std::string body;
        std::string countdown;
    };

    /// Starts the host's rewarded break; false when the host has none to show (the card shows).
    using HostBreak = std::function<bool()>;

    RewardBasedVideoAd& RewardBasedVideo() override { return video_; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    void Tick(float seconds) override;

    /// The card's close control.
    void Close();
    bool CardShowing() const { return video_.card; }
    /// Whole seconds of the card left before its reward, rounded up.
    int CardSecondsLeft() const;

    void SetHostBreak(HostBreak show) { hostBreak_ = std::move(show); }
    bool HostBreakShowing() const { return video_.host; }
    // What the host reports of its break. It may report between two frames; each report is
    // delivered at the next Tick, in the order of these three.
    /// The break ended having shown nothing (the host had no advert ready): the card shows.
    void HostUnavailable() { hostUnavailable_ = true; }
    /// The break was watched to its reward.
    void HostRewarded() { hostRewarded_ = true; }
    /// The break is over, watched or not.
    void HostClosed() { hostClosed_ = true; }

  private:
    class Video : public RewardBasedVideoAd {
      public:
        explicit Video(HouseAds& owner) : owner_(owner) {}
        void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
        void Show() override;
        bool IsLoaded() const override { return loaded; }
        HouseAds& owner_;
        bool loading = false;
        bool loaded = false;
        bool card = false;
        bool host = false;
        bool rewarded = false;
        float left = 0;
    };
    void Reward();

    void DeliverHostReports();

    Video video_{*this};
    HostBreak hostBreak_;
    bool hostUnavailable_ = false;
    bool hostRewarded_ = false;
    bool hostClosed_ = false;
};

} // namespace engine
