// The ad manager on the simulated SDK: one rewarded video kept loaded, the one-second retry while
// offline, the reward that opens the hint scene, and the banner of the game scene.

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "game/core/AdMobManager.h"
#include "game/core/Settings.h"
#include "tests/game/PlaySession.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

const json kSimulatorOnly = json::array({"SIMULATOR"});

// From the splash through "continue" into the game scene of a fresh store.
void IntoGame(PlaySession& s) {
    s.Do("wait 4.5\ncall TitleManager.OnLoadBtn\nframes 1\nexpect scene \"GameScene\"");
}

void ShowVideo(PlaySession& s) {
    // What the hint button does; the video must have loaded first.
    engine::Ads* ads = s.world().services().ads;
    ASSERT_TRUE(ads->RewardBasedVideo().IsLoaded());
    ads->RewardBasedVideo().Show();
}

TEST(AdMobManager, StartUpRequestsOneVideoForTheRewardUnitWithTheSimulatorOnly) {
    PlaySession s;
    json e = s.Events();
    ASSERT_EQ(e["ads"].size(), 1u) << e.dump();
    EXPECT_EQ(e["ads"][0]["op"], "load_reward");
    EXPECT_EQ(e["ads"][0]["unit"], game::settings::kRewardedVideoAdUnitId);
    EXPECT_EQ(e["ads"][0]["test_devices"], kSimulatorOnly);
    s.Do("wait 10");
    EXPECT_EQ(PlaySession::Count(s.Events(), "load_reward"), 0) << "a loaded video is kept";
}

TEST(AdMobManager, OfflineItRetriesEverySecondAndRequestsOnceWhenTheNetworkIsBack) {
    PlaySession s(/*offline=*/true);
    EXPECT_EQ(PlaySession::Count(s.Events(), "load_reward"), 1);
    // The load fails after a second; the retry task then only looks at the network.
    s.Do("wait 6");
    EXPECT_EQ(PlaySession::Count(s.Events(), "load_reward"), 0);
    s.Do("network on\nwait 1");
    EXPECT_EQ(PlaySession::Count(s.Events(), "load_reward"), 1)
        << "exactly one request in the second after the network returns";
    s.Do("wait 5");
    EXPECT_EQ(PlaySession::Count(s.Events(), "load_reward"), 0) << "that one loaded";
    EXPECT_TRUE(s.world().services().ads->RewardBasedVideo().IsLoaded());
}

TEST(AdMobManager, AVideoThatKeepsFailingIsRequestedAgainAboutOnceASecond) {
    PlaySession s;
    s.Do("ad fail on\nevents\nwait 10.05");
    // Each failure (1 s load) starts its own one-second wait: one request every ~2 s.
    int n = PlaySession::Count(s.Events(), "load_reward");
    EXPECT_GE(n, 4);
    EXPECT_LE(n, 5);
}

TEST(AdMobManager, TheRewardOpensTheHintSceneAndClosingRequestsTheNextVideo) {
    PlaySession s;
    IntoGame(s);
    s.Events();
    ShowVideo(s);
    s.Do("frames 1\nexpect scene \"GameScene\"\nad watch\nexpect scene \"HintScene\"");
    json e = s.Events();
    EXPECT_EQ(e["scenes"], json::array({"HintScene"}));
    EXPECT_EQ(PlaySession::Count(e, "load_reward"), 0) << "the video is still open";
    // Closing the video while the hint scene shows asks for the next one.
    s.Do("ad close\nexpect scene \"HintScene\"");
    e = s.Events();
    ASSERT_EQ(PlaySession::Count(e, "load_reward"), 1);
    EXPECT_EQ(e["ads"][0]["test_devices"], kSimulatorOnly);
    s.Do("press HintManager.Closebutton\nexpect scene \"GameScene\"\nexpect room \"room1\"");
    EXPECT_EQ(PlaySession::Count(s.Events(), "load_banner"), 0) << "the banner stays as it is";
}

TEST(AdMobManager, TheCountdownEarnsTheRewardButClosingEarlyDoesNot) {
    PlaySession s;
    IntoGame(s);
    s.Events();
    ShowVideo(s);
    s.Do("wait 2\nad close\nwait 1\nexpect scene \"GameScene\"");
    EXPECT_EQ(PlaySession::Count(s.Events(), "load_reward"), 1) << "the next video is requested";
    s.Do("wait 1.5");
    ShowVideo(s);
    s.Do("wait 5.2\nexpect scene \"HintScene\"");
}

TEST(AdMobManager, ASecondManagerDestroysItselfAndLeavesTheFirstAsItWas) {
    PlaySession s;
    IntoGame(s);
    game::AdMobManager* first = game::AdMobManager::instance;
    ASSERT_NE(first, nullptr);
    s.Events();
    engine::World& w = s.world();
    engine::ObjectRef copy = w.CreateObject("AdMobManager");
    w.AddController(copy, std::make_unique<game::AdMobManager>());
    w.AwakeTree({copy});
    w.RunPendingStarts();
    s.Do("frames 1");
    EXPECT_EQ(game::AdMobManager::instance, first);
    EXPECT_FALSE(copy.Alive());
    EXPECT_EQ(PlaySession::Count(s.Events(), "load_reward"), 0) << "the copy requested nothing";
    // The first one's subscriptions still work, once each.
    ShowVideo(s);
    s.Do("ad watch");
    EXPECT_EQ(s.Events()["scenes"], json::array({"HintScene"}));
}

} // namespace
