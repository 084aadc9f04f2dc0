#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/GameApp.h"

#include "engine/services/RecordingAudio.h"
#include "engine/services/SimulatedAds.h"

namespace engine {
class CapturingLog;
class RecordingAudio;
class SimulatedAds;
class HeadlessDevice;
class Prefs;
struct PrefsDisk;
} // namespace engine

namespace app {

/// Renders the current frame of a World to a PNG; set by builds that have a renderer.
using ScreenshotFn = std::function<bool(engine::World&, const std::string& assetRoot,
                                        const std::string& file, std::string& error)>;

/// Plays the real game from a script of commands, one a line, with a simulated clock.
class Driver {
  public:
    Driver(const AppOptions& options, std::ostream& out);
    ~Driver();

    /// Runs every line; on the first failing one prints "line N: ..." to `err` and returns 1.
    int Run(std::istream& script, std::ostream& err);
    /// Runs one command; false with a reason when it fails.
    bool Execute(const std::string& line, std::string& error);

    void SetScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }
    GameApp& game() { return *app_; }
    /// What the memory store has flushed so far: the saved record.
    const engine::PrefsDisk& disk() const { return *memoryDisk_; }

    struct Line; // one script line, as a command's handler reads it

    /// One script command: the dispatch, its messages and the listing all come from these.
    struct Command {
        const char* name;
        const char* args; // as the usage shows them: "N", "Class.Handler [ARG]"
        /// Words that must follow the name before the handler runs ("NAME needs N
        /// argument(s)"); commands that read their arguments themselves answer a missing or
        /// unreadable one with their usage.
        size_t needs;
        const char* about;
        bool (*run)(Driver&, const Line&, std::string& error);

        std::string Usage() const;
    };

    /// Every command, in the order the listing shows them.
    static std::span<const Command> Commands();
    /// One line per command: its usage and what it does (`tenrooms --headless --commands`).
    static std::string CommandListing();

  private:
    /// Puts the save record of a file (JSON, as the save store holds it) into the store in
    /// place of what it holds; false with a reason when the file holds no record.
    bool SeedSave(const std::string& file, std::string& error);
    void StartApp();
    void StopApp();
    float FrameSeconds() const;
    void Frames(int n);
    bool Tap(engine::Vec2 point, std::string& error);
    bool Press(const std::string& target, const std::string& arg, std::string& error);
    bool Call(const std::string& target, const std::string& arg, std::string& error);
    bool Expect(const std::string& key, const std::string& value, std::string& error);
    nlohmann::json Events();
    nlohmann::json Solutions();
    nlohmann::json State();

    AppOptions options_;
    std::ostream& out_;
    std::string assetRoot_;
    std::shared_ptr<engine::PrefsDisk> memoryDisk_;
    std::unique_ptr<engine::CapturingLog> log_;
    std::unique_ptr<engine::HeadlessDevice> device_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::RecordingAudio> audio_;
    std::unique_ptr<engine::SimulatedAds> ads_;
    std::unique_ptr<GameApp> app_;
    std::vector<std::string> scenesLoaded_;
    std::vector<engine::AudioEvent> pendingAudio_;
    std::vector<engine::AdRecord> pendingAds_;
    ScreenshotFn screenshot_;
    int pinnedFps_ = 0; // `fps N` fixes the frame rate whatever the game asks for
    bool reachable_ = true;
    bool motion_ = true; // the drawing's motion, kept across restarts
    bool quit_ = false;
    std::string startError_; // why --from-save could not start the game on its record
};

} // namespace app
