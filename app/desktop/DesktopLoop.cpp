/*
 * Runs the game in an SDL window: Open makes the window, the GL context and the renderer, then Run
 * alternates between ticking the game, drawing, and sleeping until the next frame or input. Handle
 * turns SDL events into taps, drags, keys and pauses between ticks. Window positions go through
 * ToCanvas, which relies on the surface size DrawIfChanged last recorded. Drags, pauses and window
 * changes set dirty_, and the next draw clears it. Open must have succeeded before Run is called.
 */
#include "app/desktop/DesktopLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/GameApp.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/KeyMap.h"
#include "engine/openal/OpenALAudio.h"
#include "engine/render/HouseAdOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/HouseAds.h"
#include "engine/services/Log.h"
#include "game/screens/HintCard.h"

namespace app {

namespace {
constexpr double kMaxFrameSeconds = 0.25;        // a stall does not become one huge step
constexpr double kMotionFrameSeconds = 1.0 / 60; // how often moving pictures are drawn
} // namespace

DesktopLoop::DesktopLoop(GameApp& app, engine::HouseAds& ads, engine::OpenALAudio& audio,
                         std::string assetRoot, engine::Log& log)
    : app_(app), audio_(audio), root_(std::move(assetRoot)), log_(log),
      overlay_(std::make_unique<engine::HouseAdOverlay>(
          ads, game::HintCardTexts(app.services().device &&
                                   app.services().device->SystemLanguageIsJapanese()))) {}

DesktopLoop::~DesktopLoop() {
    // Each stage may be missing if Open failed part way. The renderer is destroyed while its
    // context is current, then the context, then the window.
    if (gl_) {
        SDL_GL_MakeCurrent(window_, gl_);
        renderer_.reset();
        SDL_GL_DeleteContext(gl_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopLoop::Open(std::optional<WindowSize> request, std::string& error) {
    // OpenGL ES through EGL, the same API as phones and WebGL.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Stops SDL from making touch events out of mouse events, which would turn one click into a
    // second tap through SDL_FINGERDOWN.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The first display's area without its panels; the whole display when that is not known.
    SDL_Rect area{0, 0, 600, 1067};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
    ScreenRect at = FitWindow({area.x, area.y, area.w, area.h}, request);
    window_ = SDL_CreateWindow("Ten Rooms", at.x, at.y, at.width, at.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindow.width, kMinWindow.height);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        error = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    // Creating the context also made it current, which the renderer's GL setup needs.
    renderer_ = std::make_unique<engine::Renderer>(root_, &log_);
    if (!renderer_->Init(error)) return false;
    ApplySwapInterval();
    return true;
}

void DesktopLoop::ApplySwapInterval() {
    engine::Device* device = app_.services().device;
    // The driver is only asked for sync on or off; a count above 1 is handled by the frame
    // interval in Run. swapInterval_ starts at -1, so the first call always sets a value.
    int want = device && device->VSyncCount() > 0 ? 1 : 0;
    if (want == swapInterval_) return;
    swapInterval_ = want;
    SDL_GL_SetSwapInterval(want);
}

engine::Vec2 DesktopLoop::ToCanvas(float windowX, float windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // SDL gives pointer positions in window units, while the canvas is fitted in pixels. On a
    // high-density display with a 600-unit window and a 1200-pixel surface, sx is 2 and x = 150
    // becomes pixel 300.
    float sx = ww > 0 ? static_cast<float>(surfaceW_) / ww : 1;
    float sy = wh > 0 ? static_cast<float>(surfaceH_) / wh : 1;
    return engine::SurfaceToCanvas(canvas_, windowX * sx, windowY * sy);
}

void DesktopLoop::Tap(float windowX, float windowY) {
    engine::Vec2 p = ToCanvas(windowX, windowY);
    // The overlay is asked first, so a tap it takes neither reaches the World nor starts a drag.
    // The same goes for taps outside the canvas.
    if (!engine::OnCanvas(p) || overlay_->HandleTap(p)) return;
    engine::World& world = app_.world();
    // The press is shown at once, and a slider under it follows the pointer while it is held.
    world.PressAt(p);
    dragging_ = true;
    world.QueueTap(p);
}

void DesktopLoop::Drag(engine::Vec2 point) {
    app_.world().DragTo(point);
    dirty_ = true;
}

void DesktopLoop::SetPaused(bool paused) {
    // Minimizing can send focus-lost, minimized and hidden in a row; only the first gets past this
    // line, so the game is notified and saves once.
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) restartClock_ = true; // the time spent away is not game time
    audio_.SetPaused(paused);
    app_.Pause(paused);
    dirty_ = true;
}

void DesktopLoop::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        running_ = false;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false);
            break;
        default:
            dirty_ = true;
            break; // resized, exposed, moved: draw again
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports a touch as a mouse click with this id. Skipping it leaves the touch to
        // SDL_FINGERDOWN alone.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Tap(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) dragging_ = false;
        break;
    case SDL_MOUSEMOTION:
        if (dragging_ && e.motion.which != SDL_TOUCH_MOUSEID)
            Drag(ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN: {
        // Finger positions are fractions of the window: 0.5 across a 600-unit window becomes 300,
        // the same unit as mouse events.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        Tap(e.tfinger.x * ww, e.tfinger.y * wh);
        break;
    }
    case SDL_FINGERUP:
        dragging_ = false;
        break;
    case SDL_FINGERMOTION:
        if (dragging_) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            Drag(ToCanvas(e.tfinger.x * ww, e.tfinger.y * wh));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        engine::Key key;
        // Auto-repeats are dropped, so a held key gives one press and one release. key is read
        // only after KeyFromSdl has filled it.
        if (e.key.repeat == 0 && KeyFromSdl(e.key.keysym.sym, key))
            app_.world().QueueKey(key, e.type == SDL_KEYDOWN);
        break;
    }
    default:
        break;
    }
}

