#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

/// The settings window: the effects and music switches, the music volume, how to play and the
/// privacy policy. It keeps nothing of its own: the switches live in the audio manager and the
/// volume on its music channel, so every window in every scene shows the same values.
class SystemWindow : public engine::Controller {
  public:
    /// The window's panel.
    engine::ObjectRef system;
    /// The effects switch and its two pictures (sprite paths).
    engine::ObjectRef se_bg;
    std::string se_on;
    std::string se_off;
    /// The music switch and its two pictures.
    engine::ObjectRef bgm_bg;
    std::string bgm_on;
    std::string bgm_off;
    /// The music volume, on the music channel's scale.
    engine::ObjectRef slider;
    /// The how-to-play panel.
    engine::ObjectRef howtoplay;
    /// The privacy policy shipped with the game, in both languages (children "ja" and "en").
    engine::ObjectRef privacy;
    /// The privacy policy's address; empty when the build sets none.
    std::string url;

    SystemWindow();
    void Start() override;

    /// Shows the window.
    void OnOpen();
    /// Hides the window and stores both switches at once, so that a kill cannot lose them.
    void OnClose();
    /// Flips the effects switch; effects already playing go on.
    void OnSE();
    /// Flips the music switch: off stops the music; on starts it at once in the game scene.
    void OnBGM();
    /// The slider moved to `value`: the music channel takes it.
    void OnVolumeBGM(float value);
    void Howtobutton();
    void Howto_closebutton();
    /// Opens the privacy policy in the device's browser; with no address set for the build, shows
    /// the policy shipped with the game.
    void Onclick_link();
    void Privacy_closebutton();
    /// Opens the game's about page: its version, and the licences of what it carries.
    void Onclick_about();

    static engine::ClassInfo Describe();

  private:
    void ShowSwitches();
};

/// Fills the how-to-play panel's text in the player's language.
class HowtoplayManager : public engine::Controller {
  public:
    /// The panel's text field.
    engine::ObjectRef comment;

    void Start() override;

    static engine::ClassInfo Describe();
};

/// A text the player reads, given in both languages; it shows the player's (`jpn` of Global).
class LanguageText : public engine::Controller {
  public:
    std::string en;
    std::string ja;

    void Start() override;

    static engine::ClassInfo Describe();
};

} // namespace game
