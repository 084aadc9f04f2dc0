// A power cut at any step of a save, with anything a disk may lose of what was not yet synced,
// leaves the save that was last acknowledged or the one being written, and never an unreadable
// one; an acknowledged save survives every cut after it.
#include <gtest/gtest.h>

#include "engine/services/CapturingLog.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/SimulatedDisk.h"

namespace {

using engine::SimulatedDisk;

constexpr const char* kDir = "/save";

// Save number `n` of a run; `size` bytes of text make it span that many sectors.
void Fill(engine::Prefs& p, int n, size_t size) {
    p.SetInt("n", n);
    p.SetString("text", std::string(size, static_cast<char>('a' + n % 26)));
}

// Every damage a cut may bring to what is pending: all or none of the unsynced sectors, torn
// after each one, each one alone, each one missing; each with every number of folder changes.
std::vector<SimulatedDisk::Damage> EveryDamage(const SimulatedDisk& disk) {
    const size_t n = disk.PendingSectors();
    std::vector<std::vector<bool>> sectorSets = {std::vector<bool>(n, true),
                                                 std::vector<bool>(n, false)};
    for (size_t i = 0; i < n; ++i) {
        std::vector<bool> torn(n, false), alone(n, false), missing(n, true);
        std::fill(torn.begin(), torn.begin() + static_cast<long>(i), true);
        alone[i] = true;
        missing[i] = false;
        sectorSets.insert(sectorSets.end(), {torn, alone, missing});
    }
    std::vector<SimulatedDisk::Damage> out;
    for (size_t kept = 0; kept <= disk.PendingFolderChanges(); ++kept)
        for (const auto& sectors : sectorSets)
            out.push_back({sectors, kept});
    return out;
}

// Cuts save number `previous + 1` of `size` bytes into `dir` after each of its steps, and reads
// back every disk a cut may leave; returns how many were read.
long EveryCutOfTheNextSave(const SimulatedDisk& base, const std::string& dir, int previous,
                           size_t size) {
    engine::CapturingLog log;
    const int next = previous + 1;
    auto textOf = [size](int n) {
        return n == 0 ? std::string() : std::string(size, static_cast<char>('a' + n % 26));
    };
    // Counts the steps of one whole save.
    SimulatedDisk counted = base;
    size_t before = counted.Operations();
    {
        engine::FilePrefs p(dir, log, counted);
        Fill(p, next, size);
        p.Flush();
    }
    const size_t steps = counted.Operations() - before;
    EXPECT_GE(steps, 7u);
    long states = 0;
    for (size_t cut = 0; cut <= steps; ++cut) {
        SimulatedDisk disk = base;
        disk.CutPowerAfter(before + cut);
        engine::FilePrefs p(dir, log, disk);
        Fill(p, next, size);
        p.Flush();
        const bool acknowledged = !disk.PowerIsCut() && !p.FlushFailed();
        EXPECT_EQ(acknowledged, cut == steps) << "cut after " << cut;
        log.TakeErrors(); // the save that lost its power may report it
        for (const auto& damage : EveryDamage(disk)) {
            SimulatedDisk after = disk.AfterPowerCut(damage);
            engine::FilePrefs back(dir, log, after);
            ++states;
            EXPECT_TRUE(log.TakeErrors().empty()) << "cut after " << cut;
            int n = back.GetInt("n", 0);
            if (!(n == next || (n == previous && !acknowledged))) {
                ADD_FAILURE() << "cut after " << cut << " of " << steps << ": save " << n;
                return states;
            }
            EXPECT_EQ(back.GetString("text", ""), textOf(n));
            // What came back is saved over again as if nothing had happened.
            Fill(back, next + 1, size);
            back.Flush();
            EXPECT_EQ(engine::FilePrefs(dir, log, after).GetInt("n", 0), next + 1);
            EXPECT_TRUE(log.TakeErrors().empty());
        }
    }
    return states;
}

TEST(PowerCut, EveryCutPointAndDamageLeavesTheOldOrTheNewSave) {
    long states = 0;
    for (auto [size, staleTemporary] :
         {std::pair<size_t, bool>{10, false}, {700, false}, {1500, false}, {1500, true}}) {
        SCOPED_TRACE("a save of " + std::to_string(size) + " bytes of text" +
                     (staleTemporary ? ", a temporary file left by an earlier cut" : ""));
        engine::CapturingLog log;
        SimulatedDisk base;
        {
            engine::FilePrefs p(kDir, log, base);
            Fill(p, 1, size);
            p.Flush();
        }
        if (staleTemporary) {
            int h = -1;
            size_t n = 0;
            base.CreateNew(std::string(kDir) + "/prefs.json.tmp", h);
            base.Write(h, "{\"n\": 9", 7, n);
            base.Sync(h);
            base.Close(h);
            base.SyncDir(kDir);
        }
        ASSERT_TRUE(log.TakeErrors().empty());
        states += EveryCutOfTheNextSave(base, kDir, 1, size);
    }
    EXPECT_GT(states, 100);
    std::printf("power cuts: %ld disk states after a cut read back\n", states);
}

// The very first save, into folders that do not exist yet: once acknowledged, no cut undoes it.
TEST(PowerCut, TheFirstSaveIntoNewFoldersSurvivesEveryCut) {
    SimulatedDisk empty;
    ASSERT_EQ(empty.MakeDir("/home"), 0);
    ASSERT_EQ(empty.SyncDir("/"), 0);
    EXPECT_GT(EveryCutOfTheNextSave(empty, "/home/x/a/b", 0, 700), 50);
}

// The simulated disk itself: what it loses is what a real one may.
TEST(PowerCut, TheDiskKeepsOnlyWhatWasSynced) {
    SimulatedDisk disk;
    int h = -1;
    size_t n = 0;
    EXPECT_EQ(disk.CreateNew("/d/a", h), ENOENT) << "no folder /d yet";
    ASSERT_EQ(disk.MakeDir("/d"), 0);
    ASSERT_EQ(disk.CreateNew("/d/a", h), 0);
    std::string data(SimulatedDisk::kSector + 10, 'x');
    ASSERT_EQ(disk.Write(h, data.data(), data.size(), n), 0);
    ASSERT_EQ(disk.Sync(h), 0);
    ASSERT_EQ(disk.SyncDir("/d"), 0);
    std::string out;
    auto read = [&](SimulatedDisk d) { return d.ReadFile("/d/a", 1 << 20, out); };
    EXPECT_EQ(read(disk.AfterPowerCut({{}, 0})), ENOENT)
        << "the file is synced into /d, but /d itself is not in /";
    ASSERT_EQ(disk.SyncDir("/"), 0);
    EXPECT_EQ(read(disk.AfterPowerCut({{}, 0})), 0);

    ASSERT_EQ(disk.CreateNew("/d/c", h), 0);
    ASSERT_EQ(disk.Write(h, data.data(), data.size(), n), 0);
    EXPECT_EQ(disk.PendingSectors(), 2u);
    auto readC = [&](SimulatedDisk d) { return d.ReadFile("/d/c", 1 << 20, out); };
    EXPECT_EQ(readC(disk.AfterPowerCut({{true, true}, 0})), ENOENT) << "its creation is undone";
    EXPECT_EQ(readC(disk.AfterPowerCut({{false, true}, 1})), 0);
    EXPECT_EQ(out, std::string(SimulatedDisk::kSector, '\0') + std::string(10, 'x'))
        << "a later sector landed alone";
    ASSERT_EQ(disk.Sync(h), 0);
    ASSERT_EQ(disk.SyncDir("/d"), 0);
    ASSERT_EQ(disk.Rename("/d/c", "/d/b"), 0);
    EXPECT_EQ(readC(disk.AfterPowerCut({{}, 0})), 0) << "the rename is undone";
    EXPECT_EQ(out, data);
    disk.CutPowerAfter(disk.Operations());
    EXPECT_EQ(disk.SyncDir("/d"), EIO);
    EXPECT_TRUE(disk.PowerIsCut());
}

} // namespace
