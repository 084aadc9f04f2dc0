// The web build's entry: the page has loaded the code and the packaged assets; from here the
// shell asks the browser for each animation frame or timer it needs.
#include <emscripten/eventloop.h>

#include "app/web/TestHook.h"
#include "app/web/WebShell.h"

namespace {

app::WebShell* g_shell = nullptr;

void Start(void*) {
    if (g_shell->Start()) app::TestHook::Install(*g_shell);
}

void Prepare(void*) {
    if (g_shell->Prepare()) emscripten_set_timeout(Start, 0, nullptr);
}

void CreateContext(void*) {
    if (g_shell->CreateContext()) emscripten_set_timeout(Prepare, 0, nullptr);
}

} // namespace

int main() {
    static app::WebShell shell; // lives as long as the page
    g_shell = &shell;
    // Each step of the start-up is a task of its own, so the page answers between them.
    emscripten_set_timeout(CreateContext, 0, nullptr);
    return 0; // the runtime stays (it never exits): the shell's timers and events go on
}
