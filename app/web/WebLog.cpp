/*
 * Passes each line to the browser console through one JavaScript function, whose flag picks the
 * error or information call; exceptions there are swallowed.
 */
#include "app/web/WebLog.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, tenrooms_console, (int isError, const char* line), {
    try {
        var text = UTF8ToString(line);
        if (isError) console.error(text); else console.log(text);
    } catch (e) {}
});
// clang-format on

namespace app {

void WebLog::Info(const std::string& line) {
    tenrooms_console(0, line.c_str());
}

void WebLog::Error(const std::string& line) {
    tenrooms_console(1, line.c_str());
}

} // namespace app
