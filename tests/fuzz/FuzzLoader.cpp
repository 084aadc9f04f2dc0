// The authored-data loader: any text as a room template is built into a prefab or refused with
// messages, checked against the game's class tables.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/Loader.h"
#include "game/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::Registry registry = [] {
        engine::Registry r;
        game::RegisterGameClasses(r);
        return r;
    }();
    // Half the resource paths exist, so both answers are exercised.
    auto exists = [](const std::string& path) { return path.size() % 2 == 0; };
    std::vector<std::string> messages;
    auto prefab = engine::ParsePrefab(
        "GameScenes/fuzz.json", std::string(reinterpret_cast<const char*>(data), size), registry,
        exists, exists, [](const std::string&) { return 1.5f; }, messages);
    if (!prefab && messages.empty()) std::abort(); // a refusal always says why
    return 0;
}
