#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/HouseModel.h"
#include "tools/solve/StageSearch.h"

namespace solve {

/// The record of a stage, as the game saves it (prefs.json), and a driver script that loads it.
std::string StageRecord(const game::HouseModel& model, const Stage& s);
std::string StageScript(const game::HouseModel& model, const StageGraph& g, int s,
                        const std::string& why, const std::string& recordFile);

/// The model's moves, one a line: where, guard, item, effects; and the flags stages keep.
void ListModel(const game::HouseModel& model, std::ostream& out);

/// The proof over the model: the ending reachable, no dead end, no stranded item; with `hints`,
/// also every hint the scene shows before the ending still possible, some hint shown, and no
/// sparkle on a spot through which nothing can change any more (a spot that shows a clue stays
/// worth a tap while the clue's lock is shut, as `clues` say). Prints
/// each result, writes a record and a script into the nearest failing stage into `out`; true when
/// the house is proved.
/// Where a lock's clue is seen: the lock's class, the objects that show it, and the handlers that
/// enter it (a line of tools/solve/locks.txt: "CLASS : PLACE [and|or PLACE]... : OP...").
struct Clue {
    std::string cls;
    std::vector<std::string> places, ops;
};
std::vector<Clue> ReadClues(std::istream& in);

bool ProveModel(const game::HouseModel& model, const std::filesystem::path& out, std::ostream& log,
                size_t maxStages = 0, bool hints = false, const std::vector<Clue>& clues = {});

/// The progress flags the hint scene reads (whether a hint is done with), probed on records.
uint32_t FlagsHintsRead();

} // namespace solve
