#pragma once
#include <string>

#include "engine/services/Log.h"

namespace app {

/// The browser's log: information on console.log, errors on console.error, one bare line each.
class WebLog : public engine::Log {
  public:
    void Info(const std::string& line) override;
    void Error(const std::string& line) override;
};

} // namespace app
