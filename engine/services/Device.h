#pragma once
#include <string>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// The device: language, network, browser, frame pacing.
class Device {
  public:
    virtual ~Device() = default;
    /// True when the system language is Japanese.
    virtual bool SystemLanguageIsJapanese() const = 0;
    virtual Reachability InternetReachability() const = 0;
    /// Opens an http or https URL in the browser; anything else is refused (returns false).
    virtual bool OpenURL(const std::string& url) = 0;
    /// Opens the about page that ships with the app (its version, and the licences and notices
    /// of what it carries) in the browser; false where there is none.
    virtual bool OpenAboutPage() { return false; }
    virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    virtual int TargetFrameRate() const { return targetFrameRate_; }
    virtual void SetVSyncCount(int count) { vSyncCount_ = count; }
    virtual int VSyncCount() const { return vSyncCount_; }

  private:
    int targetFrameRate_ = 60;
    int vSyncCount_ = 1;
};

/// True when the environment's locale (LC_ALL, LC_MESSAGES, LANG) is Japanese.
bool EnvironmentLocaleIsJapanese();

/// True for URLs a shell may hand to a browser: http:// or https:// with no control characters.
bool IsWebURL(const std::string& url);

} // namespace engine
