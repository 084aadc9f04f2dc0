#include <gtest/gtest.h>

#include "engine/services/HeadlessDevice.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/SimulatedAds.h"

namespace {

TEST(RecordingAudio, MusicThatDoesNotLoopStopsWhenItsClipEnds) {
    engine::RecordingAudio audio;
    audio.SetMusicClip({"sound/bgm0", 2.0f});
    audio.SetMusicLoop(false);
    audio.PlayMusic();
    // 1.9 s is just short of the 2 s clip, and the next 0.2 s carries the time to 2.1 s, past its
    // end.
    audio.Tick(1.9f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.Tick(0.2f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.SetMusicLoop(true);
    audio.PlayMusic();
    audio.Tick(10.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PlayEffect({"sound/se0", 0.5f});
    audio.PlayEffect({"sound/se1", 0.1f});
    EXPECT_EQ(audio.ActiveEffects(), 2u) << "effects overlap";
    // 0.2 s outlasts the 0.1 s effect but not the 0.5 s one, so one remains.
    audio.Tick(0.2f);
    EXPECT_EQ(audio.ActiveEffects(), 1u);
    auto events = audio.TakeEvents();
    // Two music starts and two effects; setting the clip or the loop and the music running out add
    // no event.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].kind, engine::AudioEvent::Kind::Effect);
    EXPECT_EQ(events[3].clip, "sound/se1");
}

struct AdsFixture : ::testing::Test {
    // Must stay above `ads`, which is built from it: members are constructed in the order they are
    // declared.
    engine::HeadlessDevice device{"en"};
    engine::SimulatedAds ads{device};
    std::vector<std::string> fired;
    void SetUp() override {
        auto& v = ads.RewardBasedVideo();
        auto on = [this](engine::AdEvent& e, const char* name) {
            // `name` is kept as a bare pointer, which holds because the names passed below are
            // string literals.
            e.Subscribe([this, name](const engine::AdEventArgs&) { fired.push_back(name); });
        };
        on(v.OnAdLoaded, "loaded");
        on(v.OnAdFailedToLoad, "failed");
        on(v.OnAdOpening, "opening");
        on(v.OnAdStarted, "started");
        on(v.OnAdRewarded, "rewarded");
        on(v.OnAdClosed, "closed");
    }
    void Run(float seconds) {
        // Passes the time in steps of 0.1 s, as frames would, instead of one long tick.
        for (float t = 0; t < seconds; t += 0.1f)
            ads.Tick(0.1f);
    }
    void Load() {
        engine::AdRequest r = engine::AdRequestBuilder().AddTestDevice("SIMULATOR").Build();
        ads.RewardBasedVideo().LoadAd(r, "unit-1");
    }
};

TEST_F(AdsFixture, VideoLoadsLaterAndRewardsOnlyWhenWatchedToTheEnd) {
    ads.RewardBasedVideo().Show();
    EXPECT_TRUE(fired.empty()) << "show of an unloaded video does nothing";
    Load();
    EXPECT_TRUE(fired.empty()) << "loading is asynchronous";
    Run(1.1f);
    EXPECT_TRUE(ads.RewardBasedVideo().IsLoaded());
    ads.RewardBasedVideo().Show();
    // 4 s is too short to earn the reward, while the second viewing runs 5.2 s and gets it before
    // the close.
    Run(4.0f);
    ads.Close();
    EXPECT_EQ(fired, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
    fired.clear();
    Load();
    Run(1.1f);
    ads.RewardBasedVideo().Show();
    Run(5.2f);
    ads.Close();
    EXPECT_EQ(fired,
              (std::vector<std::string>{"loaded", "opening", "started", "rewarded", "closed"}));
    auto records = ads.TakeRequests();
    // A load and a show for each of the two viewings; the show of the unloaded video at the start
    // left no record.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].op, "load_reward");
    EXPECT_EQ(records[0].unit, "unit-1");
    EXPECT_EQ(*records[0].testDevices, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(records[1].op, "show_reward");
}

TEST_F(AdsFixture, LoadFailsWhileOfflineAndBannersAreRecorded) {
    device.SetReachable(false);
    Load();
    Run(1.1f);
    EXPECT_EQ(fired, std::vector<std::string>{"failed"});
    auto banner =
        ads.CreateBanner("banner-1", engine::AdSize::SmartBanner, engine::AdPosition::Bottom);
    banner->LoadAd(
        engine::AdRequestBuilder().AddTestDevice("SIMULATOR").AddTestDevice("dev").Build());
    EXPECT_EQ(ads.LiveBanners(), 1);
    banner->Destroy();
    banner->Destroy();
    EXPECT_EQ(ads.LiveBanners(), 0);
    auto records = ads.TakeRequests();
    // The reward load counts although it failed offline, followed by the banner's load and its one
    // destroy.
    ASSERT_EQ(records.size(), 3u) << "a second destroy is not a second request";
    EXPECT_EQ(records[1].op, "load_banner");
    EXPECT_EQ(records[1].testDevices->size(), 2u);
    EXPECT_EQ(records[2].op, "destroy_banner");
    EXPECT_FALSE(records[2].testDevices.has_value());
}

TEST(Device, OnlyWebUrlsMayBeOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The refused ones lack a host, use another scheme, have a character before the scheme, or
    // contain a space or a line break.
    for (Case c : {Case{"https://tenrooms.example/privacy", true},
                   {"http://a.example", true},
                   {"https://", false},
                   {"file:///etc/passwd", false},
                   {"javascript:alert(1)", false},
                   {"https://a.example/\nrm -rf", false},
                   {"-https://a.example", false},
                   {"https://a.example/x y", false}}) {
        engine::HeadlessDevice d("en");
        EXPECT_EQ(d.OpenURL(c.url), c.ok) << c.url;
        EXPECT_EQ(d.TakeOpenedUrls().size(), c.ok ? 1u : 0u) << c.url;
    }
}

} // namespace
