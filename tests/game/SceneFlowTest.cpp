// The chain of scenes around the game: the splash fade, the title's two ways into the game with
// music and banner, and the exit room's way to the ending.

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Components.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/RecordingAudio.h"
#include "game/core/Global.h"
#include "game/core/Settings.h"
#include "game/screens/EndManager.h"
#include "game/screens/Splash.h"
#include "tests/game/PlaySession.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

// Compared whole with the list each load_banner event carries, so the order and number of entries
// count too.
const json kBannerDevices = json::array({"SIMULATOR", ""});

// Returns -1 when there is no image to read. The splash test expects values from 0 to 2, so a lost
// logo fails there instead of passing for a transparent one.
float LogoAlpha(PlaySession& s) {
    engine::ObjectRef logo = s.world().Find("Logo");
    return logo.GetImage() ? logo.GetImage()->GetColor().a : -1;
}

TEST(Splash, FadesInPastFullThenOutAndLoadsTheTitleAtAnyFrameRate) {
    for (int fps : {10, 60}) {
        SCOPED_TRACE(fps);
        PlaySession s;
        s.Do("fps " + std::to_string(fps));
        EXPECT_FLOAT_EQ(LogoAlpha(s), 0) << "the logo starts transparent";
        s.Do("wait 1");
        EXPECT_NEAR(LogoAlpha(s), 1, 0.02);
        // Alpha goes on rising until the fade-out starts at secondsIN + delay.
        s.Do("wait 1");
        // An alpha clamped at full would read 1 here, and the fade-out would then start from the
        // wrong height.
        EXPECT_NEAR(LogoAlpha(s), 2, 0.02);
        s.Do("wait 0.5");
        // One frame at 10 fps moves alpha by 0.1, so the tolerance leaves room for the fade-out
        // starting a frame early or late.
        EXPECT_NEAR(LogoAlpha(s), 1.5, 0.12);
        // Brackets the scene change: still the splash at 3.9 s in all, the title by 4.1 s.
        s.Do("wait 1.4\nexpect scene \"SplashScene\"\nwait 0.2\nexpect scene \"TitleScene\"");
    }
}

TEST(SceneFlow, NewGameEntersTheGameWithMusicAndOneBanner) {
    PlaySession s;
    s.Do("wait 4.5\npress TitleManager.PushStartButton\nwait 4.5\nexpect scene \"Opening2Scene\"");
    // Events hands over what was recorded since the last call, so this covers the way through the
    // opening and the call after the start button covers only entering the game.
    json e = s.Events();
    EXPECT_EQ(e["se"], json::array({2})) << "the opening sound";
    EXPECT_TRUE(e["bgm"].empty());
    EXPECT_EQ(PlaySession::Count(e, "load_banner"), 0);
    s.Do("press Opening2SceneManager.Startbutton\nexpect scene \"GameScene\"");
    e = s.Events();
    EXPECT_EQ(e["bgm"], json::array({"play 0"}));
    ASSERT_EQ(PlaySession::Count(e, "load_banner"), 1) << e.dump();
    for (const json& a : e["ads"]) {
        // Other ad operations may be in the same list; only the banner load carries the unit and
        // devices checked here.
        if (a["op"] != "load_banner") continue;
        EXPECT_EQ(a["unit"], game::settings::kBannerAdUnitId);
        EXPECT_EQ(a["test_devices"], kBannerDevices);
    }
    EXPECT_EQ(e["scenes"], json::array({"GameScene"}));
}

// The 6 s pause is longer than the 4.5 s in which an undisturbed opening reaches Opening2Scene.
// After it the opening still needs between 3.5 and 4.2 s, so paused time does not count towards
// its end.
TEST(SceneFlow, TheOpeningHoldsWhilePausedAndRunsOnWhenRestarted) {
    PlaySession s;
    s.Do("wait 4.5\npress TitleManager.PushStartButton\nframes 2\nexpect scene \"OpeningScene\"\n"
         "call Opening_animationManager.AnimationPause\nwait 6\nexpect scene \"OpeningScene\"\n"
         "call Opening_animationManager.AnimationReStart\nwait 3.5\n"
         "expect scene \"OpeningScene\"\nwait 0.7\nexpect scene \"Opening2Scene\"");
}

