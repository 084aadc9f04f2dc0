/*
 * Pins down how the preference stores keep a game record: the memory store commits to a shared
 * disk object on a flush, and the file store reads prefs.json while it is constructed and replaces
 * it by way of prefs.json.tmp. A typical case prepares a folder, constructs a store, sets values,
 * flushes, then constructs a second store on the same folder to see what lasted. Failures come
 * from a wrapper around the real file system, and TakeErrors empties the log so that each phase
 * counts its own lines. Later cases check that a World merges the flushes of one handler or timer,
 * and how long values are cut for the log.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/MemoryPrefs.h"

namespace fs = std::filesystem;

namespace {

// Gives a path with nothing at it: leftovers of an earlier run are removed, and the folder is not
// created. A test that needs the folder before the store exists must create it; the others leave
// that to the first flush. The same name gives the same path again, so a loop over cases starts
// clean each time.
fs::path TempDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("tenrooms-test-" + name);
    fs::remove_all(dir);
    return dir;
}

TEST(MemoryPrefs, WritesReachTheDiskOnlyOnFlush) {
    auto disk = std::make_shared<engine::PrefsDisk>();
    {
        engine::MemoryPrefs p(disk);
        p.SetInt("a", 3);
        p.SetString("b", "x");
        EXPECT_EQ(p.GetInt("a", 0), 3);
        EXPECT_EQ(p.GetString("b", ""), "x");
        EXPECT_EQ(p.GetInt("b", 7), 7) << "a string read as an int gives the default";
    }
    // The first store has been destroyed by now, so an empty disk also shows that destruction
    // alone does not save.
    EXPECT_TRUE(disk->values.empty());
    engine::MemoryPrefs p(disk);
    p.SetInt("a", 4);
    p.Flush();
    // A third store is built on the same disk, so the 4 can only have come from the flush and not
    // from the memory of `p`.
    EXPECT_EQ(engine::MemoryPrefs(disk).GetInt("a", 0), 4);
}

TEST(FilePrefs, RoundTripsIntsAndStringsThroughTheFile) {
    auto dir = TempDir("roundtrip");
    engine::CapturingLog log;
    {
        engine::FilePrefs p(dir.string(), log);
        p.SetInt("presentScene", 7);
        p.SetString("status3", "used \"quoted\" \u3042");
        p.Flush();
    }
    engine::FilePrefs p(dir.string(), log);
    EXPECT_EQ(p.GetInt("presentScene", 0), 7);
    EXPECT_EQ(p.GetString("status3", ""), "used \"quoted\" \u3042");
    EXPECT_TRUE(log.TakeErrors().empty());
    // The temporary file must be gone after a good flush, since its content now lives under the
    // final name.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    // A deletion needs a flush like any other change; the fresh store below would still find the
    // key without it.
    p.DeleteAll();
    p.Flush();
    EXPECT_FALSE(engine::FilePrefs(dir.string(), log).HasKey("presentScene"));
}

TEST(FilePrefs, UnreadableFileIsSetAsideAndReported) {
    // In turn: broken syntax, a record that is not an object, a fraction, an empty file, and two
    // integers out of range. 2147483648 is one above the largest 32-bit int, and
    // 18446744073709551615 fits only an unsigned 64-bit one, so neither may be wrapped or clamped
    // into a value.
    for (const char* bad : {"{not json", "[1,2]", "{\"a\": 1.5}", "",
                            "{\"a\": 18446744073709551615}", "{\"a\": 2147483648}"}) {
        auto dir = TempDir("bad");
        fs::create_directories(dir);
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // file before the store opens it.
        std::ofstream(dir / "prefs.json") << bad;
        engine::CapturingLog log;
        engine::FilePrefs p(dir.string(), log);
        EXPECT_FALSE(p.HasKey("a")) << bad;
        auto errors = log.TakeErrors();
        // ASSERT rather than EXPECT, because the next check indexes the first error.
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find("unreadable"), std::string::npos);
        EXPECT_TRUE(fs::exists(dir / "prefs.json.bad1")) << "the bad file is kept, not lost";
        // Once the bad file has moved aside its name is free, so this store saves normally instead
        // of refusing.
        p.SetInt("a", 1);
        p.Flush();
        EXPECT_EQ(engine::FilePrefs(dir.string(), log).GetInt("a", 0), 1);
    }
}

TEST(FilePrefs, AStringThatIsNotUtf8IsSavedNotThrown) {
    auto dir = TempDir("utf8");
    engine::CapturingLog log;
    {
        engine::FilePrefs p(dir.string(), log);
        p.SetInt("kept", 5);
        // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that 28 cannot
        // finish. Both the key and the value are broken here. What becomes of this entry is left
        // open; the test only demands that "kept" survives and the file reads back without an
        // error.
        p.SetString("broken\xff", "bytes \xc3\x28");
        p.Flush();
    }
    engine::FilePrefs back(dir.string(), log);
    EXPECT_EQ(back.GetInt("kept", 0), 5) << "the rest of the record is not lost";
    EXPECT_TRUE(log.TakeErrors().empty());
}

TEST(FilePrefs, UnwritableFolderIsReportedNotThrown) {
    engine::CapturingLog log;
    // On Linux /proc is kept by the kernel and refuses new folders even to root, so the failure
    // does not depend on who runs the test. The missing file at construction is no error, which
    // leaves exactly one line, from the flush.
    engine::FilePrefs p("/proc/tenrooms-cannot-exist", log);
    p.SetInt("a", 1);
    p.Flush();
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

} // namespace

namespace {

// A flush cut short at any step leaves either the previous record or the new one readable.
TEST(FilePrefs, InterruptedFlushLeavesOldOrNewRecord) {
    auto dir = TempDir("crash");
    engine::CapturingLog log;
    // Gives all 56 keys the same value, so a record mixed from two flushes shows up as two
    // different values.
    auto fill = [](engine::Prefs& p, const std::string& value) {
        for (int i = 0; i < 56; ++i)
            p.SetString("key" + std::to_string(i), value);
    };
    {
        engine::FilePrefs p(dir.string(), log);
        fill(p, "old");
        p.Flush();
    }
    bool sawNew = false;
    // Moves the cut one step later each round until the new record survives. The limit of 100 only
    // ends the loop if that never happens, and the check after the loop then fails.
    for (int step = 0; step < 100 && !sawNew; ++step) {
        {
            engine::FilePrefs p(dir.string(), log);
            fill(p, "new-value-that-is-longer");
            // Has to come before the flush it cuts short; the values are already set and wait in
            // memory.
            p.CrashAfterStepsForTest(step);
            p.Flush();
        }
        // Plays the next start after the crash: whatever the cut left in the folder, the record
        // must load without an error line.
        engine::FilePrefs back(dir.string(), log);
        ASSERT_TRUE(log.TakeErrors().empty()) << "step " << step;
        // One key decides which record this is, and the loop below holds the other keys to the
        // same answer.
        std::string v = back.GetString("key55", "");
        ASSERT_TRUE(v == "old" || v == "new-value-that-is-longer") << "step " << step << ": " << v;
        for (int i = 0; i < 56; ++i)
            ASSERT_EQ(back.GetString("key" + std::to_string(i), ""), v) << "mixed record";
        sawNew = v != "old";
        if (!sawNew) { // put the old record back for the next cut
            // Also shows that a normal flush works on top of whatever the cut flush left behind.
            engine::FilePrefs reset(dir.string(), log);
            fill(reset, "old");
            reset.Flush();
        }
    }
    EXPECT_TRUE(sawNew) << "some cut point late enough must leave the new record";
}

} // namespace

namespace {

// The real files, but one chosen operation fails with an error, as a full or failing disk would;
// the folder operations are listed as they happen.
class FaultyFs : public engine::FileSystem {
  public:
    // Compared with the operation's name in Fail; while it is empty no operation matches and
    // everything reaches the real files.
    std::string failing; // the operation that fails: "Write", "Sync", "SyncDir"...
    int error = EIO;
    // Only a positive count goes down, so -1 stays -1 and keeps failing, while 1 gives one failure
    // and then success.
    int times = -1;                       // how many of its calls fail; -1: every one
    std::vector<std::string> folderCalls; // "MakeDir PATH", "SyncDir PATH"

    Kind KindOf(const std::string& p) override { return real_.KindOf(p); }
    int ReadFile(const std::string& p, size_t limit, std::string& out) override {
        return Fail("ReadFile") ? error : real_.ReadFile(p, limit, out);
    }
    int MakeDir(const std::string& d) override {
        // Listed before the failure is decided, so a failed attempt appears in the list as well as
        // its retry.
        folderCalls.push_back("MakeDir " + d);
        return Fail("MakeDir") ? error : real_.MakeDir(d);
    }
    int CreateNew(const std::string& p, int& h) override {
        return Fail("CreateNew") ? error : real_.CreateNew(p, h);
    }
    int Write(int h, const char* data, size_t size, size_t& written) override {
        // A write that fails has written part of its data, as a disk that fills up does.
        if (Fail("Write")) return real_.Write(h, data, size / 2, written), error;
        return real_.Write(h, data, size, written);
    }
    int Sync(int h) override { return Fail("Sync") ? error : real_.Sync(h); }
    int Close(int h) override {
        // The real handle is closed even when a failure is to be reported; otherwise each
        // simulated failure would leak an open file.
        int e = real_.Close(h);
        return Fail("Close") ? error : e;
    }
    int Rename(const std::string& a, const std::string& b) override {
        return Fail("Rename") ? error : real_.Rename(a, b);
    }
    int Remove(const std::string& p) override { return Fail("Remove") ? error : real_.Remove(p); }
    int SyncDir(const std::string& d) override {
        folderCalls.push_back("SyncDir " + d);
        return Fail("SyncDir") ? error : real_.SyncDir(d);
    }

  private:
    // Decides the fate of one call and uses up one failure, so an operation must ask exactly once.
    // The name is compared first, which keeps other operations from using up the count. With
    // failing "SyncDir" and times 1, the first SyncDir gets true and leaves 0, and the second gets
    // false.
    bool Fail(const char* op) {
        if (failing != op || times == 0) return false;
        if (times > 0) --times;
        return true;
    }
    engine::FileSystem& real_ = engine::RealFileSystem();
};

// Reads the bytes unchanged in binary mode. A file that cannot be opened gives an empty string, so
// a comparison with known content fails instead of throwing.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each step of a flush is checked: one error line, the old file kept while it can be, the store
// counts as unsaved, and the next flush writes the record.
TEST(FilePrefs, EveryFailedStepOfAFlushIsReportedAndRetried) {
    // Every round first saves "old" with nothing failing, so the folder exists and the second
    // flush has a good file to lose.
    for (const char* step :
         {"Remove", "CreateNew", "Write", "Sync", "Close", "Rename", "SyncDir"}) {
        SCOPED_TRACE(step);
        auto dir = TempDir("faulty");
        engine::CapturingLog log;
        FaultyFs faulty;
        engine::FilePrefs p(dir.string(), log, faulty);
        p.SetString("record", "old");
        p.Flush();
        // The saved bytes are compared later, which keeps the test independent of how the store
        // formats its JSON.
        const std::string old = ReadText(dir / "prefs.json");
        p.SetString("record", "new");
        faulty.failing = step;
        p.Flush();
        auto errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        // This is the system's text for EIO, the wrapper's default error, so the log must carry
        // the cause and not just the step.
        EXPECT_NE(errors[0].find("Input/output error"), std::string::npos) << errors[0];
        EXPECT_TRUE(p.FlushFailed());
        // The "Write" case leaves half the data in the temporary file, which the failing flush has
        // to clean up itself.
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        // SyncDir comes after the rename, so at that point the new content is already in place
        // although the flush counts as failed. A failure at any earlier step must leave the old
        // bytes untouched.
        bool renamed = faulty.failing == "SyncDir";
        EXPECT_EQ(ReadText(dir / "prefs.json") == old, !renamed);
        faulty.failing.clear();
        // Nothing is set in between, so the store itself must remember that its record is still
        // unsaved.
        p.Flush();
        EXPECT_FALSE(p.FlushFailed());
        EXPECT_EQ(engine::FilePrefs(dir.string(), log).GetString("record", ""), "new");
        EXPECT_TRUE(log.TakeErrors().empty());
    }
}

// Whatever sits where the save file should be, the start neither hangs, nor follows it, nor
// reads without end: it is moved aside with one error line and the game starts empty.
TEST(FilePrefs, ASaveFileThatIsNoRegularFileIsSetAsideUnread) {
    // `make` puts the odd entry at the path it is given, and `reason` is the part of the error
    // line that must name the cause.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "not a regular file"},
        {"a link to an endless device",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"a link to a good record",
         [](const fs::path& p) {
             // The target is a valid record holding "a", so a store that followed the link would
             // have the key and fail the HasKey check below.
             std::ofstream(p.string() + ".real") << R"({"a": 2})";
             fs::create_symlink(p.string() + ".real", p);
         },
         "not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "not a regular file"},
        {"over 1 MiB",
         [](const fs::path& p) {
             // The text is valid JSON, so only its size can be refused: the value alone has the
             // maximum length, and the 7 characters before it and 2 after it push the file 9 bytes
             // over.
             std::ofstream(p) << R"({"a": ")" << std::string(engine::FilePrefs::kMaxFileSize, 'x')
                              << "\"}";
         },
         "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dir = TempDir("hostile");
        fs::create_directories(dir);
        c.make(dir / "prefs.json");
        engine::CapturingLog log;
        engine::FilePrefs p(dir.string(), log);
        EXPECT_FALSE(p.HasKey("a"));
        auto errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // symlink_status looks at the entry itself, so a link counts as moved whatever it points
        // to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.json.bad1")));
        p.SetInt("a", 1);
        p.Flush();
        EXPECT_TRUE(log.TakeErrors().empty());
        EXPECT_EQ(engine::FilePrefs(dir.string(), log).GetInt("a", 0), 1);
        // Only the case of the link to a good record creates this file.
        if (fs::exists(dir / "prefs.json.real")) {
            EXPECT_EQ(ReadText(dir / "prefs.json.real"), R"({"a": 2})")
                << "the target is untouched";
        }
    }
}

// A link left where the temporary file goes is removed, never written through.
TEST(FilePrefs, AStaleTemporaryLinkIsNotFollowed) {
    auto dir = TempDir("tmplink");
    fs::create_directories(dir);
    std::ofstream(dir / "victim") << "keep me";
    // The link takes the very name the flush writes to, so opening it as it stands would replace
    // the content of "victim".
    fs::create_symlink(dir / "victim", dir / "prefs.json.tmp");
    engine::CapturingLog log;
    engine::FilePrefs p(dir.string(), log);
    p.SetInt("a", 1);
    p.Flush();
    EXPECT_TRUE(log.TakeErrors().empty());
    EXPECT_EQ(ReadText(dir / "victim"), "keep me");
    EXPECT_EQ(engine::FilePrefs(dir.string(), log).GetInt("a", 0), 1);
}

// A first save into folders that do not exist yet makes each new one lasting in its parent, once,
// top first; a parent whose sync failed is synced at the next save.
TEST(FilePrefs, AFirstSaveSyncsEachNewFolderIntoItsParent) {
    // TempDir leaves the root missing too, so the first save has three folders to make: the root,
    // a and b.
    auto root = TempDir("folders");
    const std::string a = (root / "a").string(), b = (root / "a" / "b").string();
    engine::CapturingLog log;
    FaultyFs faulty;
    faulty.failing = "SyncDir";
    // The single failure hits the first SyncDir, that of the system's temporary folder, which
    // holds the new root.
    faulty.times = 1;
    engine::FilePrefs p(b, log, faulty);
    p.SetInt("n", 1);
    p.Flush();
    EXPECT_TRUE(p.FlushFailed());
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    // The folders exist by now, so this flush makes none. It repeats the sync that failed, goes on
    // to the root and a, and ends with b, which holds the renamed file.
    p.Flush();
    EXPECT_FALSE(p.FlushFailed());
    const std::string top = root.parent_path().string();
    EXPECT_EQ(faulty.folderCalls,
              (std::vector<std::string>{"MakeDir " + root.string(), "MakeDir " + a, "MakeDir " + b,
                                        "SyncDir " + top, // failed: tried again below
                                        "SyncDir " + top, "SyncDir " + root.string(),
                                        "SyncDir " + a, "SyncDir " + b}));
    faulty.folderCalls.clear();
    p.Flush();
    // With the new folders settled, a later save syncs just the folder in which the file was
    // renamed.
    EXPECT_EQ(faulty.folderCalls, std::vector<std::string>{"SyncDir " + b});
    EXPECT_EQ(engine::FilePrefs(b, log).GetInt("n", 0), 1);
    EXPECT_TRUE(log.TakeErrors().empty());

    // A folder that cannot be made is one error line, and the next save makes it.
    auto other = TempDir("folders-fail");
    faulty.failing = "MakeDir";
    // The count ran down to 0 in the first half, so it has to be set again before anything can
    // fail.
    faulty.times = 1;
    engine::FilePrefs q((other / "c").string(), log, faulty);
    q.SetInt("n", 2);
    q.Flush();
    EXPECT_TRUE(q.FlushFailed());
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    q.Flush();
    EXPECT_EQ(engine::FilePrefs((other / "c").string(), log).GetInt("n", 0), 2);
}

// A save file that fails to be read (an I/O error, no permission) is tried again; one that
// keeps failing is left where it is, the game starts empty, and nothing is written over it.
TEST(FilePrefs, ASaveThatCannotBeReadIsRetriedThenLeftAloneAndNeverSavedOver) {
    for (int error : {EIO, EACCES}) {
        // One failure, the most failures that the last attempt can still make good, and a failure
        // at every attempt. Together with the two errors that makes six runs.
        for (int failures : {1, engine::FilePrefs::kReadAttempts - 1, -1}) {
            SCOPED_TRACE(std::string(std::strerror(error)) + ", failing " +
                         std::to_string(failures) + " times");
            auto dir = TempDir("unread");
            fs::create_directories(dir);
            const std::string record = R"({"presentScene": "room3"})";
            std::ofstream(dir / "prefs.json") << record;
            engine::CapturingLog log;
            FaultyFs faulty;
            faulty.failing = "ReadFile";
            faulty.error = error;
            faulty.times = failures;
            engine::FilePrefs p(dir.string(), log, faulty);
            // A failed read says nothing about the content, so the file must not be treated as
            // damaged.
            EXPECT_FALSE(fs::exists(dir / "prefs.json.bad1")) << "never moved aside";
            if (failures > 0) {
                EXPECT_EQ(p.GetString("presentScene", ""), "room3");
                EXPECT_TRUE(log.TakeErrors().empty());
                // The store recovered, so the checks on refusing to save do not apply to this run.
                continue;
            }
            EXPECT_FALSE(p.HasKey("presentScene"));
            auto errors = log.TakeErrors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("could not be read (" + std::string(std::strerror(error))),
                      std::string::npos)
                << errors[0];
            // "unreadable" is the wording for damaged content; a read error must not be reported
            // as that.
            EXPECT_EQ(errors[0].find("unreadable"), std::string::npos) << errors[0];
            p.SetString("presentScene", "room1");
            p.Flush();
            // The second refusal stays silent, yet FlushFailed must still be true after it.
            p.Flush();
            EXPECT_TRUE(p.FlushFailed());
            errors = log.TakeErrors();
            ASSERT_EQ(errors.size(), 1u) << "the refusal is said once";
            EXPECT_NE(errors[0].find("not saving"), std::string::npos) << errors[0];
            EXPECT_EQ(ReadText(dir / "prefs.json"), record);
            // This store uses the real file system, where the read works, so the untouched record
            // comes back whole.
            EXPECT_EQ(engine::FilePrefs(dir.string(), log).GetString("presentScene", ""), "room3")
                << "the next start reads it";
        }
    }
}

// A damaged save that cannot be moved aside (every spare name taken, or the rename fails) is
// never written over: the store says why and saves nothing.
TEST(FilePrefs, ADamagedSaveThatCannotBeSetAsideIsNeverSavedOver) {
    for (bool namesTaken : {true, false}) {
        SCOPED_TRACE(namesTaken ? "names .bad1 to .bad999 taken" : "the rename fails");
        auto dir = TempDir("noaside");
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << "{damaged";
        // Takes the 999 spare names with empty files, so the search for a free one has to give up.
        if (namesTaken)
            for (int i = 1; i < 1000; ++i)
                std::ofstream(dir / ("prefs.json.bad" + std::to_string(i)));
        engine::CapturingLog log;
        FaultyFs faulty;
        if (!namesTaken) faulty.failing = "Rename";
        engine::FilePrefs p(dir.string(), log, faulty);
        auto errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("could not be moved aside"), std::string::npos) << errors[0];
        // The rename would work from here on, so the refusal below comes from what the store
        // remembers of its start.
        faulty.failing.clear();
        p.SetInt("a", 1);
        p.Flush();
        p.Flush();
        EXPECT_TRUE(p.FlushFailed());
        EXPECT_EQ(log.TakeErrors().size(), 1u);
        EXPECT_EQ(ReadText(dir / "prefs.json"), "{damaged");
    }
}

// A folder at the temporary name is moved aside once, and the save goes on.
TEST(FilePrefs, AFolderAtTheTemporaryNameIsSetAsideAndTheSaveGoesOn) {
    auto dir = TempDir("tmpdir");
    fs::create_directories(dir / "prefs.json.tmp");
    // A folder with something in it cannot be removed by a plain remove, so the flush has to move
    // it, and the content proves that nothing was lost.
    std::ofstream(dir / "prefs.json.tmp" / "inside") << "kept";
    engine::CapturingLog log;
    engine::FilePrefs p(dir.string(), log);
    p.SetInt("a", 1);
    p.Flush();
    EXPECT_FALSE(p.FlushFailed());
    auto errors = log.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("kept as " + (dir / "prefs.json.tmp.bad1").string()),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(ReadText(dir / "prefs.json.tmp.bad1" / "inside"), "kept");
    // The temporary name is free again, so a second save finds nothing to move and logs nothing.
    p.Flush();
    EXPECT_TRUE(log.TakeErrors().empty());
    EXPECT_EQ(engine::FilePrefs(dir.string(), log).GetInt("a", 0), 1);
}

} // namespace

namespace {

// Game code that saves twice: a value, a flush, another value, another flush.
struct TwoSaves : engine::Controller {
    // The keys differ, so a write made at the first flush would hold one value and a write at the
    // end holds two.
    void Save() {
        // Reaches the store through the world's services, as game code does; the merging of
        // flushes is checked for a store obtained this way.
        engine::Prefs& p = *world().services().prefs;
        p.SetInt("taken", 1);
        p.Flush();
        p.SetInt("spent", 1);
        p.Flush();
    }
};

// Calls every operation on the controller's Save.
struct SaveCalls : engine::AssetSource {
    std::shared_ptr<const engine::Prefab> LoadPrefab(const std::string&) override { return {}; }
    std::shared_ptr<const engine::Prefab> LoadScenePrefab(const std::string&) override {
        return {};
    }
    std::vector<engine::ObjectRef> Build(engine::World&, const engine::Prefab&,
                                         engine::ObjectRef) override {
        return {};
    }
    bool Call(engine::Controller& c, const std::string&, const engine::Arg&) override {
        // The operation's name is ignored and the cast is unchecked, so this world may hold no
        // controller type but TwoSaves.
        static_cast<TwoSaves&>(c).Save();
        return true;
    }
};

// Whatever one handler, timer or lifecycle call saves reaches the disk in one write at its end;
// a flush outside them is written at once.
TEST(World, EachHandlerAndTimerWritesTheStoreOnce) {
    auto disk = std::make_shared<engine::PrefsDisk>();
    engine::MemoryPrefs prefs(disk);
    SaveCalls assets;
    engine::Services services;
    services.prefs = &prefs;
    engine::World world(services, assets);
    engine::ObjectRef obj = world.CreateObject("saver");
    auto* c = static_cast<TwoSaves*>(world.AddController(obj, std::make_unique<TwoSaves>()));
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"a handler", [&] { world.CallOp(*c, "Save", {}); }},
        {"a timer",
         [&] {
             world.Invoke(obj, 0, [c] { c->Save(); });
             world.Tick(0.1f);
         }},
        {"a handler calling another",
         [&] {
             // The timer's function saves directly and through CallOp, four flushes in all. The
             // inner handler's end must not write, because the outer call is still running.
             world.Invoke(obj, 0, [&] {
                 world.CallOp(*c, "Save", {});
                 c->Save();
             });
             world.Tick(0.1f);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Empties the disk for each case. This flush is a write of its own, so the counter is read
        // after it.
        prefs.DeleteAll();
        prefs.Flush();
        const size_t before = disk->writes;
        k.run();
        EXPECT_EQ(disk->writes - before, 1u);
        // Both keys are there, so the single write came after the second value was set.
        EXPECT_EQ(disk->values.size(), 2u);
    }
    world.services().prefs->Flush();
    // Each of the three cases wrote twice, once to reset and once for the handler or timer, and
    // this last flush adds the seventh.
    EXPECT_EQ(disk->writes, 7u) << "outside game code a flush writes at once";
}

} // namespace

namespace {

TEST(ValueForLog, QuotesShortValuesWholeAndCutsLongOnesAtACharacter) {
    // 64 characters of three bytes each, 192 bytes in all: the value must stay whole, which shows
    // that the limit counts characters and not bytes.
    const std::string kana64 = [] {
        std::string s;
        for (int i = 0; i < 64; ++i)
            s += "\u3042";
        return s;
    }();
    // The pairs sit on both sides of the limit: 64 characters stay as they are, and a 65th is
    // replaced by an ellipsis after the first 64.
    struct Case {
        std::string value, logged;
    } cases[] = {
        {"", ""},
        {"room3", "room3"},
        {std::string(64, 'x'), std::string(64, 'x')},
        {std::string(65, 'x'), std::string(64, 'x') + "…"},
        {std::string(900000, 'x'), std::string(64, 'x') + "…"},
        {kana64, kana64},
        {kana64 + "\u3044", kana64 + "…"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ValueForLog(c.value), c.logged) << c.value.size() << " bytes";
}

} // namespace
