#pragma once
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/services/FileSystem.h"

namespace engine {

/// A disk for tests that keeps apart what has reached lasting storage and what sits in the
/// cache, so the power can be cut anywhere and what a real disk may hold afterwards looked at:
/// writes not yet synced may be lost, torn at any 512-byte sector or land out of order, and
/// folder changes (creations, renames, removals) not yet synced with their folder may be undone,
/// the later ones first. Folders are entries of their parents like files: a folder whose creation
/// is undone takes everything in it along. The root ("/", or "" for a relative path) is always
/// there.
class SimulatedDisk : public FileSystem {
  public:
    static constexpr size_t kSector = 512;

    Kind KindOf(const std::string& path) override;
    int ReadFile(const std::string& path, size_t limit, std::string& out) override;
    int MakeDir(const std::string& dir) override;
    int CreateNew(const std::string& path, int& handle) override;
    int Write(int handle, const char* data, size_t size, size_t& written) override;
    int Sync(int handle) override;
    int Close(int handle) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int SyncDir(const std::string& dir) override;

    /// The operations that change the disk (all above but the two reads), counted from the
    /// start; after `ops` of them the power is gone and every later one fails with EIO.
    void CutPowerAfter(size_t ops) { cutAfter_ = ops; }
    size_t Operations() const { return ops_; }
    /// True once an operation found the power gone.
    bool PowerIsCut() const { return refused_; }

    /// Unsynced data, in the order written, each piece within one sector of its file.
    size_t PendingSectors() const { return pending_.size(); }
    /// Folder changes not yet synced with their folders.
    size_t PendingFolderChanges() const { return pendingFolder_.size(); }

    /// What the disk may hold after a power cut: which pending sectors reached it, and how many
    /// of the pending folder changes, from the first, did.
    struct Damage {
        std::vector<bool> sectorsKept;
        size_t folderChangesKept = 0;
    };
    /// The disk as it comes back after the cut: only what lasted, the power on again.
    SimulatedDisk AfterPowerCut(const Damage& damage) const;

  private:
    struct File {
        std::string data;    // as the cache holds it
        std::string lasting; // as the disk holds it
    };
    struct Piece {
        int file;
        size_t offset;
        std::string bytes;
    };
    struct FolderChange {
        std::string path; // the entry that changes
        int file;         // what it names afterwards: a file, kFolder, or kGone when it is removed
    };
    static constexpr int kFolder = 0, kGone = -1;
    struct Handle {
        int file;
        size_t offset;
    };
    bool PowerOn();
    void SetEntry(const std::string& path, int file);
    /// The file an entry names, kFolder, or kGone when nothing is there.
    int EntryOf(const std::string& path) const;
    bool IsFolder(const std::string& path) const;
    static std::string ParentOf(const std::string& path);

    std::map<int, File> files_;
    std::map<std::string, int> entries_, lastingEntries_;
    std::vector<Piece> pending_;
    std::vector<FolderChange> pendingFolder_;
    std::map<int, Handle> handles_;
    int nextFile_ = 1, nextHandle_ = 3;
    size_t ops_ = 0;
    size_t cutAfter_ = std::numeric_limits<size_t>::max();
    bool refused_ = false;
};

} // namespace engine
