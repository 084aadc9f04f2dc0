// tenrooms: the game. Without options it opens the window; --headless runs the driver.
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/CheckAssets.h"
#include "app/headless/HeadlessMain.h"

#ifdef TENROOMS_HAVE_DESKTOP
#include "app/desktop/Desktop.h"
#include "app/desktop/Screenshot.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::cerr << error << "\n";
        return 2;
    }
    // The exit status alone answers this query: 0 with a window, 1 without. It is tested first, so
    // it wins over the other modes.
    if (options->hasWindowQuery) {
#ifdef TENROOMS_HAVE_DESKTOP
        return 0;
#else
        return 1;
#endif
    }
    if (options->checkAssets) return app::RunCheckAssets(*options);
#ifdef TENROOMS_HAVE_DESKTOP
    // Only a desktop build has a renderer to pass; elsewhere the screenshot function stays empty.
    if (options->headless) return app::RunHeadless(*options, &app::RenderScreenshot);
#else
    if (options->headless) return app::RunHeadless(*options);
#endif
#ifdef TENROOMS_HAVE_DESKTOP
    return app::RunDesktop(*options);
#else
    // Reached only when no earlier mode applied; it exits with 2, as unparsable options do.
    std::cerr << "this build of tenrooms has no window; run it with --headless\n";
    return 2;
#endif
}
