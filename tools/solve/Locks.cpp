// The lock list: what only the house's designer knows of each lock (where its clue is seen, which
// buttons enter it); the flag its opening sets comes from the class table, the entry of its
// solution from the walkthrough.
#include <algorithm>
#include <istream>
#include <set>
#include <sstream>

#include "engine/data/Registry.h"
#include "game/registry.h"
#include "tools/solve/Explorer.h"

namespace solve {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The flags the class table says a lock of class `cls` with these input handlers sets: a lock's
// opening (one that any button opens, or whose comparing handler is one of `ops`); failing that,
// a handler among `ops` that sets a flag (a tap counter such as the clock cover).
std::vector<std::string> TableFlags(const std::string& cls, const std::set<std::string>& ops) {
    static const engine::Registry registry = [] {
        engine::Registry r;
        game::RegisterGameClasses(r);
        return r;
    }();
    std::vector<std::string> byLock, byTap;
    const engine::ClassInfo* info = registry.Find(cls);
    if (!info) return {};
    for (const engine::ProgressFact& f : info->facts) {
        if (f.kind != engine::ProgressFact::Kind::Sets || f.name.empty()) continue;
        if (f.byLock && (f.op.empty() || ops.count(f.op)))
            byLock.push_back(f.name);
        else if (!f.byLock && ops.count(f.op))
            byTap.push_back(f.name);
    }
    return byLock.empty() ? byTap : byLock;
}

} // namespace

bool ReadLocks(std::istream& in, const std::vector<std::string>& walk, std::vector<Lock>& locks,
               std::string& error) {
    int number = 0;
    std::set<std::string> places;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const std::string where = "lock list line " + std::to_string(number) + ": ";
        size_t c1 = line.find(':'), c2 = c1 == std::string::npos ? c1 : line.find(':', c1 + 1);
        if (c2 == std::string::npos)
            return error = where + "expected \"Class : clue : handlers\"", false;
        Lock l;
        std::istringstream head(line.substr(0, c1));
        std::string named; // a flag the line names itself: it must be the class table's
        head >> l.cls >> named;
        std::istringstream clue(line.substr(c1 + 1, c2 - c1 - 1));
        l.clue.emplace_back();
        for (std::string w; clue >> w;) {
            if (w == "or")
                l.clue.emplace_back();
            else if (w != "and")
                l.clue.back().push_back(w);
            else
                continue;
            if (w != "or") places.insert(w);
        }
        std::istringstream ops(line.substr(c2 + 1));
        for (std::string op; ops >> op;)
            l.ops.insert(op);
        for (const std::string& w : walk) {
            std::istringstream ws(w);
            std::string cmd, target;
            ws >> cmd >> target;
            size_t dot = target.find('.');
            if (cmd == "press" && dot != std::string::npos && target.substr(0, dot) == l.cls &&
                l.ops.count(target.substr(dot + 1)))
                l.lines.push_back(Trim(w));
        }
        const std::vector<std::string> flags = TableFlags(l.cls, l.ops);
        if (flags.empty())
            return error = where + "lock " + l.cls +
                           ": its class table names no progress flag that these handlers set",
                   false;
        if (flags.size() > 1 && named.empty())
            return error = where + "lock " + l.cls +
                           ": its class table names more than one flag (" + flags[0] + ", " +
                           flags[1] + "): name the one after the class",
                   false;
        l.flag = named.empty() ? flags[0] : named;
        if (std::find(flags.begin(), flags.end(), l.flag) == flags.end())
            return error = where + "lock " + l.cls + ": \"" + l.flag +
                           "\" is not the flag its class table sets (" + flags[0] + ")",
                   false;
        for (const auto& group : l.clue)
            if (group.empty())
                return error = where + "lock " + l.cls + ": no clue (or an empty half)", false;
        if (l.lines.empty())
            return error = where + "lock " + l.cls + ": no entry in the walkthrough (no press of " +
                           "its handlers)",
                   false;
        locks.push_back(std::move(l));
    }
    if (places.size() > kMaxCluePlaces)
        return error = "the locks name " + std::to_string(places.size()) +
                       " clue places; at most " + std::to_string(kMaxCluePlaces) + " are kept",
               false;
    return true;
}

} // namespace solve
