#include "app/web/WebShell.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include "app/web/AdBreak.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

// clang-format off
// Browsers start WebAudio suspended until the page is touched; this runs inside a tap's event
// handler, where making and resuming a context is allowed. Sound asked for before then waits
// (see openal_webaudio.js) and starts with it. Answers 1 once every context runs, so later taps
// need not ask again.
EM_JS(int, tenrooms_resume_audio, (), {
    try {
        if (typeof AL === "undefined" || !AL.contexts) return 1;
        var running = 1;
        for (var id in AL.contexts) {
            var ctx = AL.contexts[id];
            if (ctx && !AL.open(ctx)) continue;
            if (ctx && ctx.audioCtx && ctx.audioCtx.state !== "running") {
                running = 0;
                var p = ctx.audioCtx.resume();
                if (p && p.catch) p.catch(function() {});
            }
        }
        return running;
    } catch (e) {
        return 1;
    }
});

// The page's loading card fades out once the first frame is on screen (the splash's logo fades
// in under it); a scene's first frame is marked for anyone measuring start-up.
EM_JS(void, tenrooms_scene_shown, (const char* name), {
    try {
        var scene = UTF8ToString(name);
        if (!Module.tenroomsShown) Module.tenroomsShown = {};
        if (!(scene in Module.tenroomsShown)) {
            Module.tenroomsShown[scene] = performance.now();
            performance.mark("tenrooms:" + scene);
        }
        var card = document.getElementById("loading");
        if (card && !card.classList.contains("gone")) {
            card.classList.add("gone");
            setTimeout(function() { card.remove(); }, 900);
        }
    } catch (e) {}
});

// Each new place (scene and room) is marked when its first complete frame is drawn.
EM_JS(void, tenrooms_place_drawn, (const char* name), {
    try {
        var place = UTF8ToString(name);
        Module.tenroomsPlace = {place: place, at: performance.now()};
        performance.mark("tenrooms:" + place);
    } catch (e) {}
});

// Shows on the loading card why the game cannot run, in the page's words for `key` (webgl,
// draw, start: see index.html).
EM_JS(void, tenrooms_show_failure, (const char* key), {
    try {
        var k = UTF8ToString(key);
        var card = document.getElementById("loading");
        var text = document.getElementById("loading-text");
        if (!card || !text) return;
        card.classList.add("failed");
        text.textContent = (window.tenroomsWords && tenroomsWords[k]) || k;
    } catch (e) {}
});

// A player who asked the system for less motion gets every change drawn at once.
EM_JS(int, tenrooms_reduced_motion, (), {
    try {
        return window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// pagehide has no html5.h binding; it is the one leaving event mobile browsers reliably send.
EM_JS(void, tenrooms_watch_pagehide, (void* shell), {
    try {
        window.addEventListener("pagehide", function() { _tenrooms_page_hide(shell); });
        window.addEventListener("pageshow", function(e) {
            if (e.persisted) _tenrooms_page_show(shell);
        });
    } catch (e) {}
});
// clang-format on

namespace {

app::WebShell& ShellOf(void* userData) {
    return *static_cast<app::WebShell*>(userData);
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* shell) {
    ShellOf(shell).Resize();
    return EM_FALSE;
}

// A finger lifted from the canvas is a tap where it was lifted. The default action is
// prevented, so no mouse click follows it and the page neither scrolls nor zooms.
EM_BOOL OnTouchEnd(int, const EmscriptenTouchEvent* e, void* shell) {
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged)
            ShellOf(shell).Tap(static_cast<double>(e->touches[i].targetX),
                               static_cast<double>(e->touches[i].targetY));
    return EM_TRUE;
}

// A finger going down shows its press at once, before it lifts.
EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* e, void* shell) {
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged)
            ShellOf(shell).Press(static_cast<double>(e->touches[i].targetX),
                                 static_cast<double>(e->touches[i].targetY));
    return EM_TRUE;
}

EM_BOOL OnTouchOther(int, const EmscriptenTouchEvent*, void*) {
    return EM_TRUE;
}

EM_BOOL OnTouchMove(int, const EmscriptenTouchEvent* e, void* shell) {
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged)
            ShellOf(shell).Drag(static_cast<double>(e->touches[i].targetX),
                                static_cast<double>(e->touches[i].targetY));
    return EM_TRUE;
}

