#pragma once
#include <cstddef>
#include <string>

namespace engine {

/// The game's information and error log: bare lines, no level or time prefix.
class Log {
  public:
    virtual ~Log() = default;
    virtual void Info(const std::string& line) = 0;
    virtual void Error(const std::string& line) = 0;
};

/// A value as a log line shows it: whole when at most `limit` bytes, else its first `limit`
/// bytes (never half a UTF-8 character) and "…", so a huge bad value is not logged whole.
inline std::string Excerpt(const std::string& value, std::size_t limit = 64) {
    if (value.size() <= limit) return value;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        --end;
    return value.substr(0, end) + "…";
}

} // namespace engine
