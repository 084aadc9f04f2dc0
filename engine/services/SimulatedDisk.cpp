#include "engine/services/SimulatedDisk.h"

#include <algorithm>
#include <cerrno>

namespace engine {

std::string SimulatedDisk::NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SimulatedDisk::PowerOn() {
    if (ops_ >= cutAfter_) {
        refused_ = true;
        return false;
    }
    ++ops_;
    return true;
}

void SimulatedDisk::SetEntry(const std::string& name, int file) {
    if (file < 0)
        entries_.erase(name);
    else
        entries_[name] = file;
    pendingFolder_.push_back({name, file});
}

FileSystem::Kind SimulatedDisk::KindOf(const std::string& path) {
    return entries_.count(NameOf(path)) ? Kind::Regular : Kind::Missing;
}

int SimulatedDisk::ReadFile(const std::string& path, size_t limit, std::string& out) {
    auto it = entries_.find(NameOf(path));
    if (it == entries_.end()) return ENOENT;
    const std::string& data = files_[it->second].data;
    if (data.size() > limit) return EFBIG;
    out = data;
    return 0;
}

int SimulatedDisk::MakeDirs(const std::string&) {
    return PowerOn() ? 0 : EIO;
}

int SimulatedDisk::CreateNew(const std::string& path, int& handle) {
    if (!PowerOn()) return EIO;
    const std::string name = NameOf(path);
    if (entries_.count(name)) return EEXIST;
    int file = nextFile_++;
    files_[file] = {};
    SetEntry(name, file);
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
    std::erase_if(pending_, [file](const Piece& p) { return p.file == file; });
    return 0;
}

int SimulatedDisk::Close(int handle) {
    if (!PowerOn()) return EIO;
    return handles_.erase(handle) ? 0 : EBADF;
}

int SimulatedDisk::Rename(const std::string& from, const std::string& to) {
    if (!PowerOn()) return EIO;
    auto it = entries_.find(NameOf(from));
    if (it == entries_.end()) return ENOENT;
    int file = it->second;
    SetEntry(NameOf(from), -1);
    SetEntry(NameOf(to), file);
    return 0;
}

int SimulatedDisk::Remove(const std::string& path) {
    if (!PowerOn()) return EIO;
    if (!entries_.count(NameOf(path))) return ENOENT;
    SetEntry(NameOf(path), -1);
    return 0;
}

int SimulatedDisk::SyncDir(const std::string&) {
    if (!PowerOn()) return EIO;
    lastingEntries_ = entries_;
    pendingFolder_.clear();
    return 0;
}

SimulatedDisk SimulatedDisk::AfterPowerCut(const Damage& damage) const {
    SimulatedDisk after;
    after.lastingEntries_ = lastingEntries_;
    for (size_t i = 0; i < pendingFolder_.size() && i < damage.folderChangesKept; ++i) {
        const FolderChange& c = pendingFolder_[i];
        if (c.file < 0)
            after.lastingEntries_.erase(c.name);
        else
            after.lastingEntries_[c.name] = c.file;
    }
    for (const auto& [name, file] : after.lastingEntries_)
        after.files_[file].lasting = files_.at(file).lasting;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (i >= damage.sectorsKept.size() || !damage.sectorsKept[i]) continue;
        const Piece& p = pending_[i];
        auto it = after.files_.find(p.file);
        if (it == after.files_.end()) continue; // its file did not survive
        std::string& content = it->second.lasting;
        // A sector that lands before the ones ahead of it leaves zeros between.
        if (content.size() < p.offset + p.bytes.size())
            content.resize(p.offset + p.bytes.size(), '\0');
        content.replace(p.offset, p.bytes.size(), p.bytes);
    }
    for (auto& [file, f] : after.files_)
        f.data = f.lasting;
    after.entries_ = after.lastingEntries_;
    after.nextFile_ = nextFile_;
    return after;
}

} // namespace engine