TEST(SceneFlow, TheOpeningSoundPlaysOnUntilTheStartButton) {
    PlaySession s;
    // ActiveEffects is read from the recording audio service, hence the cast; a null result means
    // the session runs on another one, and the test stops.
    auto* audio = dynamic_cast<engine::RecordingAudio*>(s.world().services().audio);
    ASSERT_NE(audio, nullptr);
    // Ending the opening early leaves its sound (2.4 s long) playing on the start screen.
    s.Do("wait 4.5\npress TitleManager.PushStartButton\nframes 2\n"
         "call Opening_animationManager.AnimationEnd\nframes 1\nexpect scene \"Opening2Scene\"");
    EXPECT_EQ(audio->ActiveEffects(), 1u);
    s.Do("press Opening2SceneManager.Startbutton\nexpect scene \"GameScene\"");
    // Far less than 2.4 s has gone by since the opening began, so the sound is gone because it was
    // stopped, not because it ran out.
    EXPECT_EQ(audio->ActiveEffects(), 0u);
}

TEST(SceneFlow, AfterTheSaveIsWipedTheTitleOffersNoContinue) {
    PlaySession s;
    s.Do("wait 4.5\ncall TitleManager.OnLoadBtn\nframes 1\ncall MoveMethod.Gotoroom2\n"
         "call Global.SaveDataDelete");
    // Loaded directly, without a restart, so the wipe is checked within the run that made the
    // save.
    s.world().LoadScene("TitleScene");
    s.Do("frames 1\nexpect scene \"TitleScene\"\nexpect shown.ContinueBtn false\n"
         "expect room \"room1\"");
}

TEST(SceneFlow, ContinueSkipsTheOpeningWithMusicAndBanner) {
    PlaySession s;
    s.Do("wait 4.5\ncall TitleManager.OnLoadBtn\nframes 1\ncall MoveMethod.Gotoroom2\n"
         "restart\nwait 4.5\nexpect shown.ContinueBtn true");
    // Drops the events of the first run and the title, leaving just those of the continue button.
    // OpeningScene or Opening2Scene in the list below would mean the opening was not skipped.
    s.Events();
    s.Do("press TitleManager.OnLoadBtn\nexpect scene \"GameScene\"\nexpect room \"room2\"");
    json e = s.Events();
    EXPECT_EQ(e["scenes"], json::array({"GameScene"}));
    EXPECT_EQ(e["bgm"], json::array({"play 0"}));
    EXPECT_EQ(PlaySession::Count(e, "load_banner"), 1);
}

TEST(SceneFlow, WithMusicSwitchedOffEnteringTheGameStaysSilent) {
    PlaySession s;
    s.Do("wait 4.5");
    s.world().services().prefs->SetInt("bgm", 0); // an earlier run switched music off
    // Flushed before the restart, so that the next run finds the switch already off in the stored
    // preferences.
    s.world().services().prefs->Flush();
    s.Do("restart\nwait 4.5\npress TitleManager.PushStartButton\nwait 4.5\n"
         "press Opening2SceneManager.Startbutton\nexpect music.playing false");
    // An empty list also rules out music that started and was stopped again, which music.playing
    // alone would miss.
    EXPECT_TRUE(s.Events()["bgm"].empty());
}

