// Breadth-first search over what a player can do in the real game, from a new game.
//
// A move is one driver line: a press of a button the hit test reaches now (inventory slots and
// the close buttons of views included), a lock's whole entry (its presses as the walkthrough
// makes them, one move), or a restart that continues from the saved record. A lock's own input
// buttons are left out as single moves: a wrong entry changes nothing that is saved.
//
// A state is snapshotted by replaying its move path on a fresh game, and identified by the game
// state line (record, present room, wheels) plus every live object's name, shown flag and text.
//
// usage: solve WALKTHROUGH LOCKS OUT_SCRIPT
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/headless/Driver.h"
#include "app/headless/GameBridge.h"
#include "engine/scene/World.h"

namespace {

using Path = std::vector<int>; // indices into the move table

struct Lock {
    std::string cls;
    std::set<std::string> ops;      // the lock's input handlers
    std::vector<std::string> lines; // its entry, as the walkthrough presses it
};

// The prologue every path starts with: title, opening, into the game.
const std::vector<std::string> kStart = {"fps 10", "wait 4.5", "press TitleManager.PushStartButton",
                                         "wait 4.5", "press Opening2SceneManager.Startbutton"};
const std::vector<std::string> kRestart = {"restart", "wait 4.5", "press TitleManager.OnLoadBtn"};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// LOCKS: one line per lock, "Class op op ...": the handlers that enter its solution.
std::vector<Lock> ReadLocks(const std::string& file, const std::vector<std::string>& walk) {
    std::vector<Lock> locks;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        Lock l;
        words >> l.cls;
        for (std::string op; words >> op;)
            l.ops.insert(op);
        for (const std::string& w : walk) {
            std::istringstream ws(w);
            std::string cmd, target;
            ws >> cmd >> target;
            size_t dot = target.find('.');
            if (cmd == "press" && dot != std::string::npos && target.substr(0, dot) == l.cls &&
                l.ops.count(target.substr(dot + 1)))
                l.lines.push_back(w);
        }
        locks.push_back(l);
    }
    return locks;
}

std::string ArgText(const engine::Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* s = std::get_if<std::string>(&a)) return nlohmann::json(*s).dump();
    if (auto* o = std::get_if<engine::ObjectRef>(&a)) return o->Name();
    return "";
}

class Solver {
  public:
    Solver(std::vector<Lock> locks) : locks_(std::move(locks)) {}

    // Plays a path on a fresh game; false when a line fails.
    bool Replay(app::Driver& d, const Path& path) {
        std::string err;
        for (const std::string& l : kStart)
            if (!d.Execute(l, err)) return false;
        for (int m : path)
            if (!Play(d, m)) return false;
        return true;
    }

    bool Play(app::Driver& d, int m) {
        std::string err;
        for (const std::string& l : moves_[m].lines) {
            ++commands_;
            if (!d.Execute(l, err)) return false;
        }
        return true;
    }

    std::string Key(app::Driver& d) {
        engine::World& w = d.game().world();
        nlohmann::json s = app::GameState(w);
        for (const char* volatileKey : {"music", "se", "bgm"})
            s.erase(volatileKey);
        std::string key = s.dump();
        w.Walk([&](engine::SceneObject& o) {
            if (o.destroyed) return;
            key += '|' + o.name + (o.self.IsShownInHierarchy() ? "+" : "-");
            if (o.text) key += o.text->text;
        });
        return key;
    }

    bool Ended(app::Driver& d) { return d.game().world().ActiveSceneName() == "EndScene"; }

    // The moves open from the present state, as indices into the move table.
    std::vector<int> Moves(app::Driver& d) {
        engine::World& w = d.game().world();
        std::vector<int> out;
        std::set<std::string> seen;
        std::set<std::string> lockClasses;
        w.Walk([&](engine::SceneObject& o) {
            if (o.destroyed || !o.button || !o.button->onClick.Bound()) return;
            if (!o.self.IsShownInHierarchy()) return;
            const engine::HandlerBinding& b = o.button->onClick;
            engine::SceneObject* owner = w.Resolve(b.object);
            if (!owner || b.controller < 0 ||
                static_cast<size_t>(b.controller) >= owner->controllers.size())
                return;
            const engine::ClassInfo* info = owner->controllers[b.controller]->classInfo;
            // The settings window switches sound and shows how to play: never progress.
            if (!info || info->name == "SystemWindow") return;
            if (w.ButtonFor(w.HitTest(w.PlacementOf(o).centre)) != &b) return;
            for (const Lock& l : locks_)
                if (l.cls == info->name && l.ops.count(b.op)) {
                    lockClasses.insert(l.cls);
                    return;
                }
            std::string arg = ArgText(b.arg);
            std::string line = "press " + info->name + "." + b.op + (arg.empty() ? "" : " " + arg);
            if (seen.insert(line).second) out.push_back(MoveFor({line}, line));
        });
        for (const Lock& l : locks_)
            if (lockClasses.count(l.cls) && !l.lines.empty())
                out.push_back(MoveFor(l.lines, "# enter the " + l.cls + " lock"));
        if (!Ended(d)) out.push_back(MoveFor(kRestart, "# restart, continue"));
        return out;
    }

