#pragma once
#include <string>

namespace engine {

/// The persistent key-value preferences store. Writes live in memory until Flush.
class Prefs {
  public:
    virtual ~Prefs() = default;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteAll() = 0;
    /// Writes everything to lasting storage at once.
    virtual void Flush() = 0;
    /// True while the last Flush did not reach lasting storage; flushing again retries it.
    virtual bool FlushFailed() const { return false; }
};

} // namespace engine
