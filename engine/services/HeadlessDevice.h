#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Device.h"

namespace engine {

/// The device of a headless run: language and reachability are the driver's flags, opened URLs
/// are recorded.
class HeadlessDevice : public Device {
  public:
    /// `lang` is "ja", "en", or empty for the environment's locale.
    explicit HeadlessDevice(const std::string& lang)
        : japanese_(lang.empty() ? EnvironmentLocaleIsJapanese() : lang == "ja") {}
    bool SystemLanguageIsJapanese() const override { return japanese_; }
    Reachability InternetReachability() const override {
        return reachable_ ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
    }
    bool OpenURL(const std::string& url) override {
        if (!IsWebURL(url)) return false;
        opened_.push_back(url);
        return true;
    }
    /// Recorded among the opened URLs as "about".
    bool OpenAboutPage() override {
        opened_.push_back("about");
        return true;
    }
    void SetReachable(bool reachable) { reachable_ = reachable; }
    std::vector<std::string> TakeOpenedUrls() { return std::exchange(opened_, {}); }

  private:
    bool japanese_;
    bool reachable_ = true;
    std::vector<std::string> opened_;
};

} // namespace engine
