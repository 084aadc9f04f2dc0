#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/solve/Explorer.h"

namespace solve {

/// One process's share of the search: the states whose key hash falls to it, with a live game
/// of its own. The search runs in levels: a worker takes in the moves the workers found in the
/// last level into its states, then expands the states new to it, sending each move found to
/// the worker that owns the state it leads to.
class Worker {
  public:
    Worker(const std::vector<Lock>& locks, const SearchOptions& options, int id, int jobs);
    ~Worker();

    /// Starts the game; the worker that owns the new game takes it as its first state.
    bool Start(std::string& error);
    /// One level: `inbox` holds what the workers sent this one in the last level; `outbox`
    /// gets, per worker, what this one sends it.
    bool Level(const std::vector<std::string>& inbox, std::vector<std::string>& outbox,
               std::string& error);
    size_t States() const;
    /// States expanded (and lock entries played) in the last level.
    size_t Expanded() const;
    /// Everything the merge needs of this worker's share.
    std::string Dump() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace solve
