#include "tools/solve/ModelProof.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/inventory/ItemCatalogue.h"
#include "game/screens/HintManager.h"

namespace solve {

namespace {

using game::Global;
using game::ItemCatalogue;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// The edges into each stage, in one array: from[first[t]] .. from[first[t + 1] - 1].
struct Into {
    std::vector<uint32_t> first, from;
    explicit Into(const StageGraph& g) : first(g.stages.size() + 1, 0), from(g.next.size()) {
        for (uint32_t t : g.next)
            ++first[t + 1];
        for (size_t i = 1; i < first.size(); ++i)
            first[i] += first[i - 1];
        std::vector<uint32_t> fill(first.begin(), first.end() - 1);
        for (size_t s = 0; s + 1 < g.first.size(); ++s)
            for (uint32_t k = g.first[s]; k < g.first[s + 1]; ++k)
                from[fill[g.next[k]]++] = static_cast<uint32_t>(s);
    }
    // The stages from which one of `targets` can be reached (the targets included).
    std::vector<char> CanReach(const std::vector<int>& targets) const {
        std::vector<char> can(first.size() - 1, 0);
        std::vector<uint32_t> todo(targets.begin(), targets.end());
        for (int t : targets)
            can[t] = 1;
        while (!todo.empty()) {
            const uint32_t t = todo.back();
            todo.pop_back();
            for (uint32_t k = first[t]; k < first[t + 1]; ++k)
                if (const uint32_t s = from[k]; !can[s]) {
                    can[s] = 1;
                    todo.push_back(s);
                }
        }
        return can;
    }
};

} // namespace

void ListModel(const game::HouseModel& m, std::ostream& out) {
    using EK = game::room::Effect::Kind;
    for (const game::HouseModel::Move& mv : m.moves) {
        out << mv.Label(m);
        if (mv.doorway) out << " [doorway]";
        if (mv.guard.Given()) out << " if " << mv.guard.Text();
        if (mv.mark)
            out << " marking " << Global::FlagName(mv.mark)
                << (mv.markWhen.Given() ? " if " + mv.markWhen.Text() : "");
        if (mv.uses >= 0) out << " using " << mv.uses;
        out << " ->";
        for (const game::room::Effect& e : mv.effects) {
            switch (e.kind) {
            case EK::Set:
            case EK::Clear:
                for (const Global::Flag& f : Global::Flags())
                    if (f.member == e.flag) out << (e.kind == EK::Set ? " +" : " -") << f.name;
                break;
            case EK::Place:
                out << " take " << e.item;
                break;
            case EK::Spend:
                out << " spend " << e.item;
                break;
            case EK::Move:
                out << " to " << e.room;
                break;
            case EK::Save:
                break;
            }
        }
        out << "\n";
    }
    const uint32_t kept = FlagsThatMatter(m);
    out << "flags kept in a stage:";
    for (size_t i = 0; i < Global::Flags().size(); ++i)
        if (kept >> i & 1u) out << " " << Global::Flags()[i].name;
    out << "\n";
}

std::string StageRecord(const game::HouseModel& m, const Stage& s) {
    nlohmann::json j = nlohmann::json::object();
    for (size_t i = 0; i < Global::Flags().size(); ++i)
        j[Global::Flags()[i].name] = (s.flags >> i & 1u) ? 1 : 0;
    int slot = 0;
    for (int n = 0; n < ItemCatalogue::kItemNumbers; ++n) {
        const int b = n < ItemCatalogue::kRealItems ? s.Item(n) : 0;
        j["status" + std::to_string(n)] = b == 1 ? "got" : b == 2 ? "used" : "";
        if (b == 1) j["positions" + std::to_string(slot++)] = n;
    }
    for (; slot < 10; ++slot)
        j["positions" + std::to_string(slot)] = -1;
    j["presentScene"] = m.places[s.room].name;
    j["bgm"] = 1;
    j["se"] = 1;
    return j.dump(2) + "\n";
}

std::string StageScript(const game::HouseModel& m, const StageGraph& g, int s,
                        const std::string& why, const std::string& recordFile) {
    std::vector<std::string> path;
    for (int t = s; g.parent[t] >= 0; t = g.parent[t])
        path.push_back(m.moves[g.via[t]].Label(m));
    std::string out = "# " + why + "\n# The model's way there from a new game (" +
                      std::to_string(path.size()) + " moves):\n";
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        out += "#   " + *it + "\n";
    out += "from-save " + recordFile + "\nwait 4.5\npress TitleManager.OnLoadBtn\n";
    out += "expect room \"" + m.places[g.stages[s].room].name + "\"\n";
    return out;
}

namespace {

// Every hint the scene shows before the ending names something still possible (it can still be
// done with; reaching the ending does whatever a hint names), and some hint but the general one
// is shown, as the search of the game checks its states.
template <class Report>
void ProveHints(const game::HouseModel& m, const StageGraph& g, const Into& into,
                const std::vector<char>& isEnding, Report& report, std::ostream& log) {
    using game::HintManager;
    const size_t n = g.stages.size();
    // Bit h: hint h done with, in each stage.
    std::vector<uint32_t> done(n, 0);
    Global record;
    for (size_t s = 0; s < n; ++s) {
        LoadStage(m, g.stages[s], record);
        for (int h = 1; h <= HintManager::kHints; ++h)
            if (isEnding[s] || HintManager::Solved(h, record)) done[s] |= 1u << h;
    }
    bool ok = true;
    std::vector<uint32_t> possible(n, 0); // bit h: hint h can still be done with
    for (int h = 1; h <= HintManager::kHints; ++h) {
        if (h == HintManager::kGeneralHint) continue;
        std::vector<int> targets;
        for (size_t s = 0; s < n; ++s)
            if (done[s] >> h & 1u) targets.push_back(static_cast<int>(s));
        const std::vector<char> can = into.CanReach(targets);
        int stale = -1;
        for (size_t s = 0; s < n; ++s) {
            if (can[s]) possible[s] |= 1u << h;
            if (stale < 0 && !isEnding[s] && !can[s] && !(done[s] >> h & 1u))
                stale = static_cast<int>(s);
        }
        if (stale >= 0) {
            report(stale, "hint " + std::to_string(h) + " shown but no longer possible",
                   "stalehint" + std::to_string(h));
            ok = false;
        }
    }
    for (size_t s = 0; s < n; ++s)
        if (!isEnding[s] && !(possible[s] & ~done[s])) {
            report(static_cast<int>(s), "no hint naming a next step", "hintgap");
            ok = false;
            break;
        }
    if (ok)
        log << "4. hints: before the ending, every stage shows a hint that names something still "
               "possible, and no hint names something impossible\n";
}

} // namespace

namespace {

// No sparkle shows on a spot through which nothing can change any more: each spot's sparkle,
// wherever the player can walk in a stage and it shows, must have some move through the spot
// still ahead. (A spot with up to 128 such marks is read in one pass over the stages.)
// The flags of the locks whose clues spot `spot` shows; false when one is no flag a stage holds.
bool ClueFlags(const game::HouseModel& m, const game::HouseModel::Spot& spot,
               const std::vector<Clue>& clues, uint32_t kept, uint32_t& flags) {
    flags = 0;
    const auto all = Global::Flags();
    for (const Clue& c : clues) {
        bool shown = false;
        for (const std::string& place : c.places)
            for (const std::string& s : spot.shows) {
                // The object itself, something inside it, or for a doorway its room.
                const std::string inside = s.back() == '/' ? s : s + "/";
                shown = shown || place == s || place.compare(0, inside.size(), inside) == 0;
            }
        if (!shown) continue;
        for (const game::HouseModel::Move& mv : m.moves) {
            if (mv.cls != c.cls || std::find(c.ops.begin(), c.ops.end(), mv.op) == c.ops.end())
                continue;
            for (const game::room::Effect& e : mv.effects)
                for (size_t i = 0; i < all.size(); ++i)
                    if (e.kind == game::room::Effect::Kind::Set && all[i].member == e.flag) {
                        if (!(kept >> i & 1u)) return false;
                        flags |= 1u << i;
                    }
        }
    }
    return true;
}

template <class Report>
void ProveSparkles(const game::HouseModel& m, const StageGraph& g,
                   const std::vector<char>& isEnding, const std::vector<Clue>& clues,
                   Report& report, std::ostream& log) {
    const size_t n = g.stages.size(), spots = std::min<size_t>(m.spots.size(), 128);
    using Mask = std::array<uint64_t, 2>;
    auto set = [](Mask& k, size_t i) { k[i >> 6] |= uint64_t(1) << (i & 63); };
    auto has = [](const Mask& k, size_t i) { return (k[i >> 6] >> (i & 63) & 1u) != 0; };
    // The spots each move goes through, and those it makes progress through: it takes or spends
    // an item, or sets a flag that no move clears (a door swung open and shut is no progress).
    std::vector<Mask> of(m.moves.size(), Mask{0, 0}), progress(m.moves.size(), Mask{0, 0});
    std::vector<bool Global::*> cleared;
    for (const game::HouseModel::Move& mv : m.moves)
        for (const game::room::Effect& e : mv.effects)
            if (e.kind == game::room::Effect::Kind::Clear) cleared.push_back(e.flag);
    for (size_t x = 0; x < spots; ++x)
        for (int mv : m.spots[x].moves) {
            set(of[mv], x);
            using EK = game::room::Effect::Kind;
            for (const game::room::Effect& e : m.moves[mv].effects)
                if (e.kind == EK::Place || e.kind == EK::Spend ||
                    (e.kind == EK::Set &&
                     std::find(cleared.begin(), cleared.end(), e.flag) == cleared.end()))
                    set(progress[mv], x);
        }
    // ahead[s]: the spots through which some move is made from s or a stage after it.
    std::vector<Mask> ahead(n, Mask{0, 0});
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t s = n; s-- > 0;) {
            Mask k = ahead[s];
            for (uint32_t e = g.first[s]; e < g.first[s + 1]; ++e) {
                const Mask& a = ahead[g.next[e]];
                const Mask& o = of[g.nextMove[e]];
                k[0] |= a[0] | o[0];
                k[1] |= a[1] | o[1];
            }
            if (k != ahead[s]) {
                ahead[s] = k;
                grew = true;
            }
        }
    }
    const StageModel model(m, g.keptFlags);
    Global record;
    bool ok = true;
    std::vector<char> reported(spots, 0), missing(spots, 0);
    std::vector<uint32_t> clueFlags(spots, 0);
    size_t unread = 0;
    for (size_t x = 0; x < spots; ++x) {
        const bool read = ClueFlags(m, m.spots[x], clues, g.keptFlags, clueFlags[x]);
        // Left unchecked: a clue of a lock whose flag no stage holds, and a spot that only
        // shows something (no move goes through it) and is no lock's clue: what it shows is
        // for a step the model cannot tie it to.
        if (!read || (m.spots[x].moves.empty() && !clueFlags[x])) {
            reported[x] = 1;
            ++unread;
        }
    }
    auto fail = [&](size_t s, const game::HouseModel::Spot& spot, const std::string& what,
                    const std::string& name) {
        ok = false;
        report(
            static_cast<int>(s),
            what + " " + spot.where + " (" + spot.cls + "." + spot.op + "), through which " +
                (name == "sparkle" ? "nothing can change any more" : "something can still change"),
            name + std::to_string(&spot - m.spots.data()));
    };
    for (size_t s = 0; s < n; ++s) {
        if (isEnding[s]) continue;
        bool loaded = false;
        auto holds = [&](const game::room::Cond& c) {
            if (!loaded) LoadStage(m, g.stages[s], record);
            loaded = true;
            return !c.Given() || c.Holds(record);
        };
        const std::vector<int>& walks = model.Walks(g.stages[s]);
        for (size_t x = 0; x < spots; ++x) {
            const game::HouseModel::Spot& spot = m.spots[x];
            if (std::find(walks.begin(), walks.end(), spot.place) == walks.end()) continue;
            // Progress through the spot can be made now: it must sparkle wherever it can be
            // tapped.
            bool now = false;
            for (uint32_t e = g.first[s]; e < g.first[s + 1] && !now; ++e)
                now = has(progress[g.nextMove[e]], x);
            if (!missing[x] && now && holds(spot.reach) && !holds(spot.shown)) {
                missing[x] = 1;
                fail(s, spot, "no sparkle on", "nosparkle");
            }
            // Nothing can change through it any more, and it shows no clue still needed (of a
            // lock still shut): it must not sparkle.
            if (reported[x] || has(ahead[s], x)) continue;
            if ((g.stages[s].flags & clueFlags[x]) != clueFlags[x]) continue;
            if (!holds(spot.shown)) continue;
            reported[x] = 1;
            fail(s, spot, "a sparkle on", "sparkle");
        }
    }
    if (ok)
        log << "5. sparkles: every spot sparkles where something can still change through it and "
               "only there ("
            << spots - unread << " spots; " << unread << " left unchecked)\n";
}

} // namespace

