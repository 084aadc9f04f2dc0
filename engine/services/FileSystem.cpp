/*
 * Carries out file operations through POSIX calls and hands each failure back as an errno value
 * for the caller to judge. A save runs CreateNew, Write until all bytes are taken, Sync, Close,
 * Rename, then SyncDir; the handle is a plain descriptor that the caller must close. ReadWholeFile
 * stands apart: it uses stdio, follows links and reports only success or failure.
 */
#include "engine/services/FileSystem.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

class PosixFileSystem : public FileSystem {
  public:
    Kind KindOf(const std::string& path) override {
        struct stat st;
        // ENOTDIR means a parent in the path is no folder, so nothing can exist there.
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Unknown;
        return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
    }

    int ReadFile(const std::string& path, size_t limit, std::string& out) override {
        // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // With O_NOFOLLOW a link at the end of the path fails with ELOOP, reported like any other
        // non-regular file.
        if (fd < 0) return errno == ELOOP ? EINVAL : errno;
        struct stat st;
        int error = 0;
        // Checks the opened descriptor, not the path, so the file tested is the one read even if
        // the path is replaced meanwhile.
        if (::fstat(fd, &st) != 0)
            error = errno;
        else if (!S_ISREG(st.st_mode))
            error = EINVAL;
        else if (static_cast<unsigned long long>(st.st_size) > limit)
            error = EFBIG;
        out.clear();
        char buffer[16384];
        while (error == 0) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n <= 0) break;
            // The file may grow while it is read: stop at the limit all the same.
            if (out.size() + static_cast<size_t>(n) > limit) error = EFBIG;
            // On EFBIG or a failed read `out` keeps what was read so far; only a 0 result makes it
            // complete.
            out.append(buffer, static_cast<size_t>(n));
        }
        ::close(fd);
        return error;
    }

    int MakeDir(const std::string& dir) override {
        return ::mkdir(dir.c_str(), 0755) == 0 ? 0 : errno;
    }

    int CreateNew(const std::string& path, int& handle) override {
        handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        return handle < 0 ? errno : 0;
    }

    int Write(int handle, const char* data, size_t size, size_t& written) override {
        for (;;) {
            ssize_t n = ::write(handle, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            // Zero bytes without an error would keep a caller that loops until all is written, as
            // FilePrefs::Replace does, looping forever.
            if (n == 0 && size > 0) return EIO;
            written = static_cast<size_t>(n);
            return 0;
        }
    }

    int Sync(int handle) override { return ::fsync(handle) == 0 ? 0 : errno; }

    int Close(int handle) override { return ::close(handle) == 0 ? 0 : errno; }

    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    int Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

    int SyncDir(const std::string& dir) override {
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        int error = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return error;
    }
};

} // namespace

FileSystem& RealFileSystem() {
    static PosixFileSystem fs;
    return fs;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace engine
