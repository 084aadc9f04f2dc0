/*
 * Runs the settings window and fills the texts that depend on the player's language. Button and
 * slider operations change the audio manager at once, and ShowSwitches then redraws both switch
 * pictures from its flags. The flags reach the preferences only in OnClose. Start brings the
 * window in line with the audio manager and hides the two inner panels.
 */
#include "game/screens/SystemWindow.h"

#include "engine/data/Named.h"
#include "engine/scene/Components.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"
#include "game/core/Settings.h"
#include "game/screens/Language.h"

namespace game {

namespace {

constexpr const char* kHowtoplayJa =
    "気になる所や物ををタップで調べてください。\n"
    "左右下の「>>」マークで移動ができます。\n"
    "アイテム欄に入ったアイテムは、\n"
    "〇1回タップで選択した状態になります。（アイテムの使用が可能です。）\n"
    "〇選択した状態をもう一度タップすると拡大表示されます。\n"
    "〇アイテムからアイテムが取得できたり、アイテムにアイテムを使用することもあります。\n"
    "このゲームはオートセーブですので、LoadGameからお入りいただきますと、続きからプレイできます。";

constexpr const char* kHowtoplayEn =
    "Tap any areas or objects to search.\n"
    "You can move using the “>>” mark on the bottom left or right.\n"
    "Items on the inventory:\n"
    "〇Tap once to select. (items can now be used.)\n"
    "〇Tap once more to enlarge.\n"
    "〇A new item can be spawned from an item, or an item can be used on another item.\n"
    "This game has auto-save feature. \n"
    "Resume from LoadGame to continue playing from your last autosave location.";

// Without a Global the answer is false, so texts fall back to English.
bool Japanese() {
    return Global::instance && Global::instance->jpn;
}

// A reference whose object has no text component is passed over.
void SetText(const engine::ObjectRef& ref, const std::string& text) {
    if (engine::Text* t = ref.GetText()) t->text = text;
}

} // namespace

SystemWindow::SystemWindow() : url(settings::kPrivacyPolicyURL) {}

void SystemWindow::Start() {
    ShowSwitches();
    if (engine::Slider* s = slider.GetSlider()) {
        // Set directly: taking the channel's own volume must not call OnVolumeBGM back.
        float v = AudioManager::instance ? AudioManager::instance->GetVolume() : s->value;
        // Clamped to the slider's range: with a range of 0 to 1, a channel volume of 1.2 shows as
        // 1.
        s->value = v < s->min ? s->min : (v > s->max ? s->max : v);
    }
    // Both panels start hidden, whatever the scene has set; Howtobutton and Onclick_link bring
    // them up.
    howtoplay.Hide();
    privacy.Hide();
    ShowPlayersLanguage(privacy);
}

void SystemWindow::ShowSwitches() {
    AudioManager* audio = AudioManager::instance;
    // With no audio manager both switches are drawn as on.
    if (engine::Image* i = se_bg.GetImage()) i->SetSprite(!audio || audio->se ? se_on : se_off);
    if (engine::Image* i = bgm_bg.GetImage()) i->SetSprite(!audio || audio->bgm ? bgm_on : bgm_off);
}

void SystemWindow::OnOpen() {
    system.Show();
}

void SystemWindow::OnClose() {
    system.Hide();
    AudioManager* audio = AudioManager::instance;
    engine::Prefs* prefs = world().services().prefs;
    // The panel is hidden before this check, so the window closes even when there is nothing to
    // store or nowhere to store it.
    if (!audio || !prefs) return;
    prefs->SetInt("se", audio->se ? 1 : 0);
    prefs->SetInt("bgm", audio->bgm ? 1 : 0);
    // On the title screen nothing saves later, so the switches reach the disk here.
    prefs->Flush();
}

void SystemWindow::OnSE() {
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    // Only the flag in memory changes here; OnClose stores it.
    audio->se = !audio->se;
    ShowSwitches();
}

void SystemWindow::OnBGM() {
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    audio->bgm = !audio->bgm;
    ShowSwitches();
    if (!audio->bgm)
        audio->StopBGM();
    else if (world().ActiveSceneName() == "GameScene")
        audio->PlayBGM(0);
}

void SystemWindow::OnVolumeBGM(float value) {
    if (AudioManager::instance) AudioManager::instance->SetVolume(value);
}

void SystemWindow::Howtobutton() {
    howtoplay.Show();
}

void SystemWindow::Howto_closebutton() {
    howtoplay.Hide();
}

void SystemWindow::Onclick_link() {
    // The constructor fills url from the build's settings. When it is empty, the privacy panel
    // that Start prepared is shown and the device is not asked.
    if (url.empty()) {
        privacy.Show();
        return;
    }
    if (engine::Device* device = world().services().device) device->OpenURL(url);
}

void SystemWindow::Privacy_closebutton() {
    privacy.Hide();
}

void SystemWindow::Onclick_about() {
    if (engine::Device* device = world().services().device) device->OpenAboutPage();
}

engine::ClassInfo SystemWindow::Describe() {
    using C = SystemWindow;
    // The names registered here must match the ones the scene data uses. The url member is not
    // registered; its value comes from the constructor.
    return engine::ClassBuilder<C>("SystemWindow")
        .Field(NAMED(system))
        .Field(NAMED(se_bg))
        .Field(NAMED(se_on))
        .Field(NAMED(se_off))
        .Field(NAMED(bgm_bg))
        .Field(NAMED(bgm_on))
        .Field(NAMED(bgm_off))
        .Field(NAMED(slider))
        .Field(NAMED(howtoplay))
        .Field(NAMED(privacy))
        .Op(NAMED(OnOpen))
        .Op(NAMED(OnClose))
        .Op(NAMED(OnSE))
        .Op(NAMED(OnBGM))
        .Op(NAMED(OnVolumeBGM))
        .Op(NAMED(Howtobutton))
        .Op(NAMED(Howto_closebutton))
        .Op(NAMED(Onclick_link))
        .Op(NAMED(Privacy_closebutton))
        .Op(NAMED(Onclick_about))
        .Build();
}

void HowtoplayManager::Start() {
    // The language is read once, on start; a later change of jpn does not alter a text already
    // shown.
    SetText(comment, Japanese() ? kHowtoplayJa : kHowtoplayEn);
}

engine::ClassInfo HowtoplayManager::Describe() {
    using C = HowtoplayManager;
    return engine::ClassBuilder<C>("HowtoplayManager").Field(NAMED(comment)).Build();
}

void LanguageText::Start() {
    SetText(gameObject, Japanese() ? ja : en);
}

engine::ClassInfo LanguageText::Describe() {
    using C = LanguageText;
    return engine::ClassBuilder<C>("LanguageText").Field(NAMED(en)).Field(NAMED(ja)).Build();
}

} // namespace game