uint32_t FlagsHintsRead() {
    using game::HintManager;
    const auto flags = Global::Flags();
    Global g;
    uint64_t seed = 0x2545F4914F6CDD1Dull;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    static const char* kStatus[] = {"", "got", "used"};
    uint32_t read = 0;
    // Each flag turned on records drawn at random: a flag whose turn changes whether some hint
    // is done with is one the hints read.
    for (int trial = 0; trial < 4096; ++trial) {
        const uint64_t bits = next();
        for (size_t i = 0; i < flags.size(); ++i)
            g.*flags[i].member = (bits >> i & 1u) != 0;
        g.status.assign(ItemCatalogue::kItemNumbers, "");
        for (int n = 0; n < ItemCatalogue::kRealItems; ++n)
            g.status[n] = kStatus[next() % 3];
        for (size_t i = 0; i < flags.size(); ++i) {
            uint32_t before = 0, after = 0;
            for (int h = 1; h <= HintManager::kHints; ++h)
                before |= uint32_t(HintManager::Solved(h, g)) << h;
            g.*flags[i].member = !(g.*flags[i].member);
            for (int h = 1; h <= HintManager::kHints; ++h)
                after |= uint32_t(HintManager::Solved(h, g)) << h;
            g.*flags[i].member = !(g.*flags[i].member);
            if (before != after) read |= 1u << i;
        }
    }
    return read;
}

