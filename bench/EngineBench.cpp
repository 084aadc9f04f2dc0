// Engine figures: a save flush, a template's life, one frame of a busy scene.
#include <filesystem>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/data/Loader.h"
#include "engine/scene/World.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/FilePrefs.h"

namespace {

// A flush of a record the size of the game's save: 20 strings, 36 ints.
void BM_FilePrefsFlush56Keys(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "tenrooms-bench-prefs";
    engine::CapturingLog log;
    engine::FilePrefs prefs(dir.string(), log);
    // The 20 strings and 36 ints have distinct names, so the store holds 56 keys; they are set
    // before the timed loop, which leaves the flush as the only work measured.
    for (int i = 0; i < 20; ++i)
        prefs.SetString("status" + std::to_string(i), "got");
    for (int i = 0; i < 36; ++i)
        prefs.SetInt("key" + std::to_string(i), i);
    for (auto _ : state)
        prefs.Flush();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FilePrefsFlush56Keys)->Unit(benchmark::kMicrosecond);

// A tree of `count` objects: one root with rows of ten children, each with an image and text.
std::shared_ptr<engine::Prefab> MakeTree(const engine::Registry& registry, int count) {
    nlohmann::json rows = nlohmann::json::array();
    // Objects are numbered with the root as 0, row r as 11r + 1 and its cell c as 11r + 2 + c;
    // both loops stop at `count`, so the last row may be short. For 200, row 18 is object 199 and
    // gets no cells: 1 + 19 + 180 = 200. For 500, row 45 gets three cells: 1 + 46 + 453 = 500.
    for (int r = 0; r * 11 + 1 < count; ++r) {
        nlohmann::json cells = nlohmann::json::array();
        for (int c = 0; c < 10 && r * 11 + c + 2 < count; ++c)
            cells.push_back({{"name", "c" + std::to_string(c)},
                             {"pos", {c * 100 - 450, 0}},
                             {"size", {90, 90}},
                             {"image", {{"color", {1, 1, 1, 1}}}},
                             {"text", {{"text", "x"}}}});
        rows.push_back({{"name", "r" + std::to_string(r)},
                        {"pos", {0, r * 100 - 900}},
                        {"size", {1000, 100}},
                        {"children", cells}});
    }
    nlohmann::json doc = {
        {"objects", {{{"name", "root"}, {"pos", {540, 960}}, {"children", rows}}}}};
    std::vector<std::string> messages;
    auto no = [](const std::string&) { return false; };
    return engine::ParsePrefab(
        "bench.json", doc.dump(), registry, no, no, [](const std::string&) { return 0.0f; },
        messages);
}

// Members are initialised in declaration order and each initialiser uses the one before it, so the
// registry must stay above the loader and the loader above the world.
struct Fixture {
    engine::Registry registry;
    engine::DataLoader loader{"/nonexistent", registry, nullptr};
    engine::World world{engine::Services{}, loader};
};

void BM_Template200CreateDestroy(benchmark::State& state) {
    Fixture f;
    auto prefab = MakeTree(f.registry, 200);
    state.counters["objects"] = static_cast<double>(prefab->nodes.size());
    for (auto _ : state) {
        engine::ObjectRef root = f.world.Instantiate(*prefab);
        root.Destroy();
        // The tick is inside the timed loop, so a round costs the creation, the destruction and
        // the frame that follows them.
        f.world.Tick(0.1f);
    }
}
BENCHMARK(BM_Template200CreateDestroy)->Unit(benchmark::kMicrosecond);

void BM_Frame500Objects(benchmark::State& state) {
    Fixture f;
    auto prefab = MakeTree(f.registry, 500);
    state.counters["objects"] = static_cast<double>(prefab->nodes.size());
    f.world.Instantiate(*prefab);
    // The first frame after instantiation runs before timing starts; the timed frames all work on
    // the same living tree.
    f.world.Tick(0.1f);
    for (auto _ : state) {
        // A tap is queued each round, at the root's own position, so every timed frame has one to
        // handle.
        f.world.QueueTap({540, 960});
        f.world.Tick(0.1f);
    }
}
BENCHMARK(BM_Frame500Objects)->Unit(benchmark::kMicrosecond);

} // namespace
