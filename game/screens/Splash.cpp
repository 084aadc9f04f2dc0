/*
 * Raises and then lowers an image's alpha frame by frame, loading the next scene once it falls to
 * zero. Start turns the durations into rates and sets the timer that flips fadeIn, which Update
 * reads.
 */
#include "game/screens/Splash.h"

#include "engine/data/Named.h"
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
        // Alpha keeps rising through the delay: with the default times it is near 2 when FadeOut
        // runs.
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
    using C = Splash;
    return engine::ClassBuilder<C>("Splash")
        .Field(NAMED(secondsIN))
        .Field(NAMED(secondsOUT))
        .Field(NAMED(delay))
        .Field(NAMED(sceneName))
        .Op(NAMED(FadeOut))
        .Build();
}

} // namespace game
