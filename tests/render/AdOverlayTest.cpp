/*
 * Drives simulated ads by hand-fed time and checks what the overlay draws for them and which taps
 * it keeps from the game. Ticks move the ads on, the overlay turns their state into draw items,
 * and a tap on the close control goes back through the overlay to end the video. Rewards and
 * closes are counted from the ads' own events.
 */
#include <gtest/gtest.h>

#include "engine/render/AdOverlay.h"
#include "engine/services/HeadlessDevice.h"
#include "engine/services/SimulatedAds.h"

namespace {

class AdOverlayTest : public ::testing::Test {
  protected:
    AdOverlayTest() : ads_(device_), overlay_(ads_) {
        ads_.RewardBasedVideo().OnAdRewarded.Subscribe(
            [this](const engine::AdEventArgs&) { ++rewards_; });
        ads_.RewardBasedVideo().OnAdClosed.Subscribe(
            [this](const engine::AdEventArgs&) { ++closes_; });
    }
    // The load time must pass before Show. A failed assertion leaves only this helper, not the
    // test that called it.
    void ShowVideo() {
        ads_.RewardBasedVideo().LoadAd({}, "unit");
        ads_.Tick(engine::SimulatedAds::kLoadSeconds);
        ads_.RewardBasedVideo().Show();
        ASSERT_TRUE(ads_.VideoShowing());
    }
    // Builds a fresh list per call, because Append adds to the list it is given.
    bool HasText(const std::string& text) {
        engine::DrawList list;
        overlay_.Append(list);
        for (const auto& d : list)
            if (d.text == text) return true;
        return false;
    }

    // The order matters: the ads are built from the device and the overlay from the ads.
    engine::HeadlessDevice device_{"en"};
    engine::SimulatedAds ads_;
    engine::AdOverlay overlay_;
    int rewards_ = 0;
    int closes_ = 0;
};

TEST_F(AdOverlayTest, BannerStripTakesTapsOnlyWhileLoaded) {
    engine::DrawList list;
    overlay_.Append(list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(overlay_.HandleTap({540, 1900}));
    auto banner = ads_.CreateBanner("b", engine::AdSize::SmartBanner, engine::AdPosition::Bottom);
    banner->LoadAd({});
    overlay_.Append(list);
    ASSERT_FALSE(list.empty());
    // Centre plus half the height is the lower edge, which must sit on the bottom of the canvas.
    EXPECT_NEAR(list[0].placement.centre.y + list[0].placement.halfSize.y, engine::kCanvasHeight,
                1e-3);
    EXPECT_NEAR(list[0].placement.halfSize.y * 2, engine::AdOverlay::kBannerHeight, 1e-3);
    EXPECT_TRUE(overlay_.HandleTap({540, 1900}));
    EXPECT_FALSE(overlay_.HandleTap({540, 1700})); // above the strip: the game's
    banner->Destroy();
    EXPECT_FALSE(overlay_.HandleTap({540, 1900}));
}

TEST_F(AdOverlayTest, VideoCountsDownAndSwallowsTapsUntilClosed) {
    ShowVideo();
    EXPECT_TRUE(HasText("Reward in 5 s"));
    ads_.Tick(1.5f);
    // After 1.5 s of 5, 3.5 s remain, and the countdown rounds up.
    EXPECT_TRUE(HasText("Reward in 4 s"));
    EXPECT_TRUE(overlay_.HandleTap({540, 960})); // not the close control: nothing happens
    EXPECT_TRUE(ads_.VideoShowing());
    ads_.Tick(4);
    // 5.5 s have passed, so the reward comes before the video is closed.
    EXPECT_TRUE(HasText("Reward earned"));
    EXPECT_EQ(rewards_, 1);
    engine::Placement c = engine::AdOverlay::CloseControl();
    EXPECT_TRUE(overlay_.HandleTap(c.centre));
    EXPECT_FALSE(ads_.VideoShowing());
    EXPECT_EQ(closes_, 1);
}

TEST_F(AdOverlayTest, ClosingEarlyGivesNoReward) {
    ShowVideo();
    ads_.Tick(2);
    EXPECT_TRUE(overlay_.HandleTap(engine::AdOverlay::CloseControl().centre));
    EXPECT_EQ(rewards_, 0);
    EXPECT_EQ(closes_, 1);
}

} // namespace
