#include "engine/services/FilePrefs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";

// What Replace returns when a test's power cut stops it: the disk is left as it is.
constexpr int kPowerCut = -1;

} // namespace

// Counts the steps of a flush so tests can cut it short anywhere.
struct FilePrefs::Steps {
    int left;
    bool Next() { return left < 0 || left-- > 0; }
};

std::string FilePrefs::PathIn(const std::string& dir) {
    return (fs::path(dir) / kFileName).string();
}

FilePrefs::FilePrefs(std::string dir, Log& log, FileSystem& fs)
    : dir_(std::move(dir)), path_(PathIn(dir_)), log_(log), fs_(fs) {
    Load();
}

void FilePrefs::Load() {
    FileSystem::Kind kind = fs_.KindOf(path_);
    if (kind == FileSystem::Kind::Missing) return;
    std::string text;
    std::string reason;
    int error =
        kind == FileSystem::Kind::Regular ? fs_.ReadFile(path_, kMaxFileSize, text) : EINVAL;
    if (error == EINVAL)
        reason = "it is not a regular file";
    else if (error == EFBIG)
        reason = "it is larger than 1 MiB";
    else if (error != 0)
        reason = std::string("it cannot be read: ") + std::strerror(error);
    else if (!PrefsFromJson(text, values_))
        reason = "it holds no save record";
    if (reason.empty()) return;
    values_.clear();
    // Moved aside under a name no earlier one has used; a link is moved, never followed.
    std::string aside;
    for (int i = 1; i < 1000 && aside.empty(); ++i) {
        std::string name = path_ + ".bad" + std::to_string(i);
        if (fs_.KindOf(name) != FileSystem::Kind::Missing) continue;
        if (fs_.Rename(path_, name) == 0) aside = name;
        break;
    }
    log_.Error("save file " + path_ + " is unreadable (" + reason + "); " +
               (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside) +
               "; starting with no saved progress");
}

// The steps of a flush; 0, kPowerCut, or the errno of the step named in `failedStep`.
// `renamed` tells whether the new file took the old one's place before the failure.
int FilePrefs::Replace(Steps& steps, std::string& failedStep, bool& renamed) {
    const std::string tmp = path_ + ".tmp";
    int e = fs_.MakeDirs(dir_);
    if (e) return failedStep = "cannot create the folder " + dir_, e;
    if (!steps.Next()) return kPowerCut;
    // A file left by an interrupted save, or a link put in its place, is removed, not followed.
    e = fs_.Remove(tmp);
    if (e && e != ENOENT) return failedStep = "cannot remove " + tmp, e;
    int handle = -1;
    e = fs_.CreateNew(tmp, handle);
    if (e) return failedStep = "cannot create " + tmp, e;
    const std::string data = PrefsToJson(values_);
    for (size_t done = 0; !e && done < data.size();) {
        if (!steps.Next()) {
            e = kPowerCut;
            break;
        }
        size_t n = 0;
        e = fs_.Write(handle, data.data() + done, data.size() - done, n);
        done += n;
        if (e) failedStep = "cannot write " + tmp;
    }
    if (!e && !steps.Next()) e = kPowerCut;
    if (!e && (e = fs_.Sync(handle))) failedStep = "cannot sync " + tmp;
    int closed = fs_.Close(handle);
    if (!e && closed) e = closed, failedStep = "cannot close " + tmp;
    if (e == kPowerCut) return e;
    if (!e && !steps.Next()) return kPowerCut;
    if (!e && (e = fs_.Rename(tmp, path_))) failedStep = "cannot rename " + tmp;
    if (e) {
        fs_.Remove(tmp);
        return e;
    }
    renamed = true;
    if (!steps.Next()) return kPowerCut;
    // Until the folder is synced, a power cut may undo the rename.
    e = fs_.SyncDir(dir_);
    if (e) return failedStep = "cannot sync the folder " + dir_, e;
    return 0;
}

void FilePrefs::Flush() {
    Steps steps{std::exchange(crashAfter_, -1)};
    std::string failedStep;
    bool renamed = false;
    int e = Replace(steps, failedStep, renamed);
    if (e == kPowerCut) return;
    failed_ = e != 0;
    if (!failed_) return;
    log_.Error(
        "cannot save to " + path_ + ": " + failedStep + ": " + std::strerror(e) +
        (renamed ? "; the new save may not survive a power cut" : "; the previous save is kept") +
        "; it will be written again");
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "tenrooms").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local/share/tenrooms").string();
    return "tenrooms-data";
}

} // namespace engine
