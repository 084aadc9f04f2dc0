/*
 * Reads the game's shared state and scene objects into plain values for a headless run: a JSON
 * snapshot, an inventory slot, clip numbers. The lookups start afresh on each call and give
 * defaults or an empty answer where the game objects are absent. Only EnableDebugReset writes to
 * the game.
 */
#include "app/headless/GameBridge.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/services/Audio.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"

namespace app {

namespace {

// Clips are authored as "sound/seN" and "sound/bgmN": the trailing number is the list index.
int TrailingIndex(const std::string& path, const std::string& stem) {
    // With stem "se", "sound/se12" is cut to "se12" and read as 12; "se", "se1a" and "bgm3" all
    // give -1.
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.rfind(stem, 0) != 0 || name.size() == stem.size()) return -1;
    int n = 0;
    for (size_t i = stem.size(); i < name.size(); ++i) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// A float as the short decimal it was authored as (0.6, not 0.6000000238418579).
double ShortDecimal(float v) {
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float, but no terminator; the
    // byte held back leaves room for the one strtod needs.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

} // namespace

nlohmann::json GameState(engine::World& world) {
    using nlohmann::json;
    const game::Global* g = game::Global::instance;
    const game::AudioManager* audio = game::AudioManager::instance;
    const game::Item* item = engine::GetController<game::Item>(world.Find("Item"));
    engine::Audio* channel = world.services().audio;
    json s;
    s["scene"] = world.ActiveSceneName();
    s["room"] = g ? json(g->presentScene) : json(nullptr);
    s["status"] = g ? json(g->status) : json(std::vector<std::string>(20, ""));
    s["positions"] = g ? json(g->positions) : json(std::vector<int>(10, -1));
    json flags = json::object();
    // Each entry pairs a name with a pointer to member, so a flag added to Flags() appears here
    // unaided.
    for (const auto& f : game::Global::Flags())
        flags[f.name] = g ? g->*f.member : false;
    s["flags"] = flags;
    s["selected"] = item ? item->selected : -1;
    s["se"] = audio ? audio->se : true;
    s["bgm"] = audio ? audio->bgm : true;
    s["music"] = {{"playing", channel ? channel->IsMusicPlaying() : false},
                  {"volume", ShortDecimal(channel ? channel->MusicVolume() : 0.0f)}};
    s["num_answer"] = g ? json(g->num_answer) : json(std::vector<int>(4, 0));
    s["room9num_answer"] = g ? json(g->room9num_answer) : json(std::vector<int>(6, 0));
    s["load"] = g ? g->load : false;
    s["jpn"] = g ? g->jpn : false;
    return s;
}

engine::ObjectRef SlotShowing(engine::World& world, int item) {
    const game::Global* g = game::Global::instance;
    if (!g) return {};
    for (size_t slot = 0; slot < g->positions.size(); ++slot) {
        if (g->positions[slot] != item) continue;
        engine::ObjectRef r = world.Find("icon" + std::to_string(slot));
        // A matching slot whose icon is absent or tagged otherwise is passed over, and a later
        // slot holding the same item can still answer.
        if (r.Alive() && r.Get()->tag == "icon") return r;
    }
    return {};
}

int EffectIndex(const std::string& clipPath) {
    return TrailingIndex(clipPath, "se");
}

int MusicIndex(const std::string& clipPath) {
    return TrailingIndex(clipPath, "bgm");
}

void EnableDebugReset() {
    game::Global::debugResetEnabled = true;
}

} // namespace app
