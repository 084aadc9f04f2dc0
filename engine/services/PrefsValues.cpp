/*
 * Looks up typed values in the in-memory preference map and turns the whole map into JSON text and
 * back. Numbers and strings stay separate types throughout, so reading a key with the wrong getter
 * gives the caller's default, not a conversion. Parsing is all or nothing, and a long value is
 * shortened only for the log.
 */
#include "engine/services/PrefsValues.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {

int MapPrefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

std::string MapPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

std::string PrefsToJson(const PrefMap& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) {
        if (const int* i = std::get_if<int>(&v))
            j[k] = *i;
        else
            j[k] = std::get<std::string>(v);
    }
    // A string that is not UTF-8 is written with replacement characters rather than thrown on.
    return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Fills a local map and moves it to `out` only after every member has passed, so a false return
// leaves `out` as it was.
bool PrefsFromJson(const std::string& text, PrefMap& out) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    PrefMap values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        // Checked before the signed read: 18446744073709551615 read as long long would come out as
        // -1 and pass the range test below.
        if (v.is_number_unsigned() && v.get<unsigned long long>() > INT32_MAX) {
            return false;
        } else if (v.is_number_integer()) {
            auto n = v.get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) return false;
            values[it.key()] = static_cast<int>(n);
        } else if (v.is_string()) {
            values[it.key()] = v.get<std::string>();
        } else {
            return false;
        }
    }
    out = std::move(values);
    return true;
}

std::string ValueForLog(const std::string& value) {
    size_t characters = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        // Each character starts at a byte that is no UTF-8 continuation byte.
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
        // The cut comes where character 65 starts, so a value of exactly 64 characters is returned
        // whole.
        if (characters++ == kLoggedValueLength) return value.substr(0, i) + "…";
    }
    return value;
}

} // namespace engine
