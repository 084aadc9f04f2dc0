#pragma once
#include <memory>

#include "engine/services/PrefsValues.h"

namespace engine {

/// What an in-memory store has "on disk": survives a MemoryPrefs, as a file survives a process.
struct PrefsDisk {
    PrefMap values;
    size_t writes = 0; // flushes that reached it (tests count the saves of one tap)
};

/// A store in memory: reads the disk at creation; writes reach the disk only on Flush.
class MemoryPrefs : public MapPrefs {
  public:
    explicit MemoryPrefs(std::shared_ptr<PrefsDisk> disk = std::make_shared<PrefsDisk>())
        : disk_(std::move(disk)) {
        values_ = disk_->values;
    }
    void Flush() override {
        disk_->values = values_;
        ++disk_->writes;
    }

  private:
    std::shared_ptr<PrefsDisk> disk_;
};

} // namespace engine
