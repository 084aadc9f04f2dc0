// Proves that the house can always be escaped: searches everything a player can do in the real
// game, from a new game, then reads the state graph for the ending, dead ends, stranded items
// and hint gaps, and writes the puzzle chart.
//
// usage: solve [--model] [--list] [--assets DIR] [--limit N] [--locks FILE] [OUT_DIR]
//        solve [--jobs N] [--clues] [--guess CLASS] [--assets DIR] [--limit N] [--known FILE]
//              [--sight-fails] [--sample] WALKTHROUGH LOCKS LABELS OUT_DIR
// Without input files (--model says so outright): the search over the model of the house's
// progress (every stage a player can reach, guessing included; --limit: the most stages, none by
// default), which fails with a save record and a driver script into the nearest failing stage in
// OUT_DIR (default: "model-proof"); --list prints the model's moves instead; --locks FILE: where
// the clues are seen (default: the source tree's tools/solve/locks.txt).
// Otherwise: the search of the real game, as follows.
// Writes OUT_DIR/walkthrough.txt (the shortest way to the ending, as a driver script),
// OUT_DIR/puzzle-chart.dot, OUT_DIR/hints/next.json (the hint to try next per stage of progress:
// from the search with --clues it points a player only at steps whose clues they have seen),
// and for each failure a driver script into it. Exits 1 on a failure.
// --jobs: processes that share the search (default: the cores this process may run on).
// --clues: a lock's solution is entered only once its clue has been seen (without it, as soon
//   as the lock's buttons are on screen: a player may guess).
// --guess CLASS: with --clues, that lock (the option may come again) is entered whenever its
//   buttons are on screen all the same.
// --assets: search the game as another asset folder makes it.
// --limit: the most states searched (by default 64 for each stage of the model, at least
//   2,000,000).
// What the player sees going wrong (silent taps, unseen solves, refused taps) fails the run
// unless --known FILE lists it (then it is printed); --sight-fails fails on those too.
// --sample: a search that stops at its limit is no failure by itself: it proves nothing, and
//   what the player sees going wrong in the states it reached is reported as usual.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include <sched.h>

#include "app/AppOptions.h"
#include "engine/data/Loader.h"
#include "game/HouseModel.h"
#include "game/core/Global.h"
#include "game/registry.h"
#include "tools/solve/Analysis.h"
#include "tools/solve/Chart.h"
#include "tools/solve/Conformance.h"
#include "tools/solve/Explorer.h"
#include "tools/solve/HintOut.h"
#include "tools/solve/ModelProof.h"

namespace {

// Writes a file of the results; a file that cannot be written ends the run as a failure.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    out.close();
    if (!out) {
        std::cout << "FAIL: cannot write " << file.string() << "\n";
        std::exit(1);
    }
}

// Prints one finding and writes the shortest way into its nearest state as a script. True when
// there is nothing to report.
bool Report(const solve::Graph& g, const solve::Finding& f, const std::string& what,
            const std::filesystem::path& script) {
    if (f.count == 0) return true;
    Write(script, g.Script(f.first, "The shortest way into a state with " + what + "."));
    std::cout << "FAIL: " << f.count << " states with " << what << "; the nearest after "
              << f.firstTaps << " taps: " << script.string() << "\n";
    return false;
}

// What the player sees going wrong that is known and being mended, one a line: "kind : what",
// the kind silent, unseen or refused, and what is the move's label (for refused: "room NAME").
std::set<std::string> ReadKnownSightings(std::istream& in) {
    std::set<std::string> known;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') known.insert(l);
    return known;
}

