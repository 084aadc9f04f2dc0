#pragma once
#include <string>

#include "engine/services/Device.h"

namespace app {

/// The device of the desktop build: the language from the locale (or --lang), the network
/// assumed reachable unless --offline, and web links opened with xdg-open.
class DesktopDevice : public engine::Device {
  public:
    /// `lang` is "ja", "en", or empty for the environment's locale.
    DesktopDevice(const std::string& lang, bool offline);
    bool SystemLanguageIsJapanese() const override { return japanese_; }
    engine::Reachability InternetReachability() const override;
    /// Hands an http(s) URL to xdg-open without a shell; anything else is refused.
    bool OpenURL(const std::string& url) override;
    /// Opens about.html beside the running program (the build writes it there).
    bool OpenAboutPage() override;

  private:
    /// Hands a checked URL to xdg-open.
    static bool Open(const std::string& url);

    bool japanese_;
    bool offline_;
};

} // namespace app
