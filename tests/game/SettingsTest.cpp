// The settings window: switch pictures that follow the switches in every window, effects that
// play on when switched off, music back after the hint scene, and the player's language.
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Components.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/RecordingAudio.h"
#include "game/core/AudioManager.h"
#include "tests/game/PlaySession.h"

namespace {

using testing_support::PlaySession;

constexpr const char* kIntoGame = "wait 4.5\npress TitleManager.PushStartButton\nwait 4.5\n"
                                  "press Opening2SceneManager.Startbutton\nframes 1";

std::string Sprite(PlaySession& s, const std::string& name) {
    engine::Image* image = s.world().Find(name).GetImage();
    return image ? image->sprite : "(no image)";
}

std::string Text(PlaySession& s, const std::string& name) {
    engine::Text* text = s.world().Find(name).GetText();
    return text ? text->text : "(no text)";
}

// The label of a button that may be hidden (Find sees only shown objects).
std::string HiddenLabel(PlaySession& s, const std::string& button) {
    std::string label = "(no label)";
    s.world().Walk([&](engine::SceneObject& o) {
        if (o.name != button || o.children.empty()) return;
        if (engine::Text* t = o.children[0].GetText()) label = t->text;
    });
    return label;
}

TEST(Settings, SwitchPicturesShowTheSwitchesInEveryWindow) {
    PlaySession s;
    s.Do("wait 4.5\npress SystemWindow.OnOpen");
    EXPECT_EQ(Sprite(s, "se_bg"), "screens/switch_on");
    EXPECT_EQ(Sprite(s, "bgm_bg"), "screens/switch_on");
    s.Do("press SystemWindow.OnSE");
    EXPECT_EQ(Sprite(s, "se_bg"), "screens/switch_off");
    EXPECT_EQ(Sprite(s, "bgm_bg"), "screens/switch_on");
    s.Do("press SystemWindow.OnBGM\npress SystemWindow.OnSE");
    EXPECT_EQ(Sprite(s, "se_bg"), "screens/switch_on");
    EXPECT_EQ(Sprite(s, "bgm_bg"), "screens/switch_off");
    // The game scene's own window shows the same switches and the volume of the channel.
    s.Do("press SystemWindow.OnClose\npress TitleManager.PushStartButton\nwait 4.5\n"
         "press Opening2SceneManager.Startbutton\nframes 1\nexpect scene \"GameScene\"");
    s.Events();
    s.Do("press SystemWindow.OnOpen");
    EXPECT_EQ(Sprite(s, "se_bg"), "screens/switch_on");
    EXPECT_EQ(Sprite(s, "bgm_bg"), "screens/switch_off");
    engine::Slider* slider = s.world().Find("slider").GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value, 0.6f);
    EXPECT_TRUE(s.Events()["bgm"].empty()) << "taking the volume does not touch the music";
}

TEST(Settings, EffectsSwitchedOffPlayOnAndLaterOnesAreSilent) {
    PlaySession s;
    auto* audio = dynamic_cast<engine::RecordingAudio*>(s.world().services().audio);
    ASSERT_NE(audio, nullptr);
    s.Do(kIntoGame);
    // The opening's sound (2.4 s) stands for any effect long enough to be cut short.
    game::AudioManager::instance->PlaySE(2);
    ASSERT_EQ(audio->ActiveEffects(), 1u);
    s.Do("press SystemWindow.OnOpen\npress SystemWindow.OnSE\npress SystemWindow.OnClose");
    EXPECT_EQ(audio->ActiveEffects(), 1u) << "the effect plays to its end";
    s.Events();
    s.Do("press MoveMethod.Gotoroom1_table\npress Room1_tableManager.Onclick_aw");
    EXPECT_TRUE(s.Events()["se"].empty());
}

TEST(Settings, MusicSwitchedOnOutsideTheGameSceneStartsOnTheWayBack) {
    PlaySession s;
    s.Do(kIntoGame);
    s.Do("press SystemWindow.OnOpen\npress SystemWindow.OnBGM\nexpect music.playing false");
    s.world().LoadScene("HintScene");
    s.Do("frames 1\nexpect scene \"HintScene\"");
    // What a window outside the game scene does: the switch goes on, the music stays off.
    game::AudioManager::instance->bgm = true;
    s.Do("expect music.playing false\npress HintManager.Closebutton\nframes 1\n"
         "expect scene \"GameScene\"\nexpect music.playing true");
}

