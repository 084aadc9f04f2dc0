// Randomised power cuts under the save store: saves of random sizes on one simulated disk, the
// power cut at a random step of a random save, a random part of what was not yet synced lost
// (sectors dropped, torn, out of order; folder changes undone), then the save read back.
// Each cut must give back the save last acknowledged or the one being written, never an older
// or an unreadable one; the disk as it came back carries on into the next round, but for one
// round in five, which starts on an empty disk, as a first start does: the save's folder and
// the one above it are made by that round's first save, and a cut may undo them.
//
//   build/release/tenrooms_power_cuts [CUTS] [SEED]     (100000 cuts by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/services/CapturingLog.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/SimulatedDisk.h"

int main(int argc, char** argv) {
    const long cuts = argc > 1 ? std::atol(argv[1]) : 100000;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261224u);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto start = std::chrono::steady_clock::now();

    const std::string folder = "/data/tenrooms";
    engine::CapturingLog log;
    engine::SimulatedDisk disk;
    int acknowledged = 0; // the save number the last finished save wrote (0: none yet)
    long unreadable = 0, older = 0, newer = 0, sectorsSeen = 0, firstStarts = 0;
    for (long round = 0; round < cuts; ++round) {
        if (round == 0 || chance(20)) {
            disk = engine::SimulatedDisk();
            acknowledged = 0;
            ++firstStarts;
        }
        engine::FilePrefs prefs(folder, log, disk);
        // One to three saves, the power cut somewhere in them (or just after).
        disk.CutPowerAfter(disk.Operations() + random() % 24);
        int inFlight = acknowledged;
        for (int save = 0; save < 3 && !disk.PowerIsCut(); ++save) {
            inFlight = acknowledged + 1;
            prefs.SetInt("n", inFlight);
            prefs.SetString("text", std::string(random() % 3000, 'x'));
            prefs.Flush();
            if (!disk.PowerIsCut() && !prefs.FlushFailed()) acknowledged = inFlight;
        }
        log.TakeErrors();
        engine::SimulatedDisk::Damage damage;
        const int keepPercent = static_cast<int>(random() % 101);
        for (size_t i = 0; i < disk.PendingSectors(); ++i)
            damage.sectorsKept.push_back(chance(keepPercent));
        damage.folderChangesKept = random() % (disk.PendingFolderChanges() + 1);
        sectorsSeen += static_cast<long>(disk.PendingSectors());
        disk = disk.AfterPowerCut(damage);

        engine::FilePrefs back(folder, log, disk);
        const int n = back.GetInt("n", 0);
        if (!log.TakeErrors().empty()) {
            ++unreadable;
            acknowledged = 0; // it was set aside: the next round starts empty
        } else if (n != acknowledged && n != inFlight) {
            ++older;
            std::printf("round %ld: read back save %d; acknowledged %d, in flight %d\n", round, n,
                        acknowledged, inFlight);
        } else {
            newer += n != acknowledged;
            acknowledged = n;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("power cuts: %ld in %.1f s (%ld on a first start, the folder not made yet); %ld "
                "unsynced sectors at risk; read back the save in flight %ld times, the "
                "acknowledged one otherwise; unreadable %ld, older %ld\n",
                cuts, seconds, firstStarts, sectorsSeen, newer, unreadable, older);
    return unreadable == 0 && older == 0 ? 0 : 1;
}
