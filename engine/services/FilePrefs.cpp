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

// The folder `path` is in: "/" for a top-level one, "." for a bare name.
std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// `dir` without trailing slashes, so that its parent is the folder above it.
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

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
    : dir_(WithoutTrailingSlash(std::move(dir))), path_(PathIn(dir_)), log_(log), fs_(fs) {
    Load();
}

// One look at the save file: fills values_ from a record and returns 0, or returns 0 with
// `damage` saying what is wrong with it, or returns the errno of a read that failed.
int FilePrefs::ReadSave(std::string& damage) {
    FileSystem::Kind kind = fs_.KindOf(path_);
    if (kind == FileSystem::Kind::Missing) return 0;
    if (kind == FileSystem::Kind::Other) return damage = "it is not a regular file", 0;
    std::string text;
    int error = fs_.ReadFile(path_, kMaxFileSize, text);
    if (error == ENOENT) return 0; // gone since it was looked at
    if (error == EINVAL) return damage = "it is not a regular file", 0;
    if (error == EFBIG) return damage = "it is larger than 1 MiB", 0;
    if (error != 0) return error;
    if (!PrefsFromJson(text, values_)) damage = "it holds no save record";
    return 0;
}

std::string FilePrefs::SetAside(const std::string& path) {
    // A name no earlier one has used; a link is moved, never followed.
    for (int i = 1; i < 1000; ++i) {
        std::string name = path + ".bad" + std::to_string(i);
        if (fs_.KindOf(name) != FileSystem::Kind::Missing) continue;
        return fs_.Rename(path, name) == 0 ? name : std::string();
    }
    return "";
}

void FilePrefs::Load() {
    std::string damage;
    // A read can fail for a moment (a busy or waking disk): it is tried again before giving up.
    int error = 0;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt)
        if ((error = ReadSave(damage)) == 0) break;
    const std::string noProgress = "; starting with no saved progress";
    if (error != 0) {
        refusal_ = "the save file could not be read at start and is kept as it is; the game "
                   "reads it again when it next starts";
        log_.Error("save file " + path_ + " could not be read (" + std::strerror(error) +
                   ", tried " + std::to_string(kReadAttempts) +
                   " times); it is left as it is and nothing is saved over it" + noProgress);
        return;
    }
    if (damage.empty()) return;
    values_.clear();
    std::string aside = SetAside(path_);
    if (aside.empty()) {
        refusal_ = "the damaged save file could not be moved aside and is kept as it is";
        log_.Error("save file " + path_ + " is unreadable (" + damage +
                   "); it could not be moved aside, so it is left as it is and nothing is "
                   "saved over it" +
                   noProgress);
        return;
    }
    log_.Error("save file " + path_ + " is unreadable (" + damage + "); kept as " + aside +
               noProgress);
}

// Creates the missing folders of dir_, top first, and makes each lasting in its parent.
int FilePrefs::MakeFolders(Steps& steps, std::string& failedStep) {
    std::vector<std::string> missing;
    for (std::string d = dir_; fs_.KindOf(d) == FileSystem::Kind::Missing; d = ParentOf(d)) {
        missing.push_back(d);
        if (d == ParentOf(d)) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        int e = fs_.MakeDir(*it);
        if (e && e != EEXIST) return failedStep = "cannot create the folder " + *it, e;
        if (!e) unsyncedFolders_.push_back(ParentOf(*it));
        if (!steps.Next()) return kPowerCut;
    }
    // Until its parent is synced, a power cut may undo a new folder and all that is in it.
    while (!unsyncedFolders_.empty()) {
        const std::string parent = unsyncedFolders_.front();
        int e = fs_.SyncDir(parent);
        if (e) return failedStep = "cannot sync the folder " + parent, e;
        unsyncedFolders_.erase(unsyncedFolders_.begin());
        if (!steps.Next()) return kPowerCut;
    }
    return 0;
}

// The steps of a flush; 0, kPowerCut, or the errno of the step named in `failedStep`.
// `renamed` tells whether the new file took the old one's place before the failure.
int FilePrefs::Replace(Steps& steps, std::string& failedStep, bool& renamed) {
    const std::string tmp = path_ + ".tmp";
    int e = MakeFolders(steps, failedStep);
    if (e) return e;
    if (!steps.Next()) return kPowerCut;
    // A file left by an interrupted save, or a link put in its place, is removed, not followed;
    // anything that cannot be removed so (a folder) is moved aside as a damaged save would be.
    e = fs_.Remove(tmp);
    if (e && e != ENOENT && fs_.KindOf(tmp) == FileSystem::Kind::Other) {
        std::string aside = SetAside(tmp);
        if (!aside.empty()) {
            log_.Error("the temporary save file " + tmp + " was no regular file (" +
                       std::strerror(e) + "); kept as " + aside);
            e = 0;
        }
    }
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
    if (!refusal_.empty()) {
        // Writing would replace the only copy of the player's progress.
        failed_ = true;
        if (!std::exchange(refusalSaid_, true))
            log_.Error("not saving to " + path_ + ": " + refusal_);
        return;
    }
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
