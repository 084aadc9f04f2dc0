// Desktop memory: the resident size of the real window after touring every room once and twice,
// and the game's own share of it (minus a bare GLES2 window of the same size, measured first in
// the same process). Rooms are entered by their move handler, as the arrows do, each drawn a few
// frames; pictures are released on each room change as the desktop window does it.
//   usage: tenrooms_memory_bench   (needs a display; bench/memory.sh runs it under Xvfb)
#include <SDL2/SDL.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/HeadlessDevice.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/SimulatedAds.h"

namespace {

constexpr int kWidth = 540, kHeight = 960; // the desktop window's size

// Reads the status file word by word: a line whose first word is not the key is skipped to its
// end. The kernel gives the figure in kB, so "VmRSS: 51200 kB" returns 50. Returns 0 when the file
// can't be read or has no such line.
double RssMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool Open() {
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        // The context's profile and version must be set before the window is created, since SDL
        // picks the window's pixel format from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("memory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                  kHeight, SDL_WINDOW_OPENGL);
        // On failure the fields already filled stay set, and the destructor releases just those.
        gl = window ? SDL_GL_CreateContext(window) : nullptr;
        return gl != nullptr;
    }
    void Present() {
        // Events are taken off the queue and dropped, so a request to close the window doesn't end
        // the run.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_GL_SwapWindow(window);
    }
    ~Window() {
        // The context goes before its window, and both before SDL shuts down.
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Every room template, in name order.
std::vector<std::string> Rooms() {
    std::vector<std::string> rooms;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(TENROOMS_BENCH_ASSETS) + "/GameScenes"))
        if (e.path().extension() == ".json") rooms.push_back(e.path().stem().string());
    // Directory iteration has no guaranteed order; sorting makes the tours visit the rooms in the
    // same order on each run.
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

// Returns the first match in walk order, or null; the walk itself runs on to the end. Objects
// marked destroyed are passed over. The pointer is borrowed from the object that owns the
// controller, so it must not be kept beyond that object's life.
engine::Controller* FindController(engine::World& world, const std::string& cls) {
    engine::Controller* found = nullptr;
    world.Walk([&](engine::SceneObject& o) {
        for (auto& c : o.controllers)
            if (!found && !o.destroyed && c->classInfo && c->classInfo->name == cls)
                found = c.get();
    });
    return found;
}

} // namespace

int main() {
    // Declared first and so destroyed last: the renderer below goes while the GL context still
    // exists.
    Window w;
    if (!w.Open()) {
        std::fprintf(stderr, "memory bench: no GLES2 window: %s\n", SDL_GetError());
        return 1;
    }
    // A few frames are cleared and shown first, so that what the driver allocates for them counts
    // towards the bare window and not the game.
    for (int i = 0; i < 3; ++i) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        w.Present();
    }
    // Must be read before the game and renderer are built, as every share printed below is the
    // resident size minus this.
    double bare = RssMiB();

    engine::CapturingLog log;
    engine::HeadlessDevice device{"en"};
    engine::MemoryPrefs prefs;
    engine::RecordingAudio audio;
    engine::SimulatedAds ads{device};
    app::GameApp game({&prefs, &audio, &ads, &device, &log}, TENROOMS_BENCH_ASSETS);
    engine::Renderer renderer(TENROOMS_BENCH_ASSETS, &log);
    std::string error;
    if (!renderer.Init(error) || !game.Start("GameScene")) {
        std::fprintf(stderr, "memory bench: the game does not start: %s\n", error.c_str());
        return 1;
    }
    engine::Viewport canvas = engine::FitCanvas(kWidth, kHeight);
    std::string place;
    // Runs n frames of 0.1 s game time, each a tick, a draw and a swap. `place` lives outside the
    // lambda, so a room change is noticed across calls, and pictures are released once per change
    // instead of on each frame. The check follows the tick so that it sees the place the tick left
    // the game in, and the release comes before that place is first drawn.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.Tick(0.1f);
            if (game.Place() != place) {
                place = game.Place();
                renderer.textures().ReleaseExcept(engine::SpritesOf(game.world(), 1));
            }
            renderer.Draw(engine::BuildDrawList(game.world()), kWidth, kHeight, canvas);
            w.Present();
        }
    };
    frames(5);
    std::printf("bare GLES2 window %dx%d: %.1f MiB resident\n", kWidth, kHeight, bare);
    std::printf("game scene, first room: %.1f MiB (the game's share %.1f MiB)\n", RssMiB(),
                RssMiB() - bare);
    std::vector<std::string> rooms = Rooms();
    // The second tour enters the same rooms again, so a rise from the first figure to the second
    // is memory that grew on repeated visits.
    for (int tour = 1; tour <= 2; ++tour) {
        for (const std::string& room : rooms) {
            if (room == "ending") continue; // leaves the game scene
            // Looked up afresh for each room, since the pointer is only borrowed from the scene.
            engine::Controller* move = FindController(game.world(), "Move");
            if (!move) {
                std::fprintf(stderr, "memory bench: no Move controller in the game scene\n");
                return 1;
            }
            game.world().CallOp(*move, "OnMove", engine::Arg(room));
            frames(3);
        }
        // Read once, so the total and the share on the printed line come from the same moment.
        double rss = RssMiB();
        std::printf("after tour %d of %zu rooms: %.1f MiB (the game's share %.1f MiB), "
                    "%zu textures held\n",
                    tour, rooms.size() - 1, rss, rss - bare, renderer.CachedTextures());
    }
    return 0;
}
