/*
 * Answers the game's questions about the desktop machine and passes pages to the user's browser.
 * Language and network state are fixed at construction. OpenURL and OpenAboutPage each check their
 * own target, then share Open, which checks nothing itself.
 */
#include "app/desktop/DesktopDevice.h"

#include <filesystem>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {

DesktopDevice::DesktopDevice(const std::string& lang, bool offline)
    : japanese_(lang.empty() ? engine::EnvironmentLocaleIsJapanese() : lang == "ja"),
      offline_(offline) {}

engine::Reachability DesktopDevice::InternetReachability() const {
    return offline_ ? engine::Reachability::NotReachable
                    : engine::Reachability::ViaLocalAreaNetwork;
}

bool DesktopDevice::OpenAboutPage() {
    std::error_code ec;
    const std::filesystem::path page =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "about.html";
    // ec still holds the result of reading the link here; the file test after it reuses the
    // variable.
    if (ec || !std::filesystem::is_regular_file(page, ec)) return false;
    return Open("file://" + page.string());
}

bool DesktopDevice::OpenURL(const std::string& url) {
    if (!engine::IsWebURL(url)) return false;
    return Open(url);
}

bool DesktopDevice::Open(const std::string& url) {
    // Fork twice so the browser is nobody's zombie; exec directly, never through a shell.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()),
                                  nullptr};
            execvp("xdg-open", argv);
            // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers
            // copied from the game.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // This is the middle process's status, so true means the second fork worked, not that a page
    // opened.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace app
