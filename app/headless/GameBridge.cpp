#include "app/headless/GameBridge.h"

#include <cctype>

namespace app {

namespace {

// Clips are authored as "sound/seN" and "sound/bgmN": the trailing number is the list index.
int TrailingIndex(const std::string& path, const std::string& stem) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.rfind(stem, 0) != 0 || name.size() == stem.size()) return -1;
    int n = 0;
    for (size_t i = stem.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

} // namespace

nlohmann::json GameState(engine::World& world) {
    nlohmann::json s;
    s["scene"] = world.ActiveSceneName();
    s["room"] = nullptr;
    s["selected"] = -1;
    return s;
}

engine::ObjectRef SlotShowing(engine::World&, int) { return {}; }

int EffectIndex(const std::string& clipPath) { return TrailingIndex(clipPath, "se"); }

int MusicIndex(const std::string& clipPath) { return TrailingIndex(clipPath, "bgm"); }

void EnableDebugReset() {}

} // namespace app
