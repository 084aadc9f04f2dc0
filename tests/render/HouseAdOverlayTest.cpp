// The game's own card before a hint, where there is no ad network: its events in the order the
// ad manager expects of a video, its close control, and a host's own break taking its place.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/HouseAdOverlay.h"
#include "engine/services/HouseAds.h"

namespace {

// Notes each event by name in events_, so a test can compare both which events came and in what
// order. The ad calls go to ads_, and overlay_ draws the card and answers taps from its state.
class HouseAdsTest : public ::testing::Test {
  protected:
    HouseAdsTest() {
        engine::RewardBasedVideoAd& v = ads_.RewardBasedVideo();
        auto note = [this](const char* what) {
            return [this, what](const engine::AdEventArgs&) { events_.push_back(what); };
        };
        v.OnAdLoaded.Subscribe(note("loaded"));
        v.OnAdOpening.Subscribe(note("opening"));
        v.OnAdStarted.Subscribe(note("started"));
        v.OnAdRewarded.Subscribe(note("rewarded"));
        v.OnAdClosed.Subscribe(note("closed"));
    }
    void LoadAndShow() {
        ads_.RewardBasedVideo().LoadAd({}, "unit");
        ads_.Tick(0.1f);
        // The tick above lets the requested ad become ready. A failed ASSERT here returns from
        // LoadAndShow alone; the calling test runs on.
        ASSERT_TRUE(ads_.RewardBasedVideo().IsLoaded());
        ads_.RewardBasedVideo().Show();
    }
    std::vector<std::string> Texts() {
        engine::DrawList list;
        overlay_.Append(list);
        std::vector<std::string> texts;
        for (const auto& d : list)
            if (d.kind == engine::DrawItem::Kind::Text) texts.push_back(d.text);
        return texts;
    }

    engine::HouseAds ads_;
    // Built from ads_, so it has to be declared after it. The last text is a pattern that gets the
    // seconds left.
    engine::HouseAdOverlay overlay_{ads_, {"Your hint is on its way", "Look again.", "%d s to go"}};
    std::vector<std::string> events_;
};

TEST_F(HouseAdsTest, TheCardCountsDownGivesTheRewardAndClosesItself) {
    EXPECT_TRUE(Texts().empty()) << "no banner of its own: the game's strip shows";
    ads_.RewardBasedVideo().Show();
    EXPECT_FALSE(ads_.CardShowing()) << "nothing loaded yet";
    LoadAndShow();
    // The Show before loading raised no event, or it would stand ahead of loaded.
    EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "started"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Your hint is on its way", "Look again.",
                                                 "3 s to go", "×"}));
    EXPECT_TRUE(overlay_.Covers({540, 1800})) << "the game takes no tap under the card";
    // Of 3 seconds 0.5 are left, and the text rounds up to 1 rather than showing 0. The next 0.5
    // brings the total to 3 and ends the card; the 0.1 spent loading does not count.
    ads_.Tick(2.5f);
    EXPECT_EQ(Texts()[2], "1 s to go");
    ads_.Tick(0.5f);
    EXPECT_FALSE(ads_.CardShowing());
    EXPECT_EQ(events_.back(), "closed");
    EXPECT_EQ(events_[events_.size() - 2], "rewarded");
    EXPECT_FALSE(overlay_.Covers({540, 1800}));
}

TEST_F(HouseAdsTest, ItsCloseControlClosesItWithoutTheReward) {
    LoadAndShow();
    EXPECT_TRUE(overlay_.HandleTap({540, 1700})) << "a tap beside the close is the card's";
    EXPECT_TRUE(ads_.CardShowing());
    EXPECT_TRUE(overlay_.HandleTap(engine::HouseAdOverlay::CloseControl().centre));
    EXPECT_FALSE(ads_.CardShowing());
    EXPECT_EQ(events_.back(), "closed");
    // Longer than the whole countdown, so one still running after the close would give its reward
    // here.
    ads_.Tick(5);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "rewarded"), 0);
    // The next load is ready at the next frame.
    ads_.RewardBasedVideo().LoadAd({}, "unit");
    ads_.Tick(0.1f);
    EXPECT_TRUE(ads_.RewardBasedVideo().IsLoaded());
}

TEST_F(HouseAdsTest, AHostsBreakTakesTheCardsPlace) {
    struct Case {
        const char* what;
        bool viewed, dismissed, unavailable;
        std::vector<std::string> after; // the events after opening and started
        bool card;
    };
    const Case cases[] = {
        {"watched", true, false, false, {"rewarded", "closed"}, false},
        {"dismissed before the reward", false, true, false, {"closed"}, false},
        {"no advert ready: the card instead", false, false, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh HouseAds for each case, apart from the fixture's ads_, so neither a running
        // break nor its events carry over.
        engine::HouseAds ads;
        std::vector<std::string> events;
        int breaks = 0;
        // Returning true says the host has taken the break; the counter shows how often it was
        // asked.
        ads.SetHostBreak([&breaks] { return ++breaks > 0; });
        ads.RewardBasedVideo().OnAdRewarded.Subscribe(
            [&events](const engine::AdEventArgs&) { events.push_back("rewarded"); });
        ads.RewardBasedVideo().OnAdClosed.Subscribe(
            [&events](const engine::AdEventArgs&) { events.push_back("closed"); });
        ads.RewardBasedVideo().LoadAd({}, "unit");
        ads.Tick(0.1f);
        ads.RewardBasedVideo().Show();
        EXPECT_EQ(breaks, 1);
        EXPECT_TRUE(ads.HostBreakShowing());
        EXPECT_FALSE(ads.CardShowing());
        // The host reports between frames; the game hears of it at its next frame.
        if (c.unavailable) ads.HostUnavailable();
        if (c.viewed) ads.HostRewarded();
        // Called in each case, and after the reward if there was one, since rewarded is expected
        // before closed. After HostUnavailable it leads to no closed event: the card opens at the
        // tick instead.
        ads.HostClosed();
        EXPECT_TRUE(events.empty());
        ads.Tick(0.1f);
        EXPECT_EQ(events, c.after);
        EXPECT_EQ(ads.CardShowing(), c.card);
        EXPECT_FALSE(ads.HostBreakShowing());
    }
    // A host with nothing at all to show leaves the card to show at once.
    engine::HouseAds ads;
    // False means no break is coming, so Show itself puts up the card, with no tick or report in
    // between.
    ads.SetHostBreak([] { return false; });
    ads.RewardBasedVideo().LoadAd({}, "unit");
    ads.Tick(0.1f);
    ads.RewardBasedVideo().Show();
    EXPECT_TRUE(ads.CardShowing());
}

} // namespace
