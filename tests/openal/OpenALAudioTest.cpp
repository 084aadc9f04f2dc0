// Runs twice (see engine/openal/OpenAL.cmake): with OpenAL Soft's null backend, a working device
// that plays into nothing, and with no usable backend at all, as on a machine without sound.
#include <gtest/gtest.h>

#include "engine/openal/OpenALAudio.h"
#include "engine/services/CapturingLog.h"
#include "tests/support/TestPaths.h"

namespace {

/// The test's own sound folder.
std::string OpenALTestAssets() {
    return tests::SourceDir() + "/tests/openal/assets";
}

const engine::AudioClip kTone{"sound/tone", 3.0f};

/// The tone rendered, as it is a moment after the game starts.
void Ready(engine::OpenALAudio& audio) {
    audio.Prepare(kTone);
    audio.FinishRendering();
}

TEST(OpenALDeviceTest, EffectsOverlapOnAtLeastEightVoices) {
    engine::CapturingLog log;
    engine::OpenALAudio audio(OpenALTestAssets(), &log);
    ASSERT_TRUE(audio.HasDevice());
    Ready(audio);
    for (int i = 0; i < 10; ++i)
        audio.PlayEffect(kTone);
    EXPECT_GE(audio.SoundingEffects(), 8);
    EXPECT_LE(audio.SoundingEffects(), engine::OpenALAudio::kEffectVoices);
    audio.StopAllEffects();
    EXPECT_EQ(audio.SoundingEffects(), 0);
    EXPECT_TRUE(log.TakeErrors().empty());
}

TEST(OpenALDeviceTest, MusicPlaysStopsAndKeepsItsVolume) {
    engine::CapturingLog log;
    engine::OpenALAudio audio(OpenALTestAssets(), &log);
    ASSERT_TRUE(audio.HasDevice());
    audio.SetMusicClip(kTone);
    audio.SetMusicVolume(1.7f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.SetMusicVolume(0.4f);
    audio.PlayMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsMusicPlaying()); // held, not stopped
    audio.SetPaused(false);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f);
}

// Sounds stopped while the app is in the background stay stopped when it comes back.
TEST(OpenALDeviceTest, ResumingDoesNotRestartWhatWasStoppedWhilePaused) {
    engine::CapturingLog log;
    engine::OpenALAudio audio(OpenALTestAssets(), &log);
    ASSERT_TRUE(audio.HasDevice());
    Ready(audio);
    audio.PlayEffect(kTone);
    audio.SetPaused(true);
    audio.PlayEffect(kTone); // asked for while held: held too
    audio.StopAllEffects();
    audio.SetPaused(false);
    EXPECT_EQ(audio.SoundingEffects(), 0);

    audio.PlayEffect(kTone);
    audio.SetPaused(true);
    audio.SetPaused(false);
    EXPECT_EQ(audio.SoundingEffects(), 1); // what was held plays on
}

// Clips render in slices after they are asked for: what was asked waits for them.
TEST(OpenALDeviceTest, WhatWaitsForItsClipPlaysOnceRenderedUnlessTooLate) {
    engine::CapturingLog log;
    engine::OpenALAudio audio(OpenALTestAssets(), &log);
    ASSERT_TRUE(audio.HasDevice());
    audio.SetMusicClip(kTone);
    audio.PlayMusic();
    audio.PlayEffect(kTone);
    EXPECT_TRUE(audio.Rendering());
    EXPECT_TRUE(audio.IsMusicPlaying()); // as far as the game can tell
    EXPECT_EQ(audio.SoundingEffects(), 0);
    audio.FinishRendering();
    EXPECT_EQ(audio.SoundingEffects(), 1);
    EXPECT_TRUE(audio.IsMusicPlaying());

    engine::OpenALAudio late(OpenALTestAssets(), &log);
    late.PlayEffect(kTone);
    late.StopMusic();
    while (late.Rendering())
        late.Tick(1.0f); // a stalled second before the rendering got its turn
    EXPECT_EQ(late.SoundingEffects(), 0) << "rendered only after its moment had passed";
    EXPECT_TRUE(log.TakeErrors().empty());
}

// A clip whose score is missing, or is no score (a length that is no number), is silent and
// said once, naming the file and what is wrong with it.
TEST(OpenALDeviceTest, AnUnreadableClipIsReportedOnceAndNeverPlays) {
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"sound/missing", "sound/missing.sound: it is missing or unreadable"},
        {"sound/nan_length", "sound/nan_length.sound: line 2: length is 'N bars' or 'N s', N above "
                             "0 (nan): length nan s"},
    };
    for (const auto& c : cases) {
        engine::CapturingLog log;
        engine::OpenALAudio audio(OpenALTestAssets(), &log);
        engine::AudioClip clip{c.path, 1};
        audio.PlayEffect(clip);
        audio.PlayEffect(clip);
        audio.SetMusicClip(clip);
        audio.PlayMusic();
        audio.FinishRendering();
        EXPECT_FALSE(audio.IsMusicPlaying());
        EXPECT_EQ(audio.SoundingEffects(), 0);
        const std::vector<std::string> errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(OpenALSilentTest, RunsSilentWithOneInformationLine) {
    engine::CapturingLog log;
    engine::OpenALAudio audio(OpenALTestAssets(), &log);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(log.TakeInfo(), std::vector<std::string>{"no audio device: the game runs silent"});
    for (int i = 0; i < 10; ++i)
        audio.PlayEffect(kTone);
    audio.StopAllEffects();
    // The music state still behaves as the game expects: a clip that does not loop ends.
    audio.SetMusicClip(kTone);
    audio.SetMusicLoop(false);
    audio.PlayMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.Tick(2.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.Tick(1.5f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.SetMusicLoop(true);
    audio.PlayMusic();
    audio.Tick(10);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(log.TakeErrors().empty());
    EXPECT_TRUE(log.TakeInfo().empty());
}

} // namespace
