#pragma once

namespace app {

class WebShell;

/// Puts `window.tenrooms` on the page: read-only questions a browser test asks of the running
/// game (the active scene, where a shown object is, the present room). Nothing in it can change
/// what the game does.
class TestHook {
  public:
    static void Install(WebShell& shell);
};

} // namespace app
