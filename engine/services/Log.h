#pragma once
#include <string>

namespace engine {

/// The game's information and error log: bare lines, no level or time prefix.
class Log {
  public:
    virtual ~Log() = default;
    virtual void Info(const std::string& line) = 0;
    virtual void Error(const std::string& line) = 0;
};

} // namespace engine