// Prints what the player sees going wrong, per kind, and writes a script into the nearest of
// each kind. False when something not in `known` is seen, or anything with `strict`.
bool ReportSightings(const solve::Graph& g, const std::filesystem::path& out,
                     const std::set<std::string>& known, bool strict) {
    static const char* const kKind[] = {"silent", "unseen", "refused"};
    static const char* const kWhat[] = {
        "a press on a sparkling spot that changes nothing and plays no sound",
        "progress made (a flag set or an item taken) with nothing visible changing",
        "every tap in the room refused for more than a second while the game is busy"};
    static const char* const kFile[] = {"silenttap.txt", "unseensolve.txt", "refused.txt"};
    bool clean = true;
    std::set<std::string> found;
    for (int k = 0; k < solve::Sighting::Kinds; ++k) {
        // Per thing seen: how often, and the sighting the fewest taps reach.
        std::map<std::string, std::pair<size_t, const solve::Sighting*>> things;
        for (const solve::Sighting& x : g.sightings) {
            if (x.kind != k) continue;
            const std::string what =
                std::string(kKind[k]) + " : " +
                (k == solve::Sighting::RefusedStretch ? "room " + g.rooms[g.info[x.state].room]
                                                      : g.moves[x.move].label);
            auto& t = things[what];
            ++t.first;
            if (!t.second || g.Taps(x.state) < g.Taps(t.second->state)) t.second = &x;
        }
        if (things.empty()) std::cout << 5 + k << ". never " << kWhat[k] << "\n";
        int n = 0;
        for (const auto& [what, t] : things) {
            found.insert(what);
            const bool fails = strict || !known.count(what);
            clean = clean && !fails;
            const std::filesystem::path file =
                out /
                (std::string(kFile[k]).insert(std::strlen(kFile[k]) - 4, std::to_string(++n)));
            std::string script = g.Script(t.second->state, std::string("The shortest way to ") +
                                                               kWhat[k] + ": its last move.");
            for (const std::string& l : g.moves[t.second->move].lines)
                script += l + "\n";
            Write(file, script);
            std::cout << (fails ? "FAIL: " : "KNOWN: ") << t.first << " moves with " << kWhat[k]
                      << ": [" << what << "]; the nearest: " << file.string() << "\n";
        }
    }
    for (const std::string& what : known)
        if (!found.count(what))
            std::cout << "no longer seen, take it off the known list: [" << what << "]\n";
    return clean;
}

// What a search that ran away has found: per progress flag and item, in how many states it is
// set, so the part of the house that multiplies the states shows.
void PrintGrowth(const solve::Graph& g) {
    std::set<std::pair<uint32_t, std::string>> stages;
    std::vector<size_t> flags(32), items(g.info[0].items.size());
    for (const solve::StateInfo& s : g.info) {
        std::string it;
        for (size_t i = 0; i < s.items.size(); ++i) {
            it += static_cast<char>('0' + static_cast<int>(s.items[i]));
            if (s.items[i] != solve::ItemStatus::NotTaken) ++items[i];
        }
        stages.insert({s.flags, it});
        for (size_t f = 0; f < flags.size(); ++f)
            if (s.flags >> f & 1u) ++flags[f];
    }
    std::cout << g.size() << " states in " << stages.size() << " stages of progress; states with";
    const auto& names = game::Global::Flags();
    for (size_t f = 0; f < names.size(); ++f)
        std::cout << " " << names[f].name << ":" << flags[f];
    for (size_t i = 0; i < items.size(); ++i)
        std::cout << " item" << i << ":" << items[i];
    std::cout << "\n";
}

// The cores this process may run on (a taskset or a container's limit), else the machine's.
int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The proof over the model of the house, built from the assets' templates and the class tables.
// The model of the house the asset folder makes (the game's own when empty).
game::HouseModel LoadHouseModel(const std::string& assetDir, std::vector<std::string>& problems) {
    app::AppOptions o;
    o.assetDir = assetDir;
    engine::Registry registry;
    game::RegisterGameClasses(registry);
    engine::DataLoader loader(app::ResolveAssetDir(o), registry, nullptr);
    return game::BuildHouseModel(loader, problems);
}

int ProveTheModel(const std::string& assetDir, const std::filesystem::path& out, size_t limit,
                  bool list, const std::string& locks) {
    std::vector<std::string> problems;
    const game::HouseModel model = LoadHouseModel(assetDir, problems);
    for (const std::string& p : problems)
        std::cout << "FAIL: " << p << "\n";
    if (list) {
        solve::ListModel(model, std::cout);
        return problems.empty() ? 0 : 1;
    }
    std::ifstream lockList(locks);
    if (!lockList) {
        std::cout << "FAIL: cannot read " << locks << "\n";
        return 1;
    }
    const bool proved =
        solve::ProveModel(model, out, std::cout, limit, true, solve::ReadClues(lockList));
    return problems.empty() && proved ? 0 : 1;
}

// The stages of the house's model, guessing included; 0 when it cannot be searched.
size_t ModelStages(const std::string& assetDir) {
    std::vector<std::string> problems;
    const game::HouseModel model = LoadHouseModel(assetDir, problems);
    solve::StageGraph g;
    std::string error;
    solve::SearchStages(model, g, error);
    return g.stages.size();
}

