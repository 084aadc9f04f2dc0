// The search's levels over its workers. With one job the worker runs in this process; with
// more, each is a forked process with a game of its own (the game's singletons are one per
// process). After each level a worker writes what it sends each other worker to a file of the
// run's folder, and this process starts the next level once every worker has reported; the
// workers' shares are merged into one graph at the end.
#include "tools/solve/Explorer.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <ostream>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/screens/HintManager.h"
#include "tools/solve/Share.h"
#include "tools/solve/Worker.h"

namespace solve {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Closes before testing the stream, so that a failure to flush the last bytes is reported too.
bool WriteWhole(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

// Mail of level 3 from worker 0 to worker 2 is the file "3.0.2".
fs::path Mail(const fs::path& dir, int level, int from, int to) {
    return dir / (std::to_string(level) + "." + std::to_string(from) + "." + std::to_string(to));
}

// A worker process: answers each command line of `in` with one line on `out`.
//   L n : take in the mail of level n-1, expand; answers "states expanded sent"
//   D   : write the share to the folder's dump.N; answers "ok"
// A failure answers "E reason".
[[noreturn]] void WorkerProcess(const std::vector<Lock>& locks, const SearchOptions& opt, int id,
                                int jobs, const fs::path& dir, FILE* in, FILE* out) {
    Worker worker(locks, opt, id, jobs);
    std::string error;
    // The flush is needed because a stream on a pipe is buffered: without it the answer would stay
    // here while the parent waits for it.
    auto answer = [&](const std::string& line) {
        std::fputs((line + "\n").c_str(), out);
        std::fflush(out);
    };
    if (!worker.Start(error)) {
        answer("E " + error);
        // _exit, here and below, ends the process without running destructors or exit handlers
        // copied from the parent, and without flushing its stdio buffers a second time.
        _exit(1);
    }
    answer("ok");
    char buf[256];
    // Ends when the parent closes its end of the command pipe; leaving that way is a failure,
    // since a normal run finishes with D.
    while (std::fgets(buf, sizeof buf, in)) {
        if (buf[0] == 'D') {
            answer(WriteWhole(dir / ("dump." + std::to_string(id)), worker.Dump())
                       ? "ok"
                       : "E cannot write the share");
            _exit(0);
        }
        // Skips the "L " in front of the number.
        const int level = std::atoi(buf + 2);
        std::vector<std::string> inbox(jobs), outbox;
        // Level 0 has no mail before it. A missing file means that the sender had nothing for this
        // worker, and its inbox entry stays empty.
        for (int from = 0; from < jobs && level > 0; ++from) {
            const fs::path f = Mail(dir, level - 1, from, id);
            if (!fs::exists(f)) continue;
            inbox[from] = ReadWhole(f);
            fs::remove(f);
        }
        if (!worker.Level(inbox, outbox, error)) {
            answer("E " + error);
            _exit(1);
        }
        // Mail to the worker itself goes through a file and counts as well, so a total of 0 over
        // all workers means that no work is left for another level.
        size_t sent = 0;
        for (int to = 0; to < jobs; ++to) {
            if (outbox[to].empty()) continue;
            sent += outbox[to].size();
            // The mail must be on disk before the answer goes out, because the parent starts the
            // next level, which reads it, as soon as all workers have answered.
            if (!WriteWhole(Mail(dir, level, id, to), outbox[to])) {
                answer("E cannot write the mail");
                _exit(1);
            }
        }
        answer(std::to_string(worker.States()) + " " + std::to_string(worker.Expanded()) + " " +
               std::to_string(sent));
    }
    _exit(1);
}

struct Child {
    pid_t pid = -1;
    FILE* to = nullptr;   // commands
    FILE* from = nullptr; // answers
};

// Owns the worker processes, their pipes and the folder, so Run can return at any failure and
// leave the clearing up to the destructor.
class Workers {
  public:
    ~Workers() {
        for (Child& c : children_) {
            if (c.to) std::fclose(c.to);
            if (c.from) std::fclose(c.from);
            // Run sets pid to -1 for a worker it has already waited for; any other is killed, and
            // then waited for so that no zombie remains.
            if (c.pid > 0) {
                kill(c.pid, SIGKILL);
                waitpid(c.pid, nullptr, 0);
            }
        }
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    bool Run(const std::vector<Lock>& locks, const SearchOptions& opt, int jobs,
             std::vector<std::string>& dumps, std::string& error, std::ostream& progress) {
        std::string tmpl = (fs::temp_directory_path() / "tenrooms-solve-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own writable
        // buffer.
        if (!mkdtemp(tmpl.data())) return error = "cannot make a folder for the workers", false;
        dir_ = tmpl;
        // Empties the stdio buffers before forking; otherwise each child would hold a copy of the
        // pending output.
        std::fflush(nullptr);
        for (int id = 0; id < jobs; ++id) {
            // Commands go down to the worker and answers come up; index 0 is the reading end of
            // each pipe.
            int down[2], up[2];
            if (pipe(down) != 0 || pipe(up) != 0) return error = "cannot make a pipe", false;
            const pid_t pid = fork();
            if (pid < 0) return error = "cannot start a worker", false;
            if (pid == 0) {
                close(down[1]);
                close(up[0]);
                // A child inherits the parent's pipe ends to the workers started before it. If it
                // kept them open, those workers would not see the end of their commands when the
                // parent closes its own.
                for (Child& c : children_) {
                    std::fclose(c.to);
                    std::fclose(c.from);
                    c = {};
                }
                WorkerProcess(locks, opt, id, jobs, dir_, fdopen(down[0], "r"), fdopen(up[1], "w"));
            }
            close(down[0]);
            close(up[1]);
            children_.push_back({pid, fdopen(down[1], "w"), fdopen(up[0], "r")});
        }
        std::vector<std::string> answers;
        // Sends nothing and collects the "ok" that each worker gives once it has started.
        if (!AskAll("", answers, error)) return false;
        for (int level = 0;; ++level) {
            if (!AskAll("L " + std::to_string(level), answers, error)) return false;
            size_t states = 0, expanded = 0, sent = 0;
            for (const std::string& a : answers) {
                size_t st = 0, ex = 0, se = 0;
                std::istringstream(a) >> st >> ex >> se;
                states += st, expanded += ex, sent += se;
            }
            if (level % 10 == 0)
                progress << "level " << level << ": " << states << " states, " << expanded
                         << " expanded, " << sent << " bytes sent\n";
            // Checked after a whole level, so the count can overshoot the limit. It leaves the
            // loop rather than returning: the shares are still collected, and Run returns true
            // with error set, which Explore then picks up.
            if (states > opt.maxStates) {
                error = "more than " + std::to_string(opt.maxStates) + " states";
                break;
            }
            if (sent == 0) break;
        }
        if (!AskAll("D", answers, error)) return false;
        for (int id = 0; id < jobs; ++id) {
            dumps.push_back(ReadWhole(dir_ / ("dump." + std::to_string(id))));
            waitpid(children_[id].pid, nullptr, 0);
            // Marks the worker as waited for, since the system may give its pid to another process
            // before the destructor runs.
            children_[id].pid = -1;
        }
        return true;
    }

  private:
    // Sends `command` (none: just reads) to every worker and reads each answer.
    bool AskAll(const std::string& command, std::vector<std::string>& answers, std::string& error) {
        // Every worker gets the command before any answer is read, so that they work at the same
        // time instead of in turn.
        if (!command.empty())
            for (Child& c : children_) {
                std::fputs((command + "\n").c_str(), c.to);
                std::fflush(c.to);
            }
        answers.clear();
        for (Child& c : children_) {
            char buf[1024];
            // The end of the pipe means that the process is gone. After any failure here some
            // answers may be left unread, so the workers cannot be asked again.
            if (!std::fgets(buf, sizeof buf, c.from)) return error = "a worker stopped", false;
            std::string a(buf);
            if (!a.empty() && a.back() == '\n') a.pop_back();
            if (a.rfind("E ", 0) == 0) return error = a.substr(2), false;
            answers.push_back(a);
        }
        return true;
    }

    std::vector<Child> children_;
    fs::path dir_;
};

// Numbers the rooms in the order a player first enters them: by the fewest taps to a state in
// them, then by name.
void OrderRooms(Graph& g) {
    // SIZE_MAX marks a state not yet worked out. Storing each result means that shared stretches
    // of the parent tree are walked only once.
    std::vector<size_t> taps(g.size(), SIZE_MAX);
    std::function<size_t(int)> tapsTo = [&](int s) -> size_t {
        if (taps[s] != SIZE_MAX) return taps[s];
        return taps[s] = g.parent[s] < 0 ? 0 : tapsTo(g.parent[s]) + g.MoveTaps(g.via[s]);
    };
    std::vector<std::pair<size_t, std::string>> first(g.rooms.size(), {SIZE_MAX, ""});
    for (size_t r = 0; r < g.rooms.size(); ++r)
        first[r].second = g.rooms[r];
    for (size_t s = 0; s < g.size(); ++s) {
        auto& f = first[g.info[s].room];
        f.first = std::min(f.first, tapsTo(static_cast<int>(s)));
    }
    std::vector<size_t> order(g.rooms.size());
    std::iota(order.begin(), order.end(), 0);
    // Pairs compare by taps first and by name on a tie, so the numbering does not depend on the
    // order in which the rooms were found.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return first[a] < first[b]; });
    std::vector<int> number(g.rooms.size());
    // If order is {2, 0, 1}, old room 2 becomes 0, old 0 becomes 1 and old 1 becomes 2. The names
    // are taken from first because g.rooms is being overwritten, and the states' indices must be
    // changed to match.
    for (size_t k = 0; k < order.size(); ++k) {
        number[order[k]] = static_cast<int>(k);
        g.rooms[k] = first[order[k]].second;
    }
    for (StateInfo& info : g.info)
        info.room = number[info.room];
}

} // namespace

// Runs the levels, merges the workers' shares and then finishes the graph. The error string must
// come in empty, since whatever it holds after the search is taken as the message of a reached
// limit.
bool Explore(const std::vector<Lock>& locks, const SearchOptions& options, Graph& graph,
             std::string& error, std::ostream& progress) {
    const auto t0 = std::chrono::steady_clock::now();
    const int jobs = std::max(1, options.jobs);
    std::vector<std::string> dumps;
    if (jobs == 1) {
        Worker worker(locks, options, 0, 1);
        if (!worker.Start(error)) return false;
        std::vector<std::string> inbox, outbox;
        for (int level = 0;; ++level) {
            if (!worker.Level(inbox, outbox, error)) return false;
            if (level % 10 == 0)
                progress << "level " << level << ": " << worker.States() << " states, "
                         << worker.Expanded() << " expanded\n";
            if (worker.States() > options.maxStates) {
                error = "more than " + std::to_string(options.maxStates) + " states";
                break;
            }
            // The only worker's mail to itself is the next level's work: it is moved straight to
            // the inbox without files, and an empty one ends the search.
            if (outbox[0].empty()) break;
            inbox = {std::move(outbox[0])};
        }
        dumps.push_back(worker.Dump());
    } else {
        Workers workers;
        if (!workers.Run(locks, options, jobs, dumps, error, progress)) return false;
    }
    // A search stopped at its limit still gives its graph, to show what grew.
    const std::string limit = error;
    std::vector<Share> shares(dumps.size());
    for (size_t w = 0; w < dumps.size(); ++w)
        if (!ReadShare(dumps[w], shares[w]))
            return error = "a worker's results cannot be read", false;
    if (!Merge(shares, graph, error)) return false;
    graph.hints = game::HintManager::kHints;
    graph.generalHint = game::HintManager::kGeneralHint;
    // Must come before OrderRooms, which adds up taps along the parent and via that this sets.
    graph.ShortestPaths();
    OrderRooms(graph);
    graph.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // At the limit the result is false although the graph has been filled in; the other failures
    // return earlier.
    error = limit;
    return limit.empty();
}

} // namespace solve
