/*
 * Turns the argument list into an AppOptions record in one left-to-right pass, stopping at the
 * first bad option with a message and the usage text in the caller's error string. Fields that are
 * not mentioned keep their defaults, and a repeated option overwrites its earlier value. The asset
 * folder is settled separately after parsing, because it can also come from the environment or the
 * build.
 */
#include "app/AppOptions.h"

#include <cstdlib>

namespace app {

namespace {
const char* const kUsage =
    "usage: tenrooms [--headless [--script FILE|-] [--fresh] [--memory-store] [--commands]\n"
    "                            [--from-save FILE]]\n"
    "                [--check-assets] [--screenshot FILE] [--data-dir DIR] [--assets DIR]\n"
    "                [--lang ja|en] [--offline] [--no-motion] [--scene NAME]";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own ++i
        // steps past it: for "--lang ja", i goes from 0 to 1 here and the loop carries on at 2.
        // The value is not inspected, so an argument that starts with dashes is taken as well.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value\n" + kUsage;
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--check-assets")
            o.checkAssets = true;
        else if (a == "--has-window")
            o.hasWindowQuery = true;
        else if (a == "--fresh")
            o.fresh = true;
        else if (a == "--commands")
            o.headless = o.listCommands = true; // the listing is the headless driver's
        else if (a == "--memory-store")
            o.memoryStore = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--no-motion")
            o.noMotion = true;
        else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--from-save") {
            if (!value(o.fromSave)) return std::nullopt;
            o.headless = true; // a save record to play on is the headless driver's
        } else if (a == "--scene") {
            if (!value(o.firstScene)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
            // An explicit empty value is refused too, so an empty lang after parsing means the
            // option was not given.
            if (o.lang != "ja" && o.lang != "en") {
                error = "--lang must be ja or en\n" + std::string(kUsage);
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'\n" + kUsage;
            return std::nullopt;
        }
    }
    return o;
}

std::string ResolveAssetDir(const AppOptions& options) {
    if (!options.assetDir.empty()) return options.assetDir;
    // A variable that is set but empty counts as unset and falls through to the build's default.
    if (const char* env = std::getenv("TENROOMS_ASSETS"); env && *env) return env;
#ifdef TENROOMS_DEFAULT_ASSETS
    return TENROOMS_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

} // namespace app
