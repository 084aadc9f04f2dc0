#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/WindowFit.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class HouseAdOverlay;
class HouseAds;
class Log;
class OpenALAudio;
class Renderer;
} // namespace engine

namespace app {

class GameApp;

/// The desktop shell's window and main loop: an SDL2 window with an OpenGL ES 2 context showing
/// the letterboxed canvas, input to the World, app lifecycle to GameApp, frames paced by the
/// device's settings and drawn only when the picture changed.
class DesktopLoop {
  public:
    DesktopLoop(GameApp& app, engine::HouseAds& ads, engine::OpenALAudio& audio,
                std::string assetRoot, engine::Log& log);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    /// Opens the window, fitted to the display it opens on (`request`: a size asked for); false
    /// with a reason when there is no display or no GL ES context.
    bool Open(std::optional<WindowSize> request, std::string& error);
    /// Runs until the window is closed; returns the exit code.
    int Run();

  private:
    void Handle(const SDL_Event& e);
    void Tap(float surfaceX, float surfaceY);
    /// The pointer held since a press moved to a canvas point: a slider pressed follows it.
    void Drag(engine::Vec2 point);
    void SetPaused(bool paused);
    void ApplySwapInterval();
    /// Draws the World as it stands `sinceTick` seconds after its last frame, when the picture
    /// changed.
    void DrawIfChanged(double sinceTick = 0);
    engine::Vec2 ToCanvas(float windowX, float windowY) const;

    GameApp& app_;
    engine::OpenALAudio& audio_;
    std::string root_;
    engine::Log& log_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr; // SDL_GLContext
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::HouseAdOverlay> overlay_; // the hint card
    engine::Viewport canvas_;
    int surfaceW_ = 0, surfaceH_ = 0;
    uint64_t lastHash_ = 0;
    std::string place_; // where the player was at the last frame
    bool dirty_ = true;
    bool paused_ = false;
    bool restartClock_ = false; // set on resume: the next tick starts the clock afresh
    bool running_ = true;
    int swapInterval_ = -1;
    // A button or finger held since a press: its moves go to World::DragTo.
    bool dragging_ = false;
};

} // namespace app
