/*
 * Two checks that need no device object: a syntax test for web URLs and a locale test.
 */
#include "engine/services/Device.h"

#include <cstdlib>

namespace engine {

bool IsWebURL(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("http://") && !starts("https://")) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    return url.size() > (starts("https://") ? 8u : 7u);
}

bool EnvironmentLocaleIsJapanese() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable decides, so LC_ALL=en_US hides LANG=ja_JP.
        if (v && *v) return std::string(v).rfind("ja", 0) == 0;
    }
    return false;
}

} // namespace engine
