#include "engine/services/FilePrefs.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";

constexpr size_t kChunk = 256;

// Counts the steps of a flush so tests can cut it short anywhere.
struct StepCounter {
    int left;
    bool Next() { return left < 0 || left-- > 0; }
};

bool WriteAll(int fd, const std::string& data, StepCounter& steps, bool& crashed) {
    size_t done = 0;
    while (done < data.size()) {
        if (!steps.Next()) {
            crashed = true;
            return false;
        }
        ssize_t n = ::write(fd, data.data() + done, std::min(kChunk, data.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Moves an unreadable save out of the way under a name no earlier one has used.
std::string SetAside(const std::string& path) {
    for (int i = 1; i < 1000; ++i) {
        std::string aside = path + ".bad" + std::to_string(i);
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        return ec ? std::string() : aside;
    }
    return {};
}

} // namespace

std::string FilePrefs::PathIn(const std::string& dir) {
    return (fs::path(dir) / kFileName).string();
}

FilePrefs::FilePrefs(std::string dir, Log& log)
    : dir_(std::move(dir)), path_(PathIn(dir_)), log_(log) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad() || !PrefsFromJson(text.str(), values_)) {
        values_.clear();
        std::string aside = SetAside(path_);
        log_.Error(
            "save file " + path_ + " is unreadable; " +
            (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside) +
            "; starting with no saved progress");
    }
}

void FilePrefs::Flush() {
    StepCounter steps{std::exchange(crashAfter_, -1)};
    bool crashed = false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::string tmp = path_ + ".tmp";
    if (!steps.Next()) return;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_.Error("cannot write save file " + tmp + ": " + std::strerror(errno));
        return;
    }
    bool ok = WriteAll(fd, PrefsToJson(values_), steps, crashed);
    if (ok && !steps.Next()) crashed = true;
    ok = ok && !crashed && ::fsync(fd) == 0;
    int savedErrno = errno;
    ::close(fd);
    if (crashed || (ok && !steps.Next())) return; // the power went: leave the disk as it is
    if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
        if (ok) savedErrno = errno;
        log_.Error("cannot write save file " + path_ + ": " + std::strerror(savedErrno));
        ::unlink(tmp.c_str());
        return;
    }
    if (!steps.Next()) return;
    SyncDir(dir_);
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "tenrooms").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local/share/tenrooms").string();
    return "tenrooms-data";
}

} // namespace engine