EM_BOOL OnClick(int, const EmscriptenMouseEvent* e, void* shell) {
    ShellOf(shell).Tap(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* shell) {
    ShellOf(shell).Key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_FALSE; // the browser's own shortcuts keep working
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* shell) {
    ShellOf(shell).VisibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void* shell) {
    ShellOf(shell).Leaving();
    return nullptr; // never ask the player to stay
}

EM_BOOL OnContextLost(int, const void*, void* shell) {
    ShellOf(shell).ContextLost();
    return EM_TRUE; // lets the browser restore the context later
}

EM_BOOL OnContextRestored(int, const void*, void* shell) {
    ShellOf(shell).ContextRestored();
    return EM_TRUE;
}

EM_BOOL OnAnimationFrame(double, void* shell) {
    ShellOf(shell).Frame();
    return EM_FALSE; // one frame: the shell asks again when it needs one
}

void OnTickTimer(void* shell) {
    ShellOf(shell).Wake();
}

bool ParseKeyCode(const char* code, engine::Key& out) {
    if (std::strcmp(code, "ShiftLeft") == 0) return out = engine::Key::LeftShift, true;
    if (std::strcmp(code, "ShiftRight") == 0) return out = engine::Key::RightShift, true;
    if (std::strcmp(code, "Escape") == 0) return out = engine::Key::Escape, true;
    if (std::strcmp(code, "Space") == 0) return out = engine::Key::Space, true;
    if (std::strcmp(code, "Enter") == 0) return out = engine::Key::Return, true;
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0) {
        out = static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (code[3] - 'A'));
        return true;
    }
    return false;
}

// The longest step one frame may take: a page that was frozen resumes gently.
constexpr double kMaxStep = 0.25;
// Animation frames come at the display's rate; a tick is due a little before its exact time.
constexpr double kFrameSlack = 0.004;
// Rendering sounds with nothing to draw: well inside one frame.
constexpr double kIdleAudioWork = 0.005;
// WebGL drawing buffers larger than this are refused on many phones.
constexpr int kMaxSurface = 4096;

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void tenrooms_page_hide(void* shell) {
    ShellOf(shell).Leaving();
}
EMSCRIPTEN_KEEPALIVE void tenrooms_page_show(void* shell) {
    ShellOf(shell).Returned();
}
}

namespace app {

WebShell::WebShell() {
    synth_.Attach(audio_);
    engine::Services services;
    services.prefs = &prefs_;
    services.audio = &audio_;
    services.ads = &ads_;
    services.device = &device_;
    services.log = &log_;
    services_ = services;
    InstallAdBreak(ads_);
}

engine::DrawList WebShell::PresentList() const {
    engine::DrawList list = engine::BuildDrawList(app_->world());
    overlay_.Append(list);
    return list;
}

WebShell::~WebShell() {
    app_.reset();
    renderer_.reset();
    if (gl_) emscripten_webgl_destroy_context(gl_);
}

bool WebShell::CreateContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.majorVersion = 1;
    attrs.enableExtensionsByDefault = EM_FALSE; // the renderer needs none
    gl_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl_ <= 0) {
        log_.Error("this browser cannot draw the game: WebGL is unavailable");
        tenrooms_show_failure("webgl");
        return false;
    }
    return true;
}

bool WebShell::Prepare() {
    app_ = std::make_unique<GameApp>(services_, kAssetRoot);
    emscripten_webgl_make_context_current(gl_);
    if (!CreateRenderer()) {
        tenrooms_show_failure("draw");
        return false;
    }

    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouchStart);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouchMove);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouchEnd);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouchOther);
    emscripten_set_click_callback(kCanvas, this, EM_FALSE, OnClick);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnBeforeUnload);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, OnContextRestored);
    tenrooms_watch_pagehide(this);
    Resize();
    return true;
}

bool WebShell::Start() {
    app_->world().motion().SetEnabled(!tenrooms_reduced_motion());
    if (!app_->Start()) {
        log_.Error("the game cannot start: its first scene does not load");
        tenrooms_show_failure("start");
        return false;
    }
    started_ = true;
    lastTick_ = emscripten_get_now() / 1000.0;
    EmscriptenVisibilityChangeEvent vis;
    if (emscripten_get_visibility_status(&vis) == EMSCRIPTEN_RESULT_SUCCESS && vis.hidden)
        VisibilityChanged(true);
    Draw(0);
    Schedule();
    return true;
}

bool WebShell::CreateRenderer() {
    renderer_ = std::make_unique<engine::Renderer>(kAssetRoot, &log_);
    std::string error;
    if (renderer_->Init(error)) {
        renderer_->textures().OnDelivered([this] { PictureDelivered(); });
        return true;
    }
    log_.Error("this browser cannot draw the game: " + error);
    renderer_.reset();
    return false;
}