void DesktopLoop::DrawIfChanged(double sinceTick) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The canvas fit is renewed before anything is drawn, and the size change forces a redraw even
    // if the draw list is the same.
    if (w != surfaceW_ || h != surfaceH_) {
        surfaceW_ = w;
        surfaceH_ = h;
        canvas_ = engine::FitCanvas(w, h);
        dirty_ = true;
    }
    if (std::string place = app_.Place(); place != place_) {
        place_ = place; // a new room: the pictures only the last one used go
        renderer_->textures().ReleaseExcept(engine::SpritesOf(app_.world(), 1));
    }
    const engine::World& world = app_.world();
    engine::DrawList list = engine::BuildDrawList(world, world.Time() + sinceTick);
    overlay_->Append(list);
    // Taken after the overlay is appended, so a change in the hint card counts as a change of
    // picture. When nothing changed, the swap is skipped too and the window keeps its last frame.
    uint64_t hash = engine::HashDrawList(list);
    if (!dirty_ && hash == lastHash_) return;
    lastHash_ = hash;
    dirty_ = false;
    renderer_->Draw(list, surfaceW_, surfaceH_, canvas_);
    SDL_GL_SwapWindow(window_);
}

int DesktopLoop::Run() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double lastTick = now();
    double nextTick = lastTick;
    // Drawing before the first event also records the surface size and canvas fit that ToCanvas
    // needs.
    DrawIfChanged();
    while (running_) {
        engine::Device* device = app_.services().device;
        // Frame rate, sync and refresh are read again on each pass, so a change takes effect
        // without a restart. 60 Hz stands in when SDL cannot tell the display mode.
        SDL_DisplayMode mode{};
        int refresh = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 60;
        double interval =
            device ? FrameInterval(device->TargetFrameRate(), device->VSyncCount(), refresh)
                   : FrameInterval(60, 1, refresh);
        double t = now();
        if (restartClock_) {
            // After 40 seconds away the next tick gets 0 seconds; without this it would get the
            // full 0.25 cap.
            lastTick = nextTick = t;
            restartClock_ = false;
        }
        if (!paused_ && t >= nextTick) {
            app_.Tick(static_cast<float>(std::min(t - lastTick, kMaxFrameSeconds)));
            lastTick = t;
            // Stepping from the due time rather than from t keeps small delays from adding up.
            // With an interval of 0.1 and a tick due at 1.0 but run at 1.03, the next is due at
            // 1.1. Run at 1.25 instead, 1.1 is already past, so the next is due at 1.35.
            nextTick += interval;
            if (nextTick < t) nextTick = t + interval; // fell behind: do not race to catch up
            ApplySwapInterval();
            DrawIfChanged();
        } else if (paused_ && dirty_) {
            // No tick runs while paused, but a resized or uncovered window is still repainted.
            DrawIfChanged();
        } else if (!paused_ && app_.world().motion().Moving(app_.world().Time() + t - lastTick)) {
            // The game runs at a few frames a second; its motion is drawn smoothly in between.
            DrawIfChanged(std::min(t - lastTick, interval));
        }
        // Sleep until the next frame is due (or the next picture of a motion), waking at once
        // for input.
        double wake = nextTick;
        if (app_.world().motion().Moving(app_.world().Time() + now() - lastTick))
            wake = std::min(wake, now() + kMotionFrameSeconds);
        // Adding 0.5 rounds to the nearest millisecond, so 16.67 becomes 17. The floor at 0
        // matters because SDL takes -1 as a wait without limit. Paused, the loop wakes twice a
        // second or on an event.
        int waitMs = paused_ ? 500 : static_cast<int>(std::max(0.0, (wake - now()) * 1000) + 0.5);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, waitMs)) {
            Handle(e);
            // Empties the queue, so all input waiting now is handled before the next tick.
            while (SDL_PollEvent(&e))
                Handle(e);
        }
    }
    app_.Quit();
    return 0;
}

} // namespace app
