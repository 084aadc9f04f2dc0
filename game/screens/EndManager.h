#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

/// The ending screen, where the run ends: a short summary of the run (time played, hints
/// watched, the side puzzles found), a way back to the title, and a link to the game's store
/// page. Its texts are in the player's language.
class EndManager : public engine::Controller {
  public:
    /// The store page.
    std::string url;

    EndManager();

    /// Shows the player's language and fills in the summary from the game state.
    void Start() override;

    /// Opens url in the device's browser or store; with no store page set, the game's own
    /// about page.
    void Onclick_link();
    /// Back to the title screen.
    void Onclick_title();

    /// A play time as "m:ss", or "h:mm:ss" from an hour on.
    static std::string FormatPlayTime(double seconds);

    static engine::ClassInfo Describe();
};

} // namespace game