// The ending sums up the run in the player's language (time played while in the game, hints
// watched, the side puzzles found, named only once found) and leads back to the title.
TEST(SceneFlow, TheEndingSumsUpTheRunAndLeadsBackToTheTitle) {
    for (const char* lang : {"en", "ja"}) {
        PlaySession s(false, lang);
        s.NewGame();
        ASSERT_NE(game::Global::instance, nullptr);
        // 65 s in the game and 60 s in the hint scene make the 125 s checked below, which the
        // ending shows as 2:05.
        s.Do("wait 65\npress HintbuttonManager.Onclick_hintbutton\nad watch\n"
             "expect scene \"HintScene\"\nwait 60\npress HintManager.Closebutton\nframes 1");
        game::Global& g = *game::Global::instance;
        EXPECT_EQ(g.hintsWatched, 1);
        EXPECT_NEAR(g.playSeconds, 125, 1) << "the game and the hint scene both count";
        g.status[6] = "used"; // the bowl on the desk; the ceiling lid left shut
        g.open_ceiling = false;
        s.Do("call Move.OnMove exit\nframes 1\npress ExitManager.Endingbutton\n"
             "expect scene \"EndScene\"\nframes 1");
        // A missing text gives "(none)", so the comparison fails with a readable message instead
        // of following a null pointer.
        auto text = [&](const char* name) {
            engine::Text* t = s.world().Find(name).GetText();
            return t ? t->text : std::string("(none)");
        };
        EXPECT_EQ(text("time"), "2:05") << lang;
        EXPECT_EQ(text("hints"), "1");
        EXPECT_EQ(text("sides"), "1 / 2");
        engine::ObjectRef found = s.world().Find("found");
        EXPECT_TRUE(found.FindChild("bowl").IsShown());
        EXPECT_FALSE(found.FindChild("ceiling").IsShown()) << "an unfound side puzzle is not named";
        // The label holds one child for each language, and only the one of the current language
        // may be shown.
        engine::ObjectRef label = s.world().Find("TimeLabel");
        EXPECT_EQ(label.FindChild("ja").IsShown(), std::string(lang) == "ja");
        EXPECT_EQ(label.FindChild("en").IsShown(), std::string(lang) == "en");
        s.Do("press EndManager.Onclick_title\nexpect scene \"TitleScene\"\nwait 4.5\n"
             "expect shown.ContinueBtn true");
    }
    // 3725.9 s is 1 h, 2 min and 5.9 s: the fraction is dropped, not rounded, and the minutes get
    // a leading zero once there are hours. A negative time counts as zero.
    EXPECT_EQ(game::EndManager::FormatPlayTime(3725.9), "1:02:05");
    EXPECT_EQ(game::EndManager::FormatPlayTime(-3), "0:00");
}

TEST(SceneFlow, TheExitLeadsToTheEndingWhichLinksToTheStoreAndKeepsTheSave) {
    PlaySession s;
    // Items 12, 14 and 16 are the three suns that open room 8's door in Rooms78Test; here they are
    // marked as used without playing the rooms.
    s.Do("wait 4.5\ncall TitleManager.OnLoadBtn\nframes 1\n"
         "call Item.OnUse 12\ncall Item.OnUse 14\ncall Item.OnUse 16\n"
         "press MoveMethod.Gotoroom2\ncall MoveMethod.Gotoexit\nexpect room \"exit\"");
    // Clears the banner load and scene changes of entering the game, so that the single ad event
    // expected below is the banner's removal.
    s.Events();
    s.Do("press ExitManager.Endingbutton\nexpect scene \"EndScene\"");
    json e = s.Events();
    EXPECT_EQ(e["scenes"], json::array({"EndScene"}));
    ASSERT_EQ(e["ads"].size(), 1u) << e.dump();
    EXPECT_EQ(e["ads"][0]["op"], "destroy_banner");
    // With no store page set for the build, "More games" opens the game's own about page.
    s.Do("press EndManager.Onclick_link");
    // The first character of the address is the terminating zero when the address is empty, so the
    // expected value follows the build's setting and the test holds with or without a store page.
    EXPECT_EQ(
        s.Events()["urls"],
        json::array({*game::settings::kStorePageURL ? game::settings::kStorePageURL : "about"}));
    // The save still says "exit": a later run continues there.
    s.Do("restart\nwait 4.5\nexpect shown.ContinueBtn true\nexpect room \"exit\"");
}

} // namespace
