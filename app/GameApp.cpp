#include "app/GameApp.h"

#include <algorithm>

#include "engine/services/Ads.h"
#include "engine/services/Audio.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "game/core/Global.h"
#include "game/registry.h"

namespace app {

const char* const kStartupScene = "SplashScene";

GameApp::GameApp(engine::Services services, const std::string& assetRoot) : services_(services) {
    game::RegisterGameClasses(registry_);
    engine::Log* log = services_.log;
    loader_ =
        std::make_unique<engine::DataLoader>(assetRoot, registry_, [log](const std::string& m) {
            if (log) log->Error(m);
        });
    world_ = std::make_unique<engine::World>(services_, *loader_);
}

GameApp::~GameApp() {
    // Controllers go before the loader whose prefabs built them.
    world_.reset();
}

bool GameApp::Start(const std::string& firstScene) {
    return world_->LoadSceneNow(firstScene.empty() ? kStartupScene : firstScene);
}

void GameApp::Tick(float seconds) {
    if (services_.audio) services_.audio->Tick(seconds);
    if (services_.ads) services_.ads->Tick(seconds);
    world_->Tick(seconds);
    RetryFailedSave(seconds);
}

void GameApp::RetryFailedSave(float seconds) {
    // A save that failed (a full disk, say) is tried again by itself, waiting twice as long
    // after each failure, so progress lands once the disk is back without another save.
    engine::Prefs* prefs = services_.prefs;
    if (!prefs || !prefs->FlushFailed()) {
        retryWait_ = kFirstRetry;
        retryClock_ = 0;
        return;
    }
    retryClock_ += seconds;
    if (retryClock_ < retryWait_) return;
    retryClock_ = 0;
    retryWait_ = std::min(retryWait_ * 2, kLongestRetry);
    prefs->Flush();
}

std::string GameApp::Place() const {
    const game::Global* global = game::Global::instance;
    return world_->ActiveSceneName() + (global ? "/" + global->presentScene : "");
}

void GameApp::Pause(bool paused) {
    world_->SendPause(paused);
    if (services_.prefs) services_.prefs->Flush();
}

void GameApp::Quit() {
    world_->SendQuit();
    if (services_.prefs) services_.prefs->Flush();
}

} // namespace app