std::vector<Clue> ReadClues(std::istream& in) {
    std::vector<Clue> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t a = line.find(" : "), b = a == std::string::npos ? a : line.find(" : ", a + 3);
        if (b == std::string::npos) continue;
        Clue c;
        c.cls = line.substr(0, a);
        std::istringstream places(line.substr(a + 3, b - a - 3)), ops(line.substr(b + 3));
        for (std::string w; places >> w;)
            if (w != "and" && w != "or") c.places.push_back(w);
        for (std::string w; ops >> w;)
            c.ops.push_back(w);
        out.push_back(std::move(c));
    }
    return out;
}

bool ProveModel(const game::HouseModel& m, const std::filesystem::path& out, std::ostream& log,
                size_t maxStages, bool hints, const std::vector<Clue>& clues) {
    const auto began = std::chrono::steady_clock::now();
    StageGraph g;
    std::string error;
    const bool searched = SearchStages(m, g, error, maxStages, hints ? FlagsHintsRead() : 0);
    if (!searched) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        log << "FAIL: " << error << " (" << g.stages.size() << " stages found in " << seconds
            << " s)\n";
        return false;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    log << "the model: " << m.moves.size() << " moves in " << m.places.size()
        << " places; searched " << g.stages.size() << " stages in " << seconds << " s\n";
    bool ok = true;
    auto report = [&](int s, const std::string& what, const std::string& name) {
        std::filesystem::create_directories(out);
        Write(out / (name + ".json"), StageRecord(m, g.stages[s]));
        Write(out / (name + ".txt"),
              StageScript(m, g, s, "The nearest stage with " + what + ".", name + ".json"));
        log << "FAIL: " << what << "; the nearest after " << g.Moves(s)
            << " moves: " << (out / (name + ".txt")).string() << "\n";
        ok = false;
    };
    if (g.endings.empty()) {
        report(0, "no way to the ending from a new game", "noending");
        return false;
    }
    log << "1. the ending is reachable: " << g.Moves(g.endings.front()) << " moves\n";
    const Into into(g);
    const std::vector<char> toEnd = into.CanReach(g.endings);
    int deadEnds = 0, firstDead = -1;
    for (size_t s = 0; s < g.stages.size(); ++s)
        if (!toEnd[s]) {
            ++deadEnds;
            if (firstDead < 0) firstDead = static_cast<int>(s);
        }
    if (firstDead >= 0)
        report(firstDead, std::to_string(deadEnds) + " stages with no way to the ending",
               "deadend");
    else
        log << "2. no dead end: the ending can be reached from each of the " << g.stages.size()
            << " stages\n";
    // An item still carried at the ending is no fault: guessing may leave a side branch undone.
    std::vector<char> isEnding(g.stages.size(), 0);
    for (int e : g.endings)
        isEnding[e] = 1;
    bool stranded = false;
    for (int n = 0; n < ItemCatalogue::kRealItems; ++n) {
        std::vector<int> spent;
        for (size_t s = 0; s < g.stages.size(); ++s)
            if (g.stages[s].Item(n) == 2) spent.push_back(static_cast<int>(s));
        const std::vector<char> canSpend = into.CanReach(spent);
        for (size_t s = 0; s < g.stages.size(); ++s)
            if (g.stages[s].Item(n) == 1 && !canSpend[s] && !isEnding[s]) {
                report(static_cast<int>(s),
                       "item " + std::to_string(n) + " carried and never spent",
                       "stranded" + std::to_string(n));
                stranded = true;
                break;
            }
    }
    if (!stranded)
        log << "3. no stranded item: wherever an item is carried it can still be spent\n";
    if (hints) ProveHints(m, g, into, isEnding, report, log);
    if (hints) ProveSparkles(m, g, isEnding, clues, report, log);
    if (ok) log << "the house is proved over " << g.stages.size() << " stages, guessing included\n";
    return ok;
}

} // namespace solve
