#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/html5_webgl.h>

#include "app/GameApp.h"
#include "app/web/WebDevice.h"
#include "app/web/WebLog.h"
#include "app/web/WebPrefs.h"
#include "app/web/WebSynth.h"
#include "engine/openal/OpenALAudio.h"
#include "engine/render/HouseAdOverlay.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/HouseAds.h"
#include "game/screens/HintCard.h"

namespace app {

/// The web shell: owns the services, the game and the WebGL canvas, and turns the browser's
/// events into the game's: timers into ticks at the game's frame rate (animation frames only
/// while something on screen moves), taps and clicks into canvas taps, a hidden page into a
/// pause, leaving the page into a quit.
class WebShell {
  public:
    /// The packaged assets sit at this path of the preloaded file system.
    static constexpr const char* kAssetRoot = "/assets";
    static constexpr const char* kCanvas = "#canvas";

    WebShell();
    ~WebShell();
    WebShell(const WebShell&) = delete;
    WebShell& operator=(const WebShell&) = delete;

    // Start-up, in three steps the page runs as separate tasks so that none holds it for long;
    // each false (with the reason on the error log and on the page) when the game cannot run.
    /// Creates the WebGL context.
    bool CreateContext();
    /// Creates the renderer and listens to the browser's events.
    bool Prepare();
    /// Starts the game at its first scene and draws it.
    bool Start();
    /// One animation frame of the browser.
    void Frame();
    /// The timer for the game's next tick (or a sound slice) came due.
    void Wake();

    // Browser events.
    void Resize();
    /// A finger down at a point of the canvas element, in CSS pixels: its press is drawn now.
    void Press(double cssX, double cssY);
    /// A finger held down moved to a point of the canvas element, in CSS pixels.
    void Drag(double cssX, double cssY);
    /// For the browser tests: while held, the game's clock stands still (its motion, timers and
    /// the hint card wait) except for what Advance moves it by.
    void Hold(bool on);
    void Advance(double seconds);
    /// A tap or click at a point of the canvas element, in CSS pixels.
    void Tap(double cssX, double cssY);
    void Key(const char* code, bool down);
    void VisibilityChanged(bool hidden);
    void Leaving();
    void Returned();
    void ContextLost();
    void ContextRestored();

    // Read-only views for the page's test hook.
    GameApp& game() { return *app_; }
    const WebSynth& synth() const { return synth_; }
    /// The renderer, null while the drawing context is lost.
    engine::Renderer* renderer() { return renderer_.get(); }
    /// Where a canvas point falls on the canvas element, in CSS pixels.
    engine::Vec2 CanvasToCss(engine::Vec2 point) const;
    /// How many frames were drawn (a frame the same as the one on screen is not).
    uint64_t DrawnFrames() const { return drawnFrames_; }
    /// True when the frame on screen is the game's present one and nothing in it moves.
    bool Still() const;
    /// True when a tap now would be taken: the game runs, the frame on screen is its present
    /// one (not the last, held while the next one's pictures are made) and no tap waits for its
    /// press to be seen. A tap at any other moment is dropped.
    bool TakesTaps() const;
    /// What the frame of the present moment draws, the card over the game included.
    engine::DrawList PresentList() const;

  private:
    bool CreateRenderer();
    /// Draws the World as it stands `sinceTick` seconds after its last frame.
    void Draw(double sinceTick);
    /// Asks for the pictures of the rooms next door (all but those of `present`) and lets go
    /// of those of rooms no longer next door.
    void PrepareAhead(const engine::SpriteUses& present);
    /// The pictures of the rooms of `rooms`, placed at `scale`, at the canvas's present size.
    engine::SpriteUses
    SpritesOfRooms(const std::vector<std::shared_ptr<const engine::Prefab>>& rooms,
                   engine::Vec2 scale) const;
    /// One frame of the game, of the time since the last.
    void TickNow();
    /// Ticks the game when a tick is due, draws what changed, renders sound with time to spare.
    void Pump();
    /// Asks the browser for what comes next: an animation frame while the picture changes from
    /// one to the next, else a timer for the next tick. Nothing is asked twice.
    void Schedule();
    double TickStep() const;
    /// How far the game's motion is drawn past its last tick: the time since, up to one step.
    double SinceTick() const;
    /// The browser answered a picture request.
    void PictureDelivered();
    /// The canvas point under a point of the canvas element; false off the game's picture, or
    /// while the frame on screen is held for its pictures unless `pressed` (the finger went down
    /// on the frame before).
    bool CanvasPoint(double cssX, double cssY, engine::Vec2& point, bool pressed = false) const;
    void UnlockAudio();

    WebLog log_;
    WebPrefs prefs_{log_};
    WebDevice device_;
    engine::OpenALAudio audio_{kAssetRoot, &log_};
    WebSynth synth_{&log_};
    engine::HouseAds ads_; // no ad network: the page's adBreak, or the game's own card
    engine::HouseAdOverlay overlay_{ads_, game::HintCardTexts(device_.SystemLanguageIsJapanese())};
    engine::Services services_;
    std::unique_ptr<GameApp> app_; // made in Prepare
    std::unique_ptr<engine::Renderer> renderer_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;

    int surfaceWidth_ = 0; // the canvas's drawing buffer, in device pixels
    int surfaceHeight_ = 0;
    double cssWidth_ = 0; // the canvas element, in CSS pixels
    double cssHeight_ = 0;
    engine::Viewport viewport_;
    double lastTick_ = 0;
    bool redraw_ = true;
    bool held_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool left_ = false;
    bool audioUnlocked_ = false;
    std::string shownScene_;
    std::string shownPlace_;   // the place of the last frame drawn
    std::string aheadPlace_;   // the place whose neighbours' pictures were last asked for
    engine::SpriteUses ahead_; // the pictures of the rooms next door, kept ready
    bool waiting_ = false;     // a frame is held until its pictures are rasterised
    bool cleared_ = true;      // the canvas lost its picture: the next frame is drawn anyway
    uint64_t shownHash_ = 0;   // of the frame on screen
    uint64_t drawnFrames_ = 0;
    uint64_t animationFrames_ = 0;
    uint64_t pressShownFrame_ = 0;           // the animation frame a finger's press was drawn in
    std::optional<engine::Vec2> pendingTap_; // a tap waiting for its press to be on screen
    bool drawnMoving_ = false;               // the last frame drawn caught something in motion
    bool frameAsked_ = false;                // an animation frame is asked for
    bool pressTaken_ = false;                // a finger's press was taken; its tap is to come
    double tickAt_ = -1; // when the timer asked for comes due (seconds), -1 without one
    long tickTimer_ = 0;
};

} // namespace app
