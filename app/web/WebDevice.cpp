/*
 * Answers the engine's questions about language, network and links through small JavaScript
 * functions; the language is read once at construction, while the online flag stays on the page,
 * updated by browser events.
 */
#include "app/web/WebDevice.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, tenrooms_language_is_japanese, (), {
    try {
        var lang = String(navigator.language || "").toLowerCase();
        // "ja-JP" is lowercased to "ja-jp" and matches; the hyphen keeps out other codes that
        // merely begin with "ja".
        return lang === "ja" || lang.indexOf("ja-") === 0 ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// The online flag lives on the page and follows the browser's events.
EM_JS(void, tenrooms_watch_online, (), {
    try {
        // Only an explicit false means offline, so a browser without the property counts as
        // online.
        Module.tenroomsOnline = navigator.onLine !== false;
        window.addEventListener("online", function() { Module.tenroomsOnline = true; });
        window.addEventListener("offline", function() { Module.tenroomsOnline = false; });
    } catch (e) {
        Module.tenroomsOnline = true;
    }
});

EM_JS(int, tenrooms_is_online, (), {
    return Module.tenroomsOnline === false ? 0 : 1;
});

EM_JS(int, tenrooms_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        // With noopener, window.open returns null even on success, so 1 only means that nothing
        // was thrown.
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace app {

WebDevice::WebDevice() : japanese_(tenrooms_language_is_japanese() != 0) {
    tenrooms_watch_online();
}

engine::Reachability WebDevice::InternetReachability() const {
    return tenrooms_is_online() ? engine::Reachability::ViaLocalAreaNetwork
                                : engine::Reachability::NotReachable;
}

bool WebDevice::OpenAboutPage() {
    // A relative address, resolved by the page, so it skips the IsWebURL test.
    return tenrooms_open_tab("about.html") != 0;
}

bool WebDevice::OpenURL(const std::string& url) {
    if (!engine::IsWebURL(url)) return false;
    return tenrooms_open_tab(url.c_str()) != 0;
}

} // namespace app
