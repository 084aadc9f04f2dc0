// Game figures: one take of an item, with its save to the file store.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "engine/data/SoundScore.h"
#include "engine/data/Synth.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/HeadlessDevice.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/SimulatedAds.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"

namespace {

void BM_ItemOnGetWithFileSave(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "tenrooms-bench-onget";
    std::filesystem::remove_all(dir);
    engine::CapturingLog log;
    engine::HeadlessDevice device("en");
    engine::FilePrefs prefs(dir.string(), log);
    engine::RecordingAudio audio;
    engine::SimulatedAds ads(device);
    engine::Services s{&prefs, &audio, &ads, &device, &log};
    app::GameApp game(s, TENROOMS_BENCH_ASSETS);
    if (!game.Start("GameScene")) {
        state.SkipWithError("GameScene could not be loaded");
        return;
    }
    game.Tick(0.1f);
    auto* item = engine::GetController<game::Item>(game.world().Find("Item"));
    if (!item || !game::Global::instance) {
        state.SkipWithError("no inventory bar");
        return;
    }
    for (auto _ : state) {
        item->OnGet(7);
        state.PauseTiming();
        item->OnUse(7);
        game::Global::instance->status[7] = "";
        game.Tick(0.1f); // closes the item view the take opened
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ItemOnGetWithFileSave)->Unit(benchmark::kMicrosecond);

// Rendering one of the game's clips from its score, as the audio does when the game first names
// it (argument: 0 the tap, 1 the success chime, 2 the music).
void BM_SynthRenderClip(benchmark::State& state) {
    const char* names[] = {"se1", "se0", "bgm0"};
    std::ifstream in(std::string(TENROOMS_BENCH_ASSETS) + "/sound/" + names[state.range(0)] +
                     ".sound");
    std::stringstream text;
    text << in.rdbuf();
    engine::SoundScore score;
    std::string error;
    if (!engine::ParseSoundScore(text.str(), score, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Synth::Render(score));
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_SynthRenderClip)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