// Checks every move of the searched game against the model of the house; a move the model does
// not make fails, with a script that plays into it.
bool CheckTheModel(const std::string& assetDir, const solve::Graph& graph,
                   const std::filesystem::path& script) {
    std::vector<std::string> problems;
    const game::HouseModel model = LoadHouseModel(assetDir, problems);
    size_t stages = 0;
    const std::vector<solve::Mismatch> found = solve::CheckAgainstModel(model, graph, stages);
    if (found.empty()) {
        std::cout << "9. the model agrees with the game: each move of the game is one of the "
                     "model's, and each of the model's but a guessed entry is one of the game's, "
                     "through "
                  << stages << " of its stages\n";
        return true;
    }
    const solve::Mismatch& f = found.front();
    int move = -1;
    for (size_t k = 0; k < graph.succ[f.state].size(); ++k)
        if (graph.succ[f.state][k] == f.to) move = graph.succMove[f.state][k];
    std::string text = graph.Script(f.state, "A move of the game that the model of the house "
                                             "does not make: " +
                                                 f.what + ".");
    if (move >= 0) {
        text += "# the move: " + graph.moves[move].label + "\n";
        for (const std::string& l : graph.moves[move].lines)
            text += l + "\n";
    }
    Write(script, text);
    for (const solve::Mismatch& m : found)
        std::cout << "FAIL: the game's move from state " << m.state << " is none of the model's ("
                  << m.what << ")\n";
    std::cout << "FAIL: the nearest: " << script.string() << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    solve::SearchOptions options;
    options.maxStates = 0;
    options.jobs = Cores();
    bool withClues = false;
    bool sightFails = false; // what the player sees going wrong fails the run, known or not
    bool sample = false;     // the limit ends the search without failing it
    bool model = false;      // the search over the model of the house
    bool list = false;       // lists the model's moves instead
    std::string knownFile;
    std::string locksFile = TENROOMS_SOLVE_LOCKS; // where the model proof reads the clues
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc)
            options.jobs = std::atoi(argv[++i]);
        else if (a == "--known" && i + 1 < argc)
            knownFile = argv[++i];
        else if (a == "--locks" && i + 1 < argc)
            locksFile = argv[++i];
        else if (a == "--sight-fails")
            sightFails = true;
        else if (a == "--sample")
            sample = true;
        else if (a == "--model")
            model = true;
        else if (a == "--list")
            model = list = true;
        else if (a == "--guess" && i + 1 < argc)
            options.guess.insert(argv[++i]);
        else if (a == "--clues")
            withClues = true;
        else if (a == "--limit" && i + 1 < argc)
            options.maxStates = std::strtoul(argv[++i], nullptr, 10);
        else if (a == "--assets" && i + 1 < argc)
            options.assetDir = argv[++i];
        else
            args.push_back(a);
    }
    // With no input files, the proof over the model (the house's default proof).
    if (args.size() <= 1 && (model || !withClues))
        return ProveTheModel(options.assetDir, args.empty() ? "model-proof" : args[0],
                             options.maxStates, list, locksFile);
    if (args.size() != 4 || options.jobs < 1) {
        std::cerr
            << "usage: solve [--model] [--list] [--assets DIR] [--limit N] [--locks FILE] "
               "[OUT_DIR]\n"
               "       solve [--jobs N] [--clues] [--assets DIR] [--limit N] [--known FILE] "
               "[--sight-fails] [--sample] [--guess CLASS] WALKTHROUGH LOCKS LABELS OUT_DIR\n";
        return 2;
    }
    std::vector<std::string> walk;
    std::ifstream in(args[0]);
    for (std::string l; std::getline(in, l);)
        walk.push_back(l);
    std::ifstream lockList(args[1]);
    std::ifstream labelList(args[2]);
    const std::filesystem::path out = args[3];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!std::filesystem::is_directory(out)) {
        std::cout << "FAIL: " << out.string() << " is no folder\n";
        return 1;
    }

    std::set<std::string> known;
    if (!knownFile.empty()) {
        std::ifstream k(knownFile);
        if (!k) {
            std::cout << "FAIL: cannot read " << knownFile << "\n";
            return 1;
        }
        known = ReadKnownSightings(k);
    }
    std::vector<solve::Lock> locks;
    std::string error;
    if (walk.empty() || !lockList || !labelList ||
        !solve::ReadLocks(lockList, walk, locks, error)) {
        std::cout << "FAIL: " << (error.empty() ? "cannot read the input files" : error) << "\n";
        return 1;
    }
    for (const std::string& cls : options.guess)
        if (std::none_of(locks.begin(), locks.end(),
                         [&](const solve::Lock& l) { return l.cls == cls; })) {
            std::cout << "FAIL: --guess " << cls << ": no lock of that class\n";
            return 1;
        }
    // The limit follows the house: far above the states its model's stages can hold (a stage
    // holds some forty states of the search), so that only a change that makes the search run
    // away stops here.
    if (options.maxStates == 0) {
        const size_t stages = ModelStages(options.assetDir);
        options.maxStates = std::max<size_t>(2000000, 64 * stages);
        std::cout << "limit: " << options.maxStates << " states (64 for each of the model's "
                  << stages << " stages)\n";
    }
    options.clues = withClues;
    solve::Graph graph;
    if (!solve::Explore(locks, options, graph, error, std::cerr)) {
        const bool limit = graph.size() > 0 &&
                           error == "more than " + std::to_string(options.maxStates) + " states";
        const bool sampled = sample && limit;
        std::cout << (sampled ? "no proof, the search stopped at its limit: " : "FAIL: ") << error
                  << "\n";
        // What the player sees going wrong holds for the states searched.
        if (graph.size() > 0) {
            PrintGrowth(graph);
            // Known sightings stay known at a limit stop: the limit is its own failure.
            const bool seen = ReportSightings(graph, out, known, sightFails);
            if (sampled) return seen ? 0 : 1;
        }
        return 1;
    }
    std::cout << "explored " << graph.size() << " states and " << graph.transitions << " moves ("
              << graph.driverLines << " driver lines, " << graph.sceneLoads << " scene loads) in "
              << graph.seconds << " s\n";

    const solve::Findings f = solve::Analyse(graph);
    bool ok = true;
    if (f.ending < 0) {
        std::cout << "FAIL: the ending cannot be reached; items never taken:";
        for (size_t i = 0; i < graph.info[0].items.size(); ++i) {
            bool taken = false;
            for (const solve::StateInfo& s : graph.info)
                taken = taken || s.items[i] != solve::ItemStatus::NotTaken;
            if (!taken) std::cout << " " << i;
        }
        std::cout << "\n";
        return 1;
    }
    Write(out / "walkthrough.txt",
          graph.Script(f.ending, "The shortest way from a new game to the ending.") +
              "expect scene \"EndScene\"\n");
    std::cout << "1. the ending is reachable: " << graph.PathTo(f.ending).size() << " moves, "
              << graph.Taps(f.ending) << " taps (" << (out / "walkthrough.txt").string() << ")\n";
    if (Report(graph, f.deadEnds, "no way to the ending", out / "deadend.txt"))
        std::cout << "2. no dead end: the ending can be reached from each of the " << graph.size()
                  << " states\n";
    else
        ok = false;
    bool noStranded = true;
    for (size_t i = 0; i < f.stranded.size(); ++i)
        noStranded =
            Report(graph, f.stranded[i], "item " + std::to_string(i) + " carried and never spent",
                   out / ("stranded" + std::to_string(i) + ".txt")) &&
            noStranded;
    if (noStranded)
        std::cout << "3. no stranded item: wherever an item is carried it can still be spent\n";
    ok = ok && noStranded;
    bool hintsOk = Report(graph, f.hintGaps, "no hint naming a next step", out / "hintgap.txt");
    for (int h = 1; h <= graph.hints; ++h)
        hintsOk = Report(graph, f.staleHints[h],
                         "hint " + std::to_string(h) + " shown but no longer possible",
                         out / ("stalehint" + std::to_string(h) + ".txt")) &&
                  hintsOk;
    if (hintsOk)
        std::cout << "4. hints: before the ending, every state shows a hint that names "
                     "something still possible, and no hint names something impossible\n";
    ok = ok && hintsOk;

    ok = ReportSightings(graph, out, known, sightFails) && ok;
    ok = solve::WriteNextHints(graph, out) && ok;
    ok = CheckTheModel(options.assetDir, graph, out / "model.txt") && ok;

    std::vector<std::string> flags;
    for (const auto& flag : game::Global::Flags())
        flags.push_back(flag.name);
    solve::Chart chart = solve::BuildChart(graph, flags);
    Write(out / "puzzle-chart.dot", solve::ChartDot(chart, solve::ReadLabels(labelList)));
    std::cout << "puzzle chart: " << chart.nodes.size() << " steps, " << chart.edges.size()
              << " arrows (" << (out / "puzzle-chart.dot").string() << ")";
    if (!chart.notProgress.empty()) {
        std::cout << "; flags that are also cleared, left out:";
        for (const std::string& n : chart.notProgress)
            std::cout << " " << n;
    }
    std::cout << "\n";
    return ok ? 0 : 1;
}
