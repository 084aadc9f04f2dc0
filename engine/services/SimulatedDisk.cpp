/*
 * Models a file system in two layers: what the cache shows now and what has reached lasting
 * storage. Each change is applied to the cache at once and queued; Sync makes one file's data
 * lasting, and SyncDir does so for one folder's entries. AfterPowerCut builds a new disk from the
 * lasting layer plus a chosen part of the queues. Paths map to file numbers, and contents hang on
 * the number, so a rename never touches data.
 */
#include "engine/services/SimulatedDisk.h"

#include <algorithm>
#include <cerrno>

namespace engine {

// "/a/b" gives "/a", "/a" gives "/", and "a" gives "", the root of relative paths.
std::string SimulatedDisk::ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int SimulatedDisk::EntryOf(const std::string& path) const {
    if (path.empty() || path == "/") return kFolder;
    auto it = entries_.find(path);
    return it == entries_.end() ? kGone : it->second;
}

bool SimulatedDisk::IsFolder(const std::string& path) const {
    return EntryOf(path) == kFolder;
}

// Called first by every changing operation, so one that then fails with, say, ENOENT still counts.
// With a cut after 3, the fourth call is refused and the count stays at 3.
bool SimulatedDisk::PowerOn() {
    if (ops_ >= cutAfter_) {
        refused_ = true;
        return false;
    }
    ++ops_;
    return true;
}

// The sole way entries change in the cache. Going through here keeps the queue complete, which
// SyncDir and AfterPowerCut rely on to replay changes in order.
void SimulatedDisk::SetEntry(const std::string& path, int file) {
    if (file == kGone)
        entries_.erase(path);
    else
        entries_[path] = file;
    pendingFolder_.push_back({path, file});
}

FileSystem::Kind SimulatedDisk::KindOf(const std::string& path) {
    int entry = EntryOf(path);
    return entry == kGone ? Kind::Missing : entry == kFolder ? Kind::Other : Kind::Regular;
}

// Reads the cache, so unsynced writes are visible, and works even after the power is cut. On an
// error `out` is left alone.
int SimulatedDisk::ReadFile(const std::string& path, size_t limit, std::string& out) {
    int entry = EntryOf(path);
    if (entry == kGone) return ENOENT;
    if (entry == kFolder) return EINVAL;
    const std::string& data = files_[entry].data;
    if (data.size() > limit) return EFBIG;
    out = data;
    return 0;
}

int SimulatedDisk::MakeDir(const std::string& dir) {
    if (!PowerOn()) return EIO;
    if (EntryOf(dir) != kGone) return EEXIST;
    if (!IsFolder(ParentOf(dir))) return ENOENT;
    SetEntry(dir, kFolder);
    return 0;
}

int SimulatedDisk::CreateNew(const std::string& path, int& handle) {
    if (!PowerOn()) return EIO;
    if (EntryOf(path) != kGone) return EEXIST;
    if (!IsFolder(ParentOf(path))) return ENOENT;
    // File numbers start at 1, which keeps them apart from kFolder (0) and kGone (-1) in the same
    // int.
    int file = nextFile_++;
    files_[file] = {};
    SetEntry(path, file);
    handle = nextHandle_++;
    handles_[handle] = {file, 0};
    return 0;
}

int SimulatedDisk::Write(int handle, const char* data, size_t size, size_t& written) {
    if (!PowerOn()) return EIO;
    auto it = handles_.find(handle);
    if (it == handles_.end()) return EBADF;
    Handle& h = it->second;
    std::string& content = files_[h.file].data;
    if (content.size() < h.offset + size) content.resize(h.offset + size, '\0');
    content.replace(h.offset, size, data, size);
    // Kept as pieces that each lie within one sector, the unit a disk writes whole.
    for (size_t at = 0; at < size;) {
        size_t offset = h.offset + at;
        // A write of 600 bytes at offset 500 is queued as pieces of 12, 512 and 76 bytes, each of
        // which can be lost on its own.
        size_t n = std::min(size - at, kSector - offset % kSector);
        pending_.push_back({h.file, offset, std::string(data + at, n)});
        at += n;
    }
    h.offset += size;
    written = size;
    return 0;
}

int SimulatedDisk::Sync(int handle) {
    if (!PowerOn()) return EIO;
    auto it = handles_.find(handle);
    if (it == handles_.end()) return EBADF;
    int file = it->second.file;
    files_[file].lasting = files_[file].data;
    // The lasting copy now holds these bytes, so replaying them after a cut would be pointless.
    // Other files' pieces stay queued, which shifts their indexes for Damage::sectorsKept.
    std::erase_if(pending_, [file](const Piece& p) { return p.file == file; });
    return 0;
}

int SimulatedDisk::Close(int handle) {
    if (!PowerOn()) return EIO;
    return handles_.erase(handle) ? 0 : EBADF;
}

int SimulatedDisk::Rename(const std::string& from, const std::string& to) {
    if (!PowerOn()) return EIO;
    int entry = EntryOf(from);
    if (entry == kGone) return ENOENT;
    if (!IsFolder(ParentOf(to))) return ENOENT;
    if (IsFolder(to)) return EISDIR;
    // Moving a folder would move what is in it too; the store never does that here.
    if (entry == kFolder) return EXDEV;
    // One rename queues two changes, the old name's removal first, so it counts as two in
    // PendingFolderChanges and in Damage::folderChangesKept. A file already at `to` loses its
    // name.
    SetEntry(from, kGone);
    SetEntry(to, entry);
    return 0;
}

int SimulatedDisk::Remove(const std::string& path) {
    if (!PowerOn()) return EIO;
    int entry = EntryOf(path);
    if (entry == kGone) return ENOENT;
    if (entry == kFolder) return EISDIR;
    // Only the name goes. The contents stay in files_, so an open handle still works and a removal
    // undone by a power cut finds its data.
    SetEntry(path, kGone);
    return 0;
}

int SimulatedDisk::SyncDir(const std::string& dir) {
    if (!PowerOn()) return EIO;
    if (!IsFolder(dir)) return ENOENT;
    // Only this folder's own entries become lasting, in the order they changed.
    std::erase_if(pendingFolder_, [&](const FolderChange& c) {
        // Changes in other folders stay pending, so a rename from one folder to another lasts
        // fully only after both have been synced.
        if (ParentOf(c.path) != dir) return false;
        if (c.file == kGone)
            lastingEntries_.erase(c.path);
        else
            lastingEntries_[c.path] = c.file;
        return true;
    });
    return 0;
}

// Leaves this disk unchanged, so many kinds of damage can be tried from one state. The result
// starts with no open handles, empty queues and an operation count of zero.
SimulatedDisk SimulatedDisk::AfterPowerCut(const Damage& damage) const {
    SimulatedDisk after;
    std::map<std::string, int> lasting = lastingEntries_;
    // Folder changes survive as a prefix of the queue; a count larger than the queue keeps them
    // all.
    for (size_t i = 0; i < pendingFolder_.size() && i < damage.folderChangesKept; ++i) {
        const FolderChange& c = pendingFolder_[i];
        if (c.file == kGone)
            lasting.erase(c.path);
        else
            lasting[c.path] = c.file;
    }
    // An entry lasts only where every folder above it lasted too; a parent sorts before what is
    // in it, so one pass in order decides.
    std::map<std::string, int> kept;
    for (const auto& [path, file] : lasting) {
        const std::string parent = ParentOf(path);
        auto it = kept.find(parent);
        // If "/a" was undone, "/a/b" is dropped, and "/a/b/c" after it, because its parent never
        // got into `kept`.
        if (parent.empty() || parent == "/" || (it != kept.end() && it->second == kFolder))
            kept[path] = file;
    }
    after.lastingEntries_ = kept;
    for (const auto& [path, file] : kept)
        if (file != kFolder) after.files_[file].lasting = files_.at(file).lasting;
    for (size_t i = 0; i < pending_.size(); ++i) {
        // The flags match pending_ by index; pieces beyond the end of a short list count as lost.
        if (i >= damage.sectorsKept.size() || !damage.sectorsKept[i]) continue;
        const Piece& p = pending_[i];
        auto it = after.files_.find(p.file);
        if (it == after.files_.end()) continue; // its file did not survive
        std::string& content = it->second.lasting;
        // A sector that lands before the ones ahead of it leaves zeros between.
        if (content.size() < p.offset + p.bytes.size())
            content.resize(p.offset + p.bytes.size(), '\0');
        // Pieces land in the order written, so where two cover the same bytes the later one wins.
        content.replace(p.offset, p.bytes.size(), p.bytes);
    }
    for (auto& [file, f] : after.files_)
        f.data = f.lasting;
    after.entries_ = kept;
    // Carried over so that a new file cannot take the number of one that survived.
    after.nextFile_ = nextFile_;
    return after;
}

} // namespace engine
