#pragma once
#include <string>

#include "engine/services/Log.h"
#include "engine/services/PrefsValues.h"

namespace app {

/// The preferences store of the web build: the whole record as one JSON value in the page's
/// localStorage, written on Flush. Storage that is blocked (private mode, policies) or full is
/// reported on the error log and the game goes on with what it has in memory. A stored record
/// that cannot be read is kept aside under a numbered key of its own; when it cannot be (storage
/// full), it stays where it is and no save of this run writes over it.
class WebPrefs : public engine::MapPrefs {
  public:
    static constexpr const char* kKey = "tenrooms.save";
    /// An unreadable record is copied to this prefix + 1, 2, ...: the first free key.
    static constexpr const char* kAsidePrefix = "tenrooms.save.bad";

    explicit WebPrefs(engine::Log& log);
    void Flush() override;
    /// False once storage has refused a read or a write (until a write succeeds again).
    bool Persistent() const { return persistent_; }

  private:
    engine::Log& log_;
    bool persistent_ = true;
    bool reported_ = false;           // one error line per run of failures, not one per save
    bool keepsDamagedRecord_ = false; // the unreadable record could not be kept aside
};

} // namespace app
