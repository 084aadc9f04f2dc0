// The web build's entry: the page has loaded the code and the packaged assets; from here the
// shell asks the browser for each animation frame or timer it needs.
#include "app/web/TestHook.h"
#include "app/web/WebShell.h"

int main() {
    static app::WebShell shell; // lives as long as the page
    if (!shell.Init()) return 1;
    app::TestHook::Install(shell);
    return 0; // the runtime stays (it never exits): the shell's timers and events go on
}
