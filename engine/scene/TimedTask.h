#pragma once
#include <optional>

namespace engine {

/// A small step machine run on the main loop: each Step does its work and asks to be resumed
/// after a number of seconds, or returns nullopt to end.
class TimedTask {
  public:
    virtual ~TimedTask() = default;
    /// Does one step; returns the seconds to wait before the next, or nullopt to end.
    virtual std::optional<float> Step() = 0;
};

} // namespace engine
