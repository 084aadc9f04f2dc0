#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Command-line options shared by every front end of the one program, `tenrooms`.
struct AppOptions {
    bool headless = false;
    bool checkAssets = false;
    bool hasWindowQuery = false; // --has-window: exit 0 when this build can open a window
    bool fresh = false;          // headless: start from an empty save folder
    bool listCommands = false;   // --commands: print the driver's commands and exit
    std::string screenshot;      // --screenshot FILE: render the first title frame and exit
    std::string dataDir;         // empty: the default per-user folder
    std::string assetDir;        // empty: the packaged assets of this build
    std::string lang;            // "ja", "en" or empty (the environment's locale)
    bool offline = false;
    bool noMotion = false;    // --no-motion: draw every change at once (pixel comparisons)
    std::string script;       // headless: a script file, or "-" for standard input
    std::string firstScene;   // empty: the game's start-up scene
    bool memoryStore = false; // headless: keep the save in memory only
    std::string fromSave;     // headless: start on this save record (JSON, as the save holds it)
};

/// Parses argv; on a bad option writes a usage line to `error` and returns nullopt.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The packaged asset folder to use: the option, else $TENROOMS_ASSETS, else the build's own.
std::string ResolveAssetDir(const AppOptions& options);

} // namespace app
