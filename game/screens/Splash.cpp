#include "game/screens/Splash.h"

#include "engine/scene/World.h"

namespace game {

void Splash::Awake() {
    image = gameObject.GetImage();
    if (image) color = image->GetColor();
    color.a = 0; // the logo starts fully transparent
    if (image) image->SetColor(color);
}

void Splash::Start() {
    variationIN = 1 / secondsIN;
    variationOUT = 1 / secondsOUT;
    Invoke(secondsIN + delay, [this] { FadeOut(); });
}

void Splash::Update() {
    float dt = world().DeltaTime();
    if (fadeIn) {
        color.a += variationIN * dt;
    } else {
        color.a -= variationOUT * dt;
        if (color.a <= 0) world().LoadScene(sceneName);
    }
    if (image) image->SetColor(color);
}

void Splash::FadeOut() {
    fadeIn = false;
}

engine::ClassInfo Splash::Describe() {
    return engine::ClassBuilder<Splash>("Splash")
        .Field("secondsIN", &Splash::secondsIN)
        .Field("secondsOUT", &Splash::secondsOUT)
        .Field("delay", &Splash::delay)
        .Field("sceneName", &Splash::sceneName)
        .Op("FadeOut", &Splash::FadeOut)
        .Build();
}

} // namespace game
