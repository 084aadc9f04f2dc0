/*
 * Chooses where the driver's commands come from: the named script, or standard input for an empty
 * name or "-".
 */
#include "app/headless/HeadlessMain.h"

#include <fstream>
#include <iostream>

namespace app {

int RunHeadless(const AppOptions& options, ScreenshotFn screenshot) {
    if (options.listCommands) {
        std::cout << Driver::CommandListing();
        return 0;
    }
    Driver driver(options, std::cout);
    driver.SetScreenshot(std::move(screenshot));
    if (options.script.empty() || options.script == "-") return driver.Run(std::cin, std::cerr);
    std::ifstream in(options.script);
    if (!in) {
        // Status 2 keeps an unreadable script apart from Run's 1 for a failing line.
        std::cerr << "cannot read script '" << options.script << "'\n";
        return 2;
    }
    return driver.Run(in, std::cerr);
}

} // namespace app
