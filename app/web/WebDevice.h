#pragma once
#include <string>

#include "engine/services/Device.h"

namespace app {

/// The device as a browser shows it: the language from navigator.language, reachability from
/// navigator.onLine (kept current by the online and offline events), URLs opened in a new tab
/// that gets no handle back to the game.
class WebDevice : public engine::Device {
  public:
    WebDevice();
    bool SystemLanguageIsJapanese() const override { return japanese_; }
    engine::Reachability InternetReachability() const override;
    bool OpenURL(const std::string& url) override;
    /// Opens the site's about.html in a new tab.
    bool OpenAboutPage() override;

  private:
    bool japanese_ = false;
};

} // namespace app
