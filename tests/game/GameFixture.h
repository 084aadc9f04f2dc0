// The real game over the packaged assets, with headless services that a test can look into:
// a store that records the keys it is given and counts flushes, recording audio, a captured log.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/scene/World.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/HeadlessDevice.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/SimulatedAds.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestPaths.h"

namespace testgame {

/// A store that remembers every key written, in order, counts flushes and can fail them.
class CountingPrefs : public engine::MemoryPrefs {
  public:
    using MemoryPrefs::MemoryPrefs;
    void SetInt(const std::string& key, int value) override {
        written.push_back(key);
        MemoryPrefs::SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        written.push_back(key);
        MemoryPrefs::SetString(key, value);
    }
    void Flush() override {
        ++flushes;
        failed = failFlushes > 0;
        if (failed)
            --failFlushes;
        else
            MemoryPrefs::Flush();
    }
    bool FlushFailed() const override { return failed; }
    std::vector<std::string> written;
    int flushes = 0;
    int failFlushes = 0; // the next flushes that fail, as on a full disk
    bool failed = false;
};

/// The progress flags in save order.
inline const std::vector<std::string> kFlagNames = {
    "room1box_ok",    "cakebutton_ok", "room4lamp_on", "clock_ok",        "room4cover_ok",
    "room4button_ok", "shelf2_open",   "unbutton_ok",  "room6_open",      "room5_numok",
    "veranda_ok",     "veranda_open",  "stonewall_ok", "push_wallbutton", "push_lever",
    "room7_ok",       "open_locker",   "open_item10",  "open_ceiling",    "verandaclosedoor_ok",
    "open_picture",   "open_memo",     "room9num_ok"};

/// The keys a save of the whole record writes, in order.
inline std::vector<std::string> GlobalSaveKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i)
        keys.push_back("status" + std::to_string(i));
    for (int i = 0; i < 10; ++i)
        keys.push_back("positions" + std::to_string(i));
    keys.insert(keys.end(), {"presentScene", "se", "bgm"});
    keys.insert(keys.end(), kFlagNames.begin(), kFlagNames.end());
    keys.insert(keys.end(), {"play_seconds", "hints_watched"}); // the ending's summary
    return keys;
}

/// The packaged assets copied once into a temporary folder, plus empty room templates only tests
/// use: "GameScenes/plain", "plain2", "ending" and "offset" (authored off centre and scaled).
inline const std::string& TestAssets() {
    namespace fs = std::filesystem;
    // One fresh folder per test process (ctest runs them side by side), removed when it ends.
    static tests::ScratchDir folder;
    static const std::string root = [] {
        const fs::path dir = folder / "assets";
        fs::copy(tests::AssetDir(), dir, fs::copy_options::recursive);
        auto room = [&](const std::string& name, const std::string& extra) {
            std::ofstream(dir / "GameScenes" / (name + ".json"))
                << R"({"objects": [{"name": ")" << name << R"(", "size": [1080, 1190])" << extra
                << "}]}";
        };
        room("plain", "");
        room("plain2", "");
        room("ending", "");
        room("offset", R"(, "pos": [100, 50], "scale": 2)");
        return dir.string();
    }();
    return root;
}

/// One run of the app; Restart ends it and starts a new one on the same save.
struct GameTest : ::testing::Test {
    std::shared_ptr<engine::PrefsDisk> disk = std::make_shared<engine::PrefsDisk>();
    engine::CapturingLog log;
    engine::HeadlessDevice device{"en"};
    std::unique_ptr<CountingPrefs> prefs;
    std::unique_ptr<engine::RecordingAudio> audio;
    std::unique_ptr<engine::SimulatedAds> ads;
    std::unique_ptr<app::GameApp> app;

    void TearDown() override { Stop(); }

    void Stop() {
        app.reset();
        ads.reset();
        audio.reset();
        prefs.reset();
    }

    void Start(const std::string& scene) {
        Stop();
        prefs = std::make_unique<CountingPrefs>(disk);
        audio = std::make_unique<engine::RecordingAudio>();
        ads = std::make_unique<engine::SimulatedAds>(device);
        engine::Services s;
        s.prefs = prefs.get();
        s.audio = audio.get();
        s.ads = ads.get();
        s.device = &device;
        s.log = &log;
        app = std::make_unique<app::GameApp>(s, TestAssets());
        ASSERT_TRUE(app->Start(scene)) << scene;
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Tick(0.1f);
    }

    engine::World& world() { return app->world(); }
    game::Global& global() { return *game::Global::instance; }
    game::Item& item() { return *engine::GetController<game::Item>(world().Find("Item")); }

    /// Forgets what the store was given and what was played and logged so far.
    void ClearRecords() {
        prefs->written.clear();
        prefs->flushes = 0;
        audio->TakeEvents();
        log.TakeInfo();
        log.TakeErrors();
    }

    /// The effect clips played since the last call, e.g. {"sound/se0"}.
    std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& e : audio->TakeEvents())
            if (e.kind == engine::AudioEvent::Kind::Effect) out.push_back(e.clip);
        return out;
    }

    /// Live (not destroyed) objects with that name.
    int CountLive(const std::string& name) {
        int n = 0;
        world().Walk([&](engine::SceneObject& o) { n += o.name == name && !o.destroyed; });
        return n;
    }
};

} // namespace testgame
