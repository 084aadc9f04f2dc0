// The lock list: what only the house's designer knows of each lock (where its clue is seen),
// with the entry of its solution taken from the walkthrough.
#include <istream>
#include <set>
#include <sstream>

#include "game/core/Global.h"
#include "tools/solve/Explorer.h"

namespace solve {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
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
            return error = where + "expected \"Class flag : clue : handlers\"", false;
        Lock l;
        std::istringstream head(line.substr(0, c1));
        head >> l.cls >> l.flag;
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
        bool flagKnown = false;
        for (const auto& f : game::Global::Flags())
            flagKnown = flagKnown || l.flag == f.name;
        if (!flagKnown)
            return error = where + "lock " + l.cls + ": \"" + l.flag + "\" is no progress flag",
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
