#include "game/navigation/Move.h"

#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "game/core/Global.h"

namespace game {

void Move::Awake() {
    // Found here, so the stage is known before the inventory bar's start asks for the first room.
    stage = world().Find("stage");
}

void Move::OnMove(std::string sceneName) {
    auto prefab = world().LoadTemplate("GameScenes/" + sceneName);
    if (!prefab) {
        if (engine::Log* log = world().services().log)
            log->Error(sceneName + " : ゲームシーンのプレハブが見つかりません");
        return;
    }
    now.Destroy();
    now = world().Instantiate(*prefab, stage);
    now.SetLocalPosition({0, 0});
    now.SetLocalScale({1, 1});
    Global* global = Global::instance;
    if (!global) return;
    // The ending is shown but never becomes the room a later run continues in.
    if (sceneName != "ending") global->presentScene = sceneName;
    global->OnSave();
}

engine::ClassInfo Move::Describe() {
    return engine::ClassBuilder<Move>("Move").Op("OnMove", &Move::OnMove).Build();
}

} // namespace game
