#include "app/GameApp.h"

#include <algorithm>
#include <set>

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
    // The World saves through a store that can hold its flushes for the whole of a frame or a
    // notification (see HoldSaves).
    engine::Services worldServices = services_;
    if (services_.prefs) {
        saves_ = std::make_unique<engine::BatchedPrefs>(*services_.prefs);
        worldServices.prefs = saves_.get();
    }
    world_ = std::make_unique<engine::World>(worldServices, *loader_);
}

GameApp::~GameApp() {
    // Controllers go before the loader whose prefabs built them.
    world_.reset();
}

bool GameApp::Start(const std::string& firstScene) {
    return world_->LoadSceneNow(firstScene.empty() ? kStartupScene : firstScene);
}

void GameApp::Tick(float seconds) {
    {
        // What the services deliver at the start of a frame (a video's reward) is saved with
        // the frame's own changes, in its one write.
        auto hold = HoldSaves();
        if (services_.audio) services_.audio->Tick(seconds);
        if (services_.ads) services_.ads->Tick(seconds);
        world_->Tick(seconds);
    }
    RetryFailedSave(seconds);
}

void GameApp::RetryFailedSave(float seconds) {
    // A save that failed (a full disk, say) is tried again by itself, waiting twice as long
    // after each failure, so progress lands once the disk is back without another save.
    engine::Prefs* prefs = services_.prefs;
    // A store that is fine again puts the wait back to its shortest, so the next failure starts
    // from 2 seconds.
    if (!prefs || !prefs->FlushFailed()) {
        retryWait_ = kFirstRetry;
        retryClock_ = 0;
        return;
    }
    retryClock_ += seconds;
    if (retryClock_ < retryWait_) return;
    retryClock_ = 0;
    // With the store still failing, the tries come after 2, 4, 8, 16, 32 and 64 seconds, then
    // every 64. The wait grows before the flush; if the flush works, the next tick resets it.
    retryWait_ = std::min(retryWait_ * 2, kLongestRetry);
    prefs->Flush();
}

std::string GameApp::Place() const {
    const game::Global* global = game::Global::instance;
    return world_->ActiveSceneName() + (global ? "/" + global->presentScene : "");
}

void GameApp::RoomsOf(const engine::HandlerBinding& b, std::set<std::string>& rooms) const {
    // A doorway is a button whose handler's class says it moves to a room.
    if (!b.Bound()) return;
    const engine::SceneObject* owner = world_->Resolve(b.object);
    if (!owner || static_cast<size_t>(b.controller) >= owner->controllers.size()) return;
    const engine::ClassInfo* info = owner->controllers[b.controller]->classInfo;
    if (!info) return;
    for (const engine::ProgressFact& f : info->facts)
        if (f.kind == engine::ProgressFact::Kind::Moves && f.op == b.op) rooms.insert(f.name);
}

std::vector<std::shared_ptr<const engine::Prefab>> GameApp::TemplatesOf(std::set<std::string> rooms,
                                                                        engine::Vec2& scale) const {
    const game::Global* global = game::Global::instance;
    if (global) rooms.erase(global->presentScene);
    scale = {1, 1};
    for (const engine::SceneObject* o = world_->Resolve(world_->Find("stage")); o;
         o = world_->Resolve(o->parent))
        scale = {scale.x * o->local.scale.x, scale.y * o->local.scale.y};
    std::vector<std::shared_ptr<const engine::Prefab>> next;
    for (const std::string& room : rooms)
        if (auto prefab = world_->LoadTemplate("GameScenes/" + room)) next.push_back(prefab);
    return next;
}

std::vector<std::shared_ptr<const engine::Prefab>> GameApp::NextRooms(engine::Vec2& scale) const {
    std::set<std::string> rooms;
    world_->Walk([&](engine::SceneObject& o) {
        if (!o.destroyed && o.button) RoomsOf(o.button->onClick, rooms);
    });
    return TemplatesOf(std::move(rooms), scale);
}

std::vector<std::shared_ptr<const engine::Prefab>> GameApp::RoomsBehind(engine::Vec2 point,
                                                                        engine::Vec2& scale) const {
    std::set<std::string> rooms;
    if (const engine::HandlerBinding* b = world_->ButtonFor(world_->HitTest(point)))
        RoomsOf(*b, rooms);
    if (rooms.empty()) return {};
    return TemplatesOf(std::move(rooms), scale);
}

void GameApp::Pause(bool paused) {
    // The controllers save what going away would lose, in the one write of the notification;
    // coming back writes nothing unless something changed.
    auto hold = HoldSaves();
    world_->SendPause(paused);
    if (paused) RetryFailedSaveNow();
}

void GameApp::Quit() {
    auto hold = HoldSaves();
    world_->SendQuit();
    RetryFailedSaveNow();
}

void GameApp::RetryFailedSaveNow() {
    // Inside the batch: one write with what the controllers saved.
    if (saves_ && saves_->FlushFailed()) saves_->Flush();
}

engine::BatchedPrefs::Batch GameApp::HoldSaves() {
    return engine::BatchedPrefs::Batch(saves_.get());
}

} // namespace app
