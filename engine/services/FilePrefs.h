#pragma once
#include <string>

#include "engine/services/Log.h"
#include "engine/services/PrefsValues.h"

namespace engine {

/// A store in one JSON file in `dir`. Flush replaces the file atomically (temporary file, sync,
/// rename, directory sync), so an interruption leaves the old or the new record. A file that
/// cannot be read is moved aside, reported on the error log, and the game starts empty.
class FilePrefs : public MapPrefs {
  public:
    FilePrefs(std::string dir, Log& log);
    void Flush() override;
    const std::string& path() const { return path_; }
    /// The save file a FilePrefs on `dir` reads and writes.
    static std::string PathIn(const std::string& dir);

    /// Tests only: the next Flush stops dead after `steps` of its steps (each write of a chunk,
    /// the sync, the rename...), as a power cut would, leaving whatever is on disk by then.
    /// A negative value (the default) lets flushes finish.
    void CrashAfterStepsForTest(int steps) { crashAfter_ = steps; }

  private:
    std::string dir_;
    std::string path_;
    Log& log_;
    int crashAfter_ = -1;
};

/// The user's data folder for the game ($XDG_DATA_HOME/tenrooms or ~/.local/share/tenrooms).
std::string DefaultDataDir();

} // namespace engine