void WebShell::Frame() {
    frameAsked_ = false;
    ++animationFrames_;
    if (paused_) return;
    if (pendingTap_ && animationFrames_ >= pressShownFrame_ + 2) {
        // The press of this tap has been on screen for a frame: the tap may change the scene.
        app_->world().QueueTap(*pendingTap_);
        pendingTap_.reset();
        TickNow();
        Draw(0);
        Schedule();
        return;
    }
    Pump();
}

void WebShell::PictureDelivered() {
    // A frame held for its pictures goes on screen the moment the last one is in, not at the
    // next animation frame.
    if (!waiting_ || paused_ || !started_) return;
    Draw(SinceTick());
    Schedule();
}

double WebShell::SinceTick() const {
    return held_ ? 0 : std::min(emscripten_get_now() / 1000.0 - lastTick_, TickStep());
}

void WebShell::Wake() {
    tickAt_ = -1;
    if (!paused_) Pump();
}

double WebShell::TickStep() const {
    int fps = device_.TargetFrameRate();
    return fps > 0 ? 1.0 / fps : 0;
}

void WebShell::Pump() {
    double now = emscripten_get_now() / 1000.0;
    double step = TickStep();
    double elapsed = now - lastTick_;
    if (elapsed + kFrameSlack >= step && !pendingTap_) {
        TickNow();
        elapsed = 0;
    }
    // The game runs at a few frames a second; its motion is drawn on every animation frame.
    double since = held_ ? 0 : std::min(elapsed, step);
    const engine::World& world = app_->world();
    if (redraw_ || world.motion().Moving(world.Time() + since)) {
        Draw(since);
    } else if (audio_.Rendering()) {
        // Time to spare: render sounds (the music, a clip not yet asked for).
        audio_.Work(kIdleAudioWork);
    }
    Schedule();
}

void WebShell::Schedule() {
    if (paused_ || !started_) return;
    // Animation frames only while the picture changes from one to the next: something moves,
    // a finger's press waits to be seen, a change waits to be drawn or a frame for its
    // pictures. Otherwise the page sleeps until the game's next tick (or the next sound slice),
    // and a tick that changes nothing on screen draws nothing.
    const engine::World& world = app_->world();
    double now = emscripten_get_now() / 1000.0;
    double since = SinceTick();
    if (pendingTap_ || (renderer_ && (waiting_ || cleared_)) ||
        world.motion().Moving(world.Time() + since)) {
        if (!frameAsked_) {
            frameAsked_ = true;
            emscripten_request_animation_frame(OnAnimationFrame, this);
        }
        return;
    }
    if (frameAsked_) return; // the frame asked for schedules what follows it
    double at = audio_.Rendering() ? now : lastTick_ + TickStep() - kFrameSlack;
    if (tickAt_ >= 0 && tickAt_ <= at) return; // a timer already comes in time
    if (tickAt_ >= 0) emscripten_clear_timeout(tickTimer_);
    tickAt_ = at;
    tickTimer_ = emscripten_set_timeout(OnTickTimer, std::max(0.0, (at - now) * 1000), this);
}

void WebShell::TickNow() {
    double now = emscripten_get_now() / 1000.0;
    double elapsed = now - lastTick_;
    lastTick_ = now;
    app_->Tick(held_ ? 0.0f : static_cast<float>(std::clamp(elapsed, 0.0, kMaxStep)));
    redraw_ = true;
}

