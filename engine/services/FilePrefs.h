#pragma once
#include <string>
#include <vector>

#include "engine/services/FileSystem.h"
#include "engine/services/Log.h"
#include "engine/services/PrefsValues.h"

namespace engine {

/// A store in one JSON file in `dir`. Flush replaces the file atomically (a new temporary file,
/// sync, rename, folder sync; a folder it creates is synced into its parent), so an interruption
/// leaves the old or the new record; a step that fails is reported on the error log, and the store
/// counts as unsaved until a Flush succeeds.
/// A save file that is no regular file, larger than 1 MiB or not a record is moved aside, never
/// followed nor waited on, reported on the error log, and the game starts empty. One that cannot
/// be read (an I/O error, no permission), even after a retry, or a damaged one that cannot be
/// moved aside, is left as it is: the game starts empty and nothing is saved over it in this run.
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
    /// How many times a save file that cannot be read is tried at start.
    static constexpr int kReadAttempts = 3;

    /// Tests only: the next Flush stops dead after `steps` of its steps (the write, the sync,
    /// the rename...), as a power cut would, leaving whatever is on disk by then.
    /// A negative value (the default) lets flushes finish.
    void CrashAfterStepsForTest(int steps) { crashAfter_ = steps; }

  private:
    struct Steps;
    int Replace(Steps& steps, std::string& failedStep, bool& renamed);
    int MakeFolders(Steps& steps, std::string& failedStep);
    int ReadSave(std::string& damage);
    void Load();
    /// Moves an entry to the first free name `path`.badN; the new name, or "" when it cannot.
    std::string SetAside(const std::string& path);

    std::string dir_;
    std::string path_;
    Log& log_;
    FileSystem& fs_;
    bool failed_ = false;
    int crashAfter_ = -1;
    std::string refusal_;      // why nothing is saved over the file in this run ("" when it is)
    bool refusalSaid_ = false; // the first refused Flush says why; later ones keep quiet
    std::vector<std::string> unsyncedFolders_; // parents of folders made, not yet synced
};

/// The user's data folder for the game ($XDG_DATA_HOME/tenrooms or ~/.local/share/tenrooms).
std::string DefaultDataDir();

} // namespace engine
