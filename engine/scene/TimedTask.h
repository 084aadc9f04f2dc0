#pragma once
#include <optional>

namespace engine {

/// A small step machine run on the main loop: each Step does its work and asks to be resumed
/// after a number of seconds, or returns nullopt to end.
class TimedTask {
  public:
    virtual ~TimedTask() = default;
    virtual std::optional<float> Step() = 0;
};

} // namespace engine
