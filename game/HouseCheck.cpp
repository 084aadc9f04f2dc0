/*
 * Finds gaps between what the house's controller classes declare and the items, files and sprites
 * that exist. CheckHouse gathers each class once from the files, adds the buttons that call its
 * handlers from the house model, and hands the list to CheckHouseFacts. That groups the facts by
 * item number and writes a sentence per problem. Problems found while building the model are added
 * after those.
 */
#include "game/HouseCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/HouseModel.h"
#include "game/inventory/ItemCatalogue.h"

namespace game {

namespace {

using Kind = engine::ProgressFact::Kind;

// Words the culprit of a problem: the place, the class, then the lock, creation or handler that
// the fact comes from. Only a Moves fact looks up its button; others, and moves with no known
// button, use the place where the class was first found.
std::string Doer(const ClassUse& use, const engine::ProgressFact& f) {
    // A move to a room is blamed on the button that makes it (the arrow's file).
    auto caller = f.kind == Kind::Moves ? use.callers.find(f.op) : use.callers.end();
    std::string who =
        (caller != use.callers.end() ? caller->second : use.where) + ": " + use.cls->name;
    // Tested before the handler name, so a lock's fact is worded as the lock's whether or not op
    // is empty.
    if (f.byLock) return who + " (its lock's opening)";
    return f.op.empty() ? who + " (on creation)" : who + " handler '" + f.op + "'";
}

std::string Joined(const std::vector<std::string>& places) {
    std::string out;
    for (const std::string& p : places)
        out += (out.empty() ? "" : "; ") + p;
    return out;
}

} // namespace

std::vector<std::string>
CheckHouseFacts(const std::vector<ClassUse>& uses,
                const std::function<bool(const std::string&)>& fileExists,
                const std::function<bool(const std::string&)>& spriteExists) {
    std::vector<std::string> problems;
    // Keyed by item number, one entry per fact, so the size of a placed list is the number of
    // times the item is placed.
    std::map<int, std::vector<std::string>> placed, made, spent;
    for (const ClassUse& use : uses) {
        if (!use.cls) continue;
        for (const engine::ProgressFact& f : use.cls->facts) {
            if (f.kind == Kind::Places) placed[f.item].push_back(Doer(use, f));
            if (f.kind == Kind::Makes) made[f.item].push_back(Doer(use, f));
            if (f.kind == Kind::Spends) spent[f.item].push_back(Doer(use, f));
            if (f.kind == Kind::Moves && !fileExists("GameScenes/" + f.name + ".json"))
                problems.push_back(Doer(use, f) + " moves to room '" + f.name +
                                   "', which has no template GameScenes/" + f.name + ".json");
        }
    }
    // Walks the catalogue and not the facts, so an item that no class mentions is still checked;
    // indexing the maps gives it empty lists.
    for (int n = 0; n < ItemCatalogue::kRealItems; ++n) {
        const std::string item = "item " + std::to_string(n);
        const std::vector<std::string>& at = placed[n];
        const std::string by = at.empty() ? "" : " (placed by " + at.front() + ")";
        if (!spriteExists(ItemCatalogue::IconPath(n)))
            problems.push_back(ItemCatalogue::IconPath(n) + ": " + item + by +
                               " has no icon; draw icons/icon" + std::to_string(n) + ".svg");
        if (!fileExists(ItemCatalogue::ViewPath(n) + ".json"))
            problems.push_back(ItemCatalogue::ViewPath(n) + ".json: " + item + by +
                               " has no item view");
        // Being made is enough to pass here, while the next check counts placements only: an item
        // made twice and placed once is no problem.
        if (at.empty() && made[n].empty())
            problems.push_back(item + " is in the item catalogue, but no pickup or handler of the "
                                      "house's files gives it");
        if (at.size() > 1)
            problems.push_back(item + " is placed " + std::to_string(at.size()) +
                               " times, where one pickup may hold it: " + Joined(at));
        // A side branch too: an item carried and never spent is a stranded item to the solver.
        if (spent[n].empty())
            problems.push_back(item + by +
                               " is spent nowhere: no use spot or handler of the house's files "
                               "spends it (every item needs one, a side branch too)");
    }
    return problems;
}

std::vector<std::string> CheckHouse(engine::DataLoader& loader) {
    std::vector<ClassUse> uses;
    std::set<std::string> seen;
    const std::vector<std::string> files = loader.ListFiles();
    for (const std::string& file : files) {
        std::shared_ptr<const engine::Prefab> prefab = loader.LoadAnyFile(file);
        if (!prefab) continue;
        // The null test comes first because the name is read through cls; insert then succeeds
        // only for a name not seen before, so the first file listed gives the class its place.
        for (const engine::PrefabNode& node : prefab->nodes)
            for (const engine::ControllerDef& c : node.controllers)
                if (c.cls && seen.insert(c.cls->name).second)
                    uses.push_back({file + ": object '" + node.path + "'", c.cls});
    }
    const std::set<std::string> packaged(files.begin(), files.end());
    // The model of the house's progress: every move reachable by a button, every flag a guard
    // reads set by some move. Its buttons tell which file holds the arrow of each doorway.
    std::vector<std::string> modelProblems;
    const HouseModel model = BuildHouseModel(loader, modelProblems);
    // emplace keeps an existing entry, so when several buttons call one handler, the first in the
    // model's order is blamed. This must run before CheckHouseFacts, which reads callers.
    for (ClassUse& use : uses)
        for (const HouseModel::Move& m : model.moves)
            if (m.cls == use.cls->name) use.callers.emplace(m.op, m.where);
    std::vector<std::string> problems = CheckHouseFacts(
        uses, [&](const std::string& f) { return packaged.count(f) > 0; },
        [&](const std::string& s) { return loader.SpriteExists(s); });
    problems.insert(problems.end(), modelProblems.begin(), modelProblems.end());
    return problems;
}

} // namespace game
