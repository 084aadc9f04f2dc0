#pragma once
#include <cstddef>
#include <string>

namespace engine {

/// The few file operations the save store makes, so tests can put a simulated disk under it.
/// Every call returns 0 or an errno value; none throws.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Other: a link, folder, FIFO, device...; Unknown: it could not be looked at (no permission,
    // an I/O error).
    enum class Kind { Missing, Regular, Other, Unknown };
    /// What is at `path`, without following a link.
    virtual Kind KindOf(const std::string& path) = 0;
    /// Reads a regular file, never following a link nor waiting on a FIFO: EINVAL when it is no
    /// regular file, EFBIG when it holds more than `limit` bytes.
    virtual int ReadFile(const std::string& path, size_t limit, std::string& out) = 0;
    /// Creates one folder: EEXIST when anything is at `dir`, ENOENT when its parent is missing.
    virtual int MakeDir(const std::string& dir) = 0;
    /// Creates a new file for writing; EEXIST when anything (a link too) is at `path`.
    virtual int CreateNew(const std::string& path, int& handle) = 0;
    /// Writes some of `data`, at least one byte on success; `written` says how much.
    virtual int Write(int handle, const char* data, size_t size, size_t& written) = 0;
    virtual int Sync(int handle) = 0;
    virtual int Close(int handle) = 0;
    /// Replaces `to` (the entry itself, even a link) with `from`.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    /// Removes the entry (a link itself, not its target); EISDIR for a folder.
    virtual int Remove(const std::string& path) = 0;
    /// Makes the folder's entries (creations, renames) lasting.
    virtual int SyncDir(const std::string& dir) = 0;
};

/// The largest picture or sound file an asset reader reads, in bytes.
constexpr size_t kMaxClipFileSize = 32u << 20;
constexpr size_t kMaxPictureFileSize = 32u << 20;

/// The operating system's files.
FileSystem& RealFileSystem();

/// Reads a whole file (an asset: links followed) into `out`; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);

/// The parts of `text` between its `separator`s, empty ones included ("a//b" is a, "", b).
template <class Fn> void ForEachPart(const std::string& text, char separator, Fn&& fn) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        fn(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

} // namespace engine
