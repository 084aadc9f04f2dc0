#pragma once
#include <string>

#include "engine/services/FileSystem.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsValues.h"

namespace engine {

/// A store in one JSON file in `dir`. Flush replaces the file atomically (a new temporary file,
/// sync, rename, folder sync), so an interruption leaves the old or the new record; a step that
/// fails is reported on the error log, and the store counts as unsaved until a Flush succeeds.
/// A save file that is no regular file, larger than 1 MiB or not a record is moved aside, never
/// followed nor waited on, reported on the error log, and the game starts empty.
class FilePrefs : public MapPrefs {
  public:
    FilePrefs(std::string dir, Log& log, FileSystem& fs = RealFileSystem());
    void Flush() override;
    bool FlushFailed() const override { return failed_; }
    const std::string& path() const { return path_; }
    /// The save file a FilePrefs on `dir` reads and writes.
    static std::string PathIn(const std::string& dir);
    /// The largest save file that is read.
    static constexpr size_t kMaxFileSize = 1 << 20;

    /// Tests only: the next Flush stops dead after `steps` of its steps (the write, the sync,
    /// the rename...), as a power cut would, leaving whatever is on disk by then.
    /// A negative value (the default) lets flushes finish.
    void CrashAfterStepsForTest(int steps) { crashAfter_ = steps; }

  private:
    struct Steps;
    int Replace(Steps& steps, std::string& failedStep, bool& renamed);
    void Load();

    std::string dir_;
    std::string path_;
    Log& log_;
    FileSystem& fs_;
    bool failed_ = false;
    int crashAfter_ = -1;
};

/// The user's data folder for the game ($XDG_DATA_HOME/tenrooms or ~/.local/share/tenrooms).
std::string DefaultDataDir();

} // namespace engine
