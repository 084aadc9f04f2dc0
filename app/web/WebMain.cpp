// The web build's entry: the page has loaded the code and the packaged assets; the browser
// owns the loop from here and calls the shell once per animation frame.
#include <emscripten.h>

#include "app/web/TestHook.h"
#include "app/web/WebShell.h"

namespace {

void Frame(void* shell) {
    static_cast<app::WebShell*>(shell)->Frame();
}

} // namespace

int main() {
    static app::WebShell shell; // lives as long as the page
    if (!shell.Init()) return 1;
    app::TestHook::Install(shell);
    emscripten_set_main_loop_arg(Frame, &shell, 0, false);
    return 0;
}