    int Run(const std::string& outScript) {
        auto t0 = std::chrono::steady_clock::now();
        std::unordered_map<std::string, int> index;
        std::vector<Path> paths;
        std::vector<std::vector<int>> succ; // state -> successor states
        std::vector<bool> ended;
        auto add = [&](app::Driver& d, Path p) -> int {
            std::string k = Key(d);
            auto [it, fresh] = index.emplace(k, static_cast<int>(paths.size()));
            if (fresh) {
                paths.push_back(std::move(p));
                succ.emplace_back();
                ended.push_back(Ended(d));
            }
            return it->second;
        };
        {
            app::Driver d(Options(), sink_);
            if (!Replay(d, {})) return Fail("the new game does not start");
            add(d, {});
        }
        long transitions = 0;
        for (size_t s = 0; s < paths.size(); ++s) {
            if (ended[s]) continue;
            std::vector<int> moves;
            {
                app::Driver d(Options(), sink_);
                if (!Replay(d, paths[s])) return Fail("a recorded path no longer plays");
                moves = Moves(d);
            }
            for (int m : moves) {
                app::Driver d(Options(), sink_);
                Replay(d, paths[s]);
                if (!Play(d, m)) continue; // a lock entry the state does not allow
                Path p = paths[s];
                p.push_back(m);
                int t = add(d, p);
                ++transitions;
                if (t != static_cast<int>(s)) succ[s].push_back(t);
            }
            if (s % 500 == 0)
                std::cerr << "expanded " << s << " of " << paths.size() << " states, depth "
                          << paths[s].size() << "\n";
            if (paths.size() > kMaxStates) return Fail("more than the state limit");
        }
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::cout << "explored " << paths.size() << " states, " << transitions << " moves, "
                  << commands_ << " driver lines in " << secs << " s\n";

        // (1) the ending, by the shortest path (BFS order makes the first found shortest).
        int goal = -1;
        for (size_t s = 0; s < paths.size() && goal < 0; ++s)
            if (ended[s]) goal = static_cast<int>(s);
        if (goal < 0) return Fail("the ending is not reachable");
        size_t taps = 0;
        for (int m : paths[goal])
            taps += moves_[m].lines.size();
        std::cout << "ending reachable: " << paths[goal].size() << " moves, " << taps
                  << " driver lines\n";
        WriteScript(outScript, paths[goal], "The shortest way from a new game to the ending.");

        // (2) no dead end: every state reaches an ending state (backward search).
        std::vector<std::vector<int>> pred(paths.size());
        for (size_t s = 0; s < succ.size(); ++s)
            for (int t : succ[s])
                pred[t].push_back(static_cast<int>(s));
        std::vector<bool> good(paths.size(), false);
        std::vector<int> queue;
        for (size_t s = 0; s < paths.size(); ++s)
            if (ended[s]) good[s] = true, queue.push_back(static_cast<int>(s));
        for (size_t i = 0; i < queue.size(); ++i)
            for (int p : pred[queue[i]])
                if (!good[p]) good[p] = true, queue.push_back(p);
        for (size_t s = 0; s < paths.size(); ++s)
            if (!good[s]) {
                WriteScript(outScript + ".deadend", paths[s], "The shortest way into a dead end.");
                return Fail("dead end: state " + std::to_string(s) + " after " +
                            std::to_string(paths[s].size()) + " moves (" + outScript + ".deadend)");
            }
        std::cout << "no dead end: all " << paths.size() << " states reach the ending\n";
        return 0;
    }

  private:
    struct Move {
        std::vector<std::string> lines;
        std::string label;
    };
    static constexpr size_t kMaxStates = 200000;

    int MoveFor(const std::vector<std::string>& lines, const std::string& label) {
        auto [it, fresh] = moveIndex_.emplace(label, static_cast<int>(moves_.size()));
        if (fresh) moves_.push_back({lines, label});
        return it->second;
    }

    app::AppOptions Options() {
        app::AppOptions o;
        o.headless = true;
        o.memoryStore = true;
        o.lang = "en";
        o.noMotion = true;
        return o;
    }

    void WriteScript(const std::string& file, const Path& path, const std::string& about) {
        std::ofstream out(file);
        out << "# " << about << " Written by tools/solve.\n\n";
        for (const std::string& l : kStart)
            out << l << "\n";
        for (int m : path) {
            if (moves_[m].label[0] == '#') out << moves_[m].label << "\n";
            for (const std::string& l : moves_[m].lines)
                out << l << "\n";
        }
        out << "expect scene \"EndScene\"\n";
    }

    int Fail(const std::string& why) {
        std::cout << "FAIL: " << why << "\n";
        return 1;
    }

    std::vector<Lock> locks_;
    std::vector<Move> moves_;
    std::map<std::string, int> moveIndex_;
    std::ostringstream sink_;
    long commands_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: solve WALKTHROUGH LOCKS OUT_SCRIPT\n";
        return 2;
    }
    std::vector<std::string> walk;
    std::ifstream in(argv[1]);
    for (std::string l; std::getline(in, l);)
        walk.push_back(Trim(l));
    Solver solver(ReadLocks(argv[2], walk));
    return solver.Run(argv[3]);
}