void WebShell::Draw(double sinceTick) {
    redraw_ = false;
    if (!renderer_) return;
    engine::World& world = app_->world();
    engine::TextureCache& textures = renderer_->textures();
    engine::SpriteUses sprites =
        engine::SpritesOf(world, static_cast<float>(viewport_.width) / engine::kCanvasWidth);
    // The pictures of the last place stay until the new place's neighbours are known (see
    // PrepareAhead): most often it is one of them, the way back.
    std::string place = app_->Place();
    textures.Prepare(sprites);
    engine::DrawList list = engine::BuildDrawList(world, world.Time() + sinceTick);
    overlay_.Append(list);
    // The browser rasterises pictures in the background; until all that this frame shows are
    // ready, the last frame stays on screen, so no picture is ever drawn missing.
    waiting_ = !textures.Complete(list);
    if (waiting_) {
        textures.Hurry(list); // this frame's pictures before those of the rooms next door
        redraw_ = true;
        return;
    }
    // A frame the same as the one on screen is not drawn again: an idle page draws nothing.
    uint64_t hash = engine::HashDrawList(list);
    if (hash == shownHash_ && !cleared_) {
        // The screen already shows this moment: what it shows moves only if the moment does.
        drawnMoving_ = world.motion().Moving(world.Time() + sinceTick);
        return;
    }
    renderer_->Draw(list, surfaceWidth_, surfaceHeight_, viewport_);
    shownHash_ = hash;
    cleared_ = false;
    ++drawnFrames_;
    drawnMoving_ = world.motion().Moving(world.Time() + sinceTick);
    const std::string& scene = world.ActiveSceneName();
    if (scene != shownScene_) {
        shownScene_ = scene;
        tenrooms_scene_shown(scene.c_str());
    }
    if (place != shownPlace_) {
        shownPlace_ = place;
        tenrooms_place_drawn(place.c_str());
    }
    if (place != aheadPlace_) {
        // The place is on screen: the rooms its doorways lead to are rasterised meanwhile, so
        // a tap that goes there finds its pictures ready.
        aheadPlace_ = place;
        PrepareAhead(sprites);
    }
}

engine::SpriteUses
WebShell::SpritesOfRooms(const std::vector<std::shared_ptr<const engine::Prefab>>& rooms,
                         engine::Vec2 scale) const {
    const float pixelsPerUnit = static_cast<float>(viewport_.width) / engine::kCanvasWidth;
    engine::SpriteUses uses;
    for (const auto& prefab : rooms)
        for (const auto& [path, use] : engine::SpritesOfTemplate(*prefab, scale, pixelsPerUnit)) {
            engine::SpriteUse& u = uses[path];
            u.width = std::max(u.width, use.width);
            u.height = std::max(u.height, use.height);
            u.shown = u.shown || use.shown;
        }
    return uses;
}

void WebShell::PrepareAhead(const engine::SpriteUses& present) {
    engine::Vec2 scale;
    const auto rooms = app_->NextRooms(scale);
    ahead_ = SpritesOfRooms(rooms, scale);
    for (const auto& [path, use] : present)
        ahead_.erase(path); // asked for at the present size already
    engine::SpriteUses keep = ahead_;
    keep.insert(present.begin(), present.end());
    renderer_->textures().ReleaseExcept(keep);
    renderer_->textures().Prepare(ahead_);
}

bool WebShell::Still() const {
    // Still once a frame is on screen, every picture in it ready, no tap waiting for its press,
    // and nothing moving in it or since.
    if (!renderer_ || waiting_ || redraw_ || pendingTap_ || drawnFrames_ == 0 || drawnMoving_)
        return false;
    const engine::World& world = app_->world();
    double since = emscripten_get_now() / 1000.0 - lastTick_;
    return !world.motion().Moving(world.Time() + since);
}

bool WebShell::TakesTaps() const {
    return started_ && !paused_ && !waiting_ && !pendingTap_ && cssWidth_ > 0 && cssHeight_ > 0;
}

void WebShell::Resize() {
    if (emscripten_get_element_css_size(kCanvas, &cssWidth_, &cssHeight_) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    // The drawing buffer has one pixel per device pixel, so the game stays sharp on high-DPI
    // screens; the canvas is letterboxed inside it.
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0)) ratio = 1;
    int w = static_cast<int>(std::lround(cssWidth_ * ratio));
    int h = static_cast<int>(std::lround(cssHeight_ * ratio));
    double shrink = std::min(1.0, static_cast<double>(kMaxSurface) / std::max({w, h, 1}));
    w = std::max(1, static_cast<int>(w * shrink));
    h = std::max(1, static_cast<int>(h * shrink));
    if (w != surfaceWidth_ || h != surfaceHeight_) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        surfaceWidth_ = w;
        surfaceHeight_ = h;
    }
    viewport_ = engine::FitCanvas(surfaceWidth_, surfaceHeight_);
    redraw_ = true;
    cleared_ = true; // resizing the canvas clears it
    Schedule();
}

engine::Vec2 WebShell::CanvasToCss(engine::Vec2 point) const {
    if (surfaceWidth_ <= 0 || surfaceHeight_ <= 0) return {};
    double sx = viewport_.x + point.x * viewport_.width / engine::kCanvasWidth;
    double sy = viewport_.y + point.y * viewport_.height / engine::kCanvasHeight;
    return {static_cast<float>(sx * cssWidth_ / surfaceWidth_),
            static_cast<float>(sy * cssHeight_ / surfaceHeight_)};
}

