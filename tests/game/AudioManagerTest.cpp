// The audio manager: its two stored switches, music that is never restarted, effects that
// overlap, and the one shared instance.
#include "tests/game/GameFixture.h"

namespace {

using testgame::GameTest;

TEST_F(GameTest, OnlyAStoredZeroSwitchesAChannelOff) {
    // Each case is a fresh run on the same disk: a missing key and any number other than 0 leave
    // the channel on, even -1.
    struct Case {
        std::optional<int> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {0, false}, {1, true}, {5, true}, {-1, true}};
    for (const Case& c : cases) {
        for (const char* key : {"se", "bgm"}) {
            // Emptying the store also removes the other channel's key, so `other` shows that a
            // missing key means on and that the two switches are read separately.
            disk->values.clear();
            if (c.stored) disk->values[key] = *c.stored;
            Start("SplashScene");
            game::AudioManager& a = *game::AudioManager::instance;
            bool value = std::string(key) == "se" ? a.se : a.bgm;
            bool other = std::string(key) == "se" ? a.bgm : a.se;
            EXPECT_EQ(value, c.on) << key << " stored " << (c.stored ? *c.stored : 999);
            EXPECT_TRUE(other) << key;
        }
    }
}

TEST_F(GameTest, RunningMusicIsNeverRestarted) {
    Start("SplashScene");
    game::AudioManager& a = *game::AudioManager::instance;
    EXPECT_FLOAT_EQ(a.GetVolume(), 0.6f) << "the authored start volume";
    // Drops what start-up played, so the count below covers only the two PlayBGM calls; the second
    // adds no event because the music is already running.
    audio->TakeEvents();
    a.PlayBGM(0);
    a.PlayBGM(0);
    auto events = audio->TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, engine::AudioEvent::Kind::MusicPlay);
    EXPECT_EQ(events[0].clip, "sound/bgm0");
    a.StopBGM();
    a.PlayBGM(0);
    events = audio->TakeEvents();
    // StopBGM's own event comes first, so the new play is at index 1.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, engine::AudioEvent::Kind::MusicPlay)
        << "after a stop it starts again";
}

TEST_F(GameTest, SwitchedOffMusicStaysSilentUntilSwitchedOnAndAskedAgain) {
    Start("SplashScene");
    game::AudioManager& a = *game::AudioManager::instance;
    audio->TakeEvents();
    a.bgm = false;
    a.PlayBGM(0);
    EXPECT_FALSE(audio->IsMusicPlaying());
    // The switch is a plain flag that PlayBGM checks when called, so turning it back on starts
    // nothing by itself.
    a.bgm = true;
    EXPECT_FALSE(audio->IsMusicPlaying());
    a.PlayBGM(0);
    EXPECT_TRUE(audio->IsMusicPlaying());
    a.bgm = false;
    a.StopBGM();
    EXPECT_FALSE(audio->IsMusicPlaying()) << "StopBGM ignores the switch";
    a.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(a.GetVolume(), 0.25f);
}

TEST_F(GameTest, EffectsOverlapAndStopOnlyWhileSwitchedOn) {
    Start("SplashScene");
    game::AudioManager& a = *game::AudioManager::instance;
    audio->TakeEvents();
    a.PlaySE(1);
    a.PlaySE(0);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"sound/se1", "sound/se0"}));
    EXPECT_EQ(audio->ActiveEffects(), 2u);
    a.se = false;
    a.StopSE();
    // StopSE does nothing while the switch is off, unlike StopBGM. No frame is ticked in this
    // test, so the count can change only through these calls.
    EXPECT_EQ(audio->ActiveEffects(), 2u) << "effects started before the switch play on";
    a.PlaySE(2);
    EXPECT_TRUE(Effects().empty());
    a.se = true;
    a.StopSE();
    EXPECT_EQ(audio->ActiveEffects(), 0u);
}

TEST_F(GameTest, AnIndexOutsideTheListsIsLoggedNotPlayed) {
    Start("SplashScene");
    game::AudioManager& a = *game::AudioManager::instance;
    audio->TakeEvents();
    log.TakeErrors();
    // One past the effects, one below zero and one past the single music clip: three calls, three
    // errors.
    a.PlaySE(3);
    a.PlaySE(-1);
    a.PlayBGM(1);
    EXPECT_TRUE(audio->TakeEvents().empty());
    EXPECT_EQ(log.TakeErrors().size(), 3u);
}

TEST_F(GameTest, ASecondAudioManagerRemovesItselfAndChangesNothing) {
    Start("SplashScene");
    game::AudioManager* first = game::AudioManager::instance;
    // Off differs from the default, so a manager that was replaced or had reloaded its switches
    // would show up below.
    first->se = false;
    first->PlayBGM(0);
    audio->TakeEvents();
    world().LoadScene("GameScene"); // carries an audio manager of its own
    Frames(2);
    EXPECT_EQ(game::AudioManager::instance, first);
    EXPECT_FALSE(first->se);
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_FLOAT_EQ(first->GetVolume(), 0.6f);
    EXPECT_EQ(CountLive("AudioManager"), 1);
    // Music stopped and started again would still pass IsMusicPlaying, so the events must show
    // that no stop happened.
    for (const auto& e : audio->TakeEvents())
        EXPECT_NE(e.kind, engine::AudioEvent::Kind::MusicStop);
}

} // namespace
