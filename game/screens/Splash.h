#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/Math.h"

namespace engine {
class Image;
}

namespace game {

/// The splash: fades the logo image on its own object in, holds it, fades it out, then loads
/// the scene named by sceneName (the title scene). Every step is scaled by the frame's length,
/// so the fade looks the same at any frame rate.
class Splash : public engine::Controller {
  public:
    /// Length of the fade-in in seconds (> 0).
    float secondsIN = 1;
    /// Length of the fade-out from full opacity in seconds (> 0).
    float secondsOUT = 1;
    /// Seconds between the end of the fade-in and the start of the fade-out.
    float delay = 1;
    /// The scene loaded when the fade-out ends.
    std::string sceneName;
    /// Working colour of the logo; its alpha is the fade value (it may rise past 1).
    engine::Color color;
    /// The image on the splash's own object.
    engine::Image* image = nullptr;
    /// Alpha gained per second while fading in.
    float variationIN = 0;
    /// Alpha lost per second while fading out.
    float variationOUT = 0;
    /// True while fading in.
    bool fadeIn = true;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Ends the fade-in; the fade-out starts with the next frame.
    void FadeOut();

    static engine::ClassInfo Describe();
};

} // namespace game