bool WebShell::CanvasPoint(double cssX, double cssY, engine::Vec2& point, bool pressed) const {
    // A tap on a frame that is not the game's present one (its pictures are still coming)
    // would land on objects the player cannot see; one whose finger went down on the frame
    // before (the press's own frame may be the one waiting) is the player's as ever.
    if ((waiting_ && !pressed) || cssWidth_ <= 0 || cssHeight_ <= 0) return false;
    float x = static_cast<float>(cssX * surfaceWidth_ / cssWidth_);
    float y = static_cast<float>(cssY * surfaceHeight_ / cssHeight_);
    point = engine::SurfaceToCanvas(viewport_, x, y);
    return engine::OnCanvas(point); // not a tap on the bars
}

void WebShell::Press(double cssX, double cssY) {
    pressTaken_ = false;
    engine::Vec2 point;
    if (paused_ || !started_ || pendingTap_ || !CanvasPoint(cssX, cssY, point) ||
        overlay_.Covers(point)) {
        UnlockAudio();
        return;
    }
    // The game catches up first, so the press starts from the present moment.
    TickNow();
    app_->world().PressAt(point);
    pressTaken_ = true;
    // A finger on a doorway: the pictures of the room behind it not made yet go before any
    // other, in the frames before the tap is answered.
    if (renderer_) {
        engine::Vec2 scale;
        const auto rooms = app_->RoomsBehind(point, scale);
        if (!rooms.empty()) renderer_->textures().Hurry(SpritesOfRooms(rooms, scale));
    }
    Draw(0);
    // After the press is drawn: the first finger makes the sound context, which takes a moment.
    UnlockAudio();
    pressShownFrame_ = animationFrames_;
    Schedule();
}

void WebShell::Drag(double cssX, double cssY) {
    engine::Vec2 point;
    if (paused_ || !CanvasPoint(cssX, cssY, point)) return;
    app_->world().DragTo(point); // a slider under the finger follows it
    redraw_ = true;
    Schedule();
}

void WebShell::Hold(bool on) {
    held_ = on;
    redraw_ = true;
    Schedule();
}

void WebShell::Advance(double seconds) {
    app_->Tick(static_cast<float>(std::clamp(seconds, 0.0, kMaxStep)));
    redraw_ = true;
    Draw(0);
    Schedule();
}

void WebShell::Tap(double cssX, double cssY) {
    UnlockAudio();
    engine::Vec2 point;
    const bool pressed = std::exchange(pressTaken_, false);
    if (paused_ || !started_ || pendingTap_ || !CanvasPoint(cssX, cssY, point, pressed)) return;
    if (overlay_.HandleTap(point)) {
        redraw_ = true;
        Schedule();
        return;
    }
    // The game answers a tap at once rather than at its next frame, unless the press of this
    // finger has not reached the screen yet: then at the next animation frame but one.
    if (animationFrames_ < pressShownFrame_ + 2) {
        pendingTap_ = point;
        Schedule();
        return;
    }
    app_->world().QueueTap(point);
    TickNow();
    Draw(0);
    Schedule();
}

void WebShell::Key(const char* code, bool down) {
    if (down) UnlockAudio();
    engine::Key key;
    if (ParseKeyCode(code, key)) app_->world().QueueKey(key, down);
}

void WebShell::UnlockAudio() {
    if (!audioUnlocked_) audioUnlocked_ = tenrooms_resume_audio() != 0;
}

void WebShell::VisibilityChanged(bool hidden) {
    if (hidden == paused_) return;
    paused_ = hidden;
    audio_.SetPaused(hidden);
    app_->Pause(hidden);
    if (!hidden) {
        lastTick_ = emscripten_get_now() / 1000.0;
        redraw_ = true;
        cleared_ = true;
        Schedule();
    }
}

void WebShell::Leaving() {
    if (left_) return; // beforeunload and pagehide both come
    left_ = true;
    app_->Quit();
}

void WebShell::Returned() {
    left_ = false; // back from the browser's page cache: the game goes on
    redraw_ = true;
    cleared_ = true;
    Schedule();
}

void WebShell::ContextLost() {
    renderer_.reset();
}

void WebShell::ContextRestored() {
    emscripten_webgl_make_context_current(gl_);
    // Errors left from frames drawn into the lost context are not the new renderer's: its
    // set-up would take them for its own and fail, and the game would stay blank.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
    CreateRenderer();
    redraw_ = true;
    cleared_ = true;
    Schedule();
}

} // namespace app
