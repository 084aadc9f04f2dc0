// The desktop front end: real services around the game, and the window's loop.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/GameApp.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DesktopDevice.h"
#include "app/desktop/DesktopLoop.h"
#include "app/desktop/Screenshot.h"
#include "engine/openal/OpenALAudio.h"
#include "engine/services/ConsoleLog.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/HouseAds.h"
#include "engine/services/RecordingAudio.h"

namespace app {

namespace {

const char* const kTitleScene = "TitleScene";
// Counted in game time, not real time: at 60 steps a second it is about 1800 ticks, run as fast as
// the machine allows.
constexpr double kScreenshotGiveUpSeconds = 30;

// --screenshot: plays silently on the game clock up to the first frame of the title (or the
// first frame of --scene), renders it offscreen and exits. Needs no display.
int RunScreenshot(const AppOptions& options, const std::string& assetRoot) {
    engine::ConsoleLog log;
    DesktopDevice device(options.lang, options.offline);
    engine::FilePrefs prefs(options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir,
                            log);
    engine::RecordingAudio audio;
    engine::HouseAds ads; // no ad network: the game's own card before a hint
    engine::Services services{&prefs, &audio, &ads, &device, &log};
    GameApp game(services, assetRoot);
    game.world().motion().SetEnabled(!options.noMotion);
    std::string target = options.firstScene.empty() ? kTitleScene : options.firstScene;
    if (!game.Start(options.firstScene)) {
        std::cerr << "cannot load the first scene\n";
        return 1;
    }
    double clock = 0;
    if (!options.firstScene.empty()) {
        float dt =
            1.0f / static_cast<float>(device.TargetFrameRate() > 0 ? device.TargetFrameRate() : 60);
        game.Tick(dt); // its first frame: Starts and one Update have run
    }
    while (game.world().ActiveSceneName() != target) {
        if (clock > kScreenshotGiveUpSeconds) {
            std::cerr << "scene '" << target << "' did not come up within "
                      << kScreenshotGiveUpSeconds << " s of game time\n";
            return 1;
        }
        float dt =
            1.0f / static_cast<float>(device.TargetFrameRate() > 0 ? device.TargetFrameRate() : 60);
        game.Tick(dt);
        clock += dt;
    }
    std::string error;
    if (!RenderScreenshot(game.world(), assetRoot, options.screenshot, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}

// Looks at the environment alone, and a variable that is set but empty counts as unset. A display
// that is named but cannot be opened is reported later, by DesktopLoop::Open.
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int RunDesktop(const AppOptions& options) {
    std::string assetRoot = ResolveAssetDir(options);
    if (!options.screenshot.empty()) return RunScreenshot(options, assetRoot);
    if (!HasDisplay()) {
        std::cerr << "no display: DISPLAY and WAYLAND_DISPLAY are unset. Run the game on a desktop "
                     "session, or under a virtual one with `xvfb-run -a tenrooms` (packages xvfb, "
                     "xauth), or play headless with `tenrooms --headless`.\n";
        return 2;
    }
    engine::ConsoleLog log;
    DesktopDevice device(options.lang, options.offline);
    engine::FilePrefs prefs(options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir,
                            log);
    engine::OpenALAudio audio(assetRoot, &log);
    engine::HouseAds ads; // no ad network: the game's own card before a hint
    engine::Services services{&prefs, &audio, &ads, &device, &log};
    GameApp game(services, assetRoot);
    game.world().motion().SetEnabled(!options.noMotion);
    DesktopLoop loop(game, ads, audio, assetRoot, log);
    std::string error;
    std::optional<WindowSize> request;
    if (options.windowWidth > 0) request = WindowSize{options.windowWidth, options.windowHeight};
    if (!loop.Open(request, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (!game.Start(options.firstScene)) {
        std::cerr << "cannot load the first scene\n";
        return 1;
    }
    return loop.Run();
}

} // namespace app
