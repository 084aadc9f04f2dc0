#include "app/AppOptions.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {
const char* const kUsage =
    "usage: tenrooms [--headless [--script FILE|-] [--fresh] [--memory-store] [--commands]\n"
    "                            [--from-save FILE]]\n"
    "                [--check-assets] [--screenshot FILE] [--data-dir DIR] [--assets DIR]\n"
    "                [--lang ja|en] [--offline] [--no-motion] [--scene NAME] [--window WxH]";

// "540x960": two whole numbers of pixels from the smallest window to a generous limit.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    constexpr int kLargest = 100000;
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const char* first, const char* last, int& out) {
        auto [end, ec] = std::from_chars(first, last, out);
        return ec == std::errc() && end == last && first != last && out > 0 && out <= kLargest;
    };
    const char* s = text.data();
    return number(s, s + x, width) && number(s + x + 1, s + text.size(), height);
}
} // namespace

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--window") {
            std::string size;
            if (!value(size)) return std::nullopt;
            if (!ParseWindowSize(size, o.windowWidth, o.windowHeight)) {
                error = "--window wants a size such as 540x960, not '" + size + "'\n" + kUsage;
                return std::nullopt;
            }
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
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
    if (const char* env = std::getenv("TENROOMS_ASSETS"); env && *env) return env;
#ifdef TENROOMS_DEFAULT_ASSETS
    return TENROOMS_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

} // namespace app
