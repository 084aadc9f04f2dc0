#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Log.h"

namespace engine {

/// A log that keeps its lines for the headless driver to read.
class CapturingLog : public Log {
  public:
    void Info(const std::string& line) override { info_.push_back(line); }
    void Error(const std::string& line) override { errors_.push_back(line); }
    /// The information lines since the last call, oldest first.
    std::vector<std::string> TakeInfo() { return std::exchange(info_, {}); }
    /// The error lines since the last call, oldest first.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

  private:
    std::vector<std::string> info_;
    std::vector<std::string> errors_;
};

} // namespace engine
