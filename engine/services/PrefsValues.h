#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/services/Prefs.h"

namespace engine {

/// One stored preference: an int or a string.
using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue>;

/// A Prefs whose values live in a map; subclasses decide where Flush writes them.
class MapPrefs : public Prefs {
  public:
    int GetInt(const std::string& key, int defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteAll() override { values_.clear(); }
    const PrefMap& values() const { return values_; }

  protected:
    PrefMap values_;
};

/// The stored record as JSON ({"key": int or string}) and back. FromJson is false for anything
/// that is not such an object.
std::string PrefsToJson(const PrefMap& values);
bool PrefsFromJson(const std::string& text, PrefMap& out);

/// The longest saved value a log line quotes whole, in characters.
constexpr size_t kLoggedValueLength = 64;
/// A saved value as a log line quotes it: whole when short, else its first kLoggedValueLength
/// characters (never half a UTF-8 one) and "…", so a huge damaged value gives a short line.
std::string ValueForLog(const std::string& value);

} // namespace engine
