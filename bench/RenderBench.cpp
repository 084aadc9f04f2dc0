// Renderer figures, with the real game and the real renderer in an offscreen GLES2 context.
#include <GLES2/gl2.h>

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameApp.h"
#include "app/desktop/OffscreenContext.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/HeadlessDevice.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/SimulatedAds.h"

namespace {

constexpr int kW = 1080, kH = 1920;

app::OffscreenContext& Context() {
    static app::OffscreenContext* ctx = [] {
        auto* c = new app::OffscreenContext;
        std::string error;
        if (!c->Create(kW, kH, error)) return static_cast<app::OffscreenContext*>(nullptr);
        return c;
    }();
    return *ctx;
}

// Everything a shell owns around the game.
struct Game {
    engine::CapturingLog log;
    engine::HeadlessDevice device{"en"};
    engine::MemoryPrefs prefs;
    engine::RecordingAudio audio;
    engine::SimulatedAds ads{device};
    std::unique_ptr<app::GameApp> app;
    Game() {
        app = std::make_unique<app::GameApp>(engine::Services{&prefs, &audio, &ads, &device, &log},
                                             TENROOMS_BENCH_ASSETS);
    }
    float Frame() const {
        return 1.0f /
               static_cast<float>(device.TargetFrameRate() > 0 ? device.TargetFrameRate() : 60);
    }
    bool RunUntil(const std::string& scene) {
        for (int i = 0; i < 2000 && app->world().ActiveSceneName() != scene; ++i)
            app->Tick(Frame());
        return app->world().ActiveSceneName() == scene;
    }
};

void Draw(engine::Renderer& r, Game& g) {
    engine::DrawList list = engine::BuildDrawList(g.app->world());
    engine::AdOverlay(g.ads).Append(list);
    r.Draw(list, kW, kH, {0, 0, kW, kH});
    glFinish();
}

// From nothing to the title's first frame on screen: load the start-up scenes, play through the
// splash on the game clock (its authored wait is not slept), cold texture and text caches.
void BM_StartToFirstTitleFrame(benchmark::State& state) {
    Context().Bind();
    for (auto _ : state) {
        Game g;
        g.app->Start();
        if (!g.RunUntil("TitleScene")) return state.SkipWithError("the title never came up");
        engine::Renderer r(TENROOMS_BENCH_ASSETS, &g.log);
        std::string error;
        if (!r.Init(error)) return state.SkipWithError(error.c_str());
        Draw(r, g);
    }
}
BENCHMARK(BM_StartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the game scene: the game's tick, the draw list and its hash, a full redraw.
void BM_GameSceneFrame(benchmark::State& state) {
    Context().Bind();
    Game g;
    if (!g.app->Start("GameScene")) return state.SkipWithError("no GameScene");
    engine::Renderer r(TENROOMS_BENCH_ASSETS, &g.log);
    std::string error;
    if (!r.Init(error)) return state.SkipWithError(error.c_str());
    Draw(r, g); // warm caches
    for (auto _ : state) {
        g.app->Tick(g.Frame());
        Draw(r, g);
    }
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

// What an idle frame costs the window: the tick, the draw list and its hash, and no drawing
// because the hash did not change.
void BM_GameSceneIdleFrame(benchmark::State& state) {
    Game g;
    if (!g.app->Start("GameScene")) return state.SkipWithError("no GameScene");
    uint64_t last = 0;
    int64_t redraws = 0;
    for (auto _ : state) {
        g.app->Tick(g.Frame());
        engine::DrawList list = engine::BuildDrawList(g.app->world());
        uint64_t h = engine::HashDrawList(list);
        redraws += h != last;
        last = h;
        benchmark::DoNotOptimize(h);
    }
    state.counters["items"] = static_cast<double>(engine::BuildDrawList(g.app->world()).size());
    state.counters["redraws"] = static_cast<double>(redraws);
}
BENCHMARK(BM_GameSceneIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