TEST(Settings, LabelsAndHowToPlayAreInThePlayersLanguage) {
    struct Case {
        const char* lang;
        const char* newGame;
        const char* heading;
        const char* howtoFirstLine;
    } cases[] = {
        {"en", "New Game", "Settings", "Tap any areas or objects to search.\n"},
        {"ja", "はじめから", "設定", "気になる所や物ををタップで調べてください。\n"},
    };
    for (const Case& c : cases) {
        PlaySession s(false, c.lang);
        s.Do("wait 4.5\npress SystemWindow.OnOpen\npress SystemWindow.Howtobutton");
        EXPECT_EQ(Text(s, "Label"), c.newGame) << c.lang;
        EXPECT_EQ(Text(s, "Heading"), c.heading) << c.lang;
        EXPECT_EQ(Text(s, "comment").rfind(c.howtoFirstLine, 0), 0u) << Text(s, "comment");
        // The continue button says the word the how-to-play text sends the player to.
        EXPECT_EQ(HiddenLabel(s, "ContinueBtn"), "LoadGame");
        EXPECT_NE(Text(s, "comment").find("LoadGame"), std::string::npos) << c.lang;
    }
}

// With no address set for the build, the privacy policy is the one shipped with the game, in the
// player's language, and says what the game keeps; the about page opens outside the game.
TEST(Settings, ThePrivacyPolicyShipsWithTheGameInBothLanguages) {
    struct Case {
        const char* lang;
        const char* kept; // words of the policy
        const char* sent;
    } cases[] = {
        {"en", "on this device only", "Nothing is sent anywhere"},
        {"ja", "この端末の中だけに保存します", "どこにも送信しません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        PlaySession s(false, c.lang);
        s.Do("wait 4.5\npress SystemWindow.OnOpen\nexpect shown.privacy false");
        s.Events();
        s.Do("press SystemWindow.Onclick_link\nexpect shown.privacy true");
        engine::ObjectRef policy = s.world().Find("policy");
        ASSERT_TRUE(policy.Alive());
        std::string shown;
        for (const char* lang : {"ja", "en"})
            if (policy.FindChild(lang).IsShown()) shown += policy.FindChild(lang).GetText()->text;
        EXPECT_NE(shown.find(c.kept), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.sent), std::string::npos) << shown;
        EXPECT_TRUE(s.Events()["urls"].empty()) << "no placeholder address is opened";
        s.Do("press SystemWindow.Privacy_closebutton\nexpect shown.privacy false");
        s.Do("press SystemWindow.Onclick_about");
        EXPECT_EQ(s.Events()["urls"], nlohmann::json::array({"about"}));
    }
}

// The volume follows a finger held on the slider, before it lifts; a finger that went down
// elsewhere moves nothing.
TEST(Settings, TheVolumeSliderFollowsTheFinger) {
    PlaySession s;
    s.Do(kIntoGame);
    s.Do("press SystemWindow.OnOpen");
    engine::World& w = s.world();
    engine::SceneObject* slider = w.Find("slider").Get();
    ASSERT_NE(slider, nullptr);
    const engine::Placement p = w.PlacementOf(*slider);
    auto at = [&](float f) {
        return engine::Vec2{p.centre.x - p.halfSize.x + f * 2 * p.halfSize.x, p.centre.y};
    };
    const engine::Slider& range = *slider->slider;
    auto volume = [] { return game::AudioManager::instance->GetVolume(); };
    w.PressAt(at(0.1f));
    for (float f : {0.3f, 0.8f, 1.5f}) {
        w.DragTo(at(f));
        EXPECT_NEAR(volume(), range.min + std::min(f, 1.0f) * (range.max - range.min), 1e-4) << f;
    }
    const float before = volume();
    w.PressAt(w.PlacementOf(*w.Find("Heading").Get()).centre);
    w.DragTo(at(0.2f));
    EXPECT_EQ(volume(), before);
}

} // namespace
