// The explored state graph: paths of fewest taps, and the driver scripts that play them.
#include "tools/solve/Graph.h"

#include <climits>
#include <functional>
#include <queue>
#include <utility>

namespace solve {

const std::vector<std::string>& NewGameLines() {
    static const std::vector<std::string> lines = {"fps 10", "wait 4.5",
                                                   "press TitleManager.PushStartButton", "wait 4.5",
                                                   "press Opening2SceneManager.Startbutton"};
    return lines;
}

// Counts by the start of the line: "press A", "wait 1", "press B" make 2 taps.
size_t Graph::MoveTaps(int m) const {
    size_t taps = 0;
    for (const std::string& l : moves[m].lines)
        if (l.rfind("press ", 0) == 0 || l.rfind("select ", 0) == 0) ++taps;
    return taps;
}

void Graph::ShortestPaths() {
    // Dijkstra over taps: a lock entry costs its presses, a restart its tap on Continue, a wait
    // nothing.
    std::vector<size_t> dist(size(), SIZE_MAX);
    using Entry = std::pair<size_t, int>;
    // std::greater puts the entry with the fewest taps on top.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    dist[0] = 0;
    queue.emplace(0, 0);
    while (!queue.empty()) {
        auto [d, s] = queue.top();
        queue.pop();
        // Entries are not updated in the queue: a state queued at 5 taps and again at 3 is
        // expanded at 3, and the entry with 5 is skipped here.
        if (d != dist[s]) continue;
        for (size_t k = 0; k < succ[s].size(); ++k) {
            const int t = succ[s][k];
            const size_t nd = d + MoveTaps(succMove[s][k]);
            // Only a strict gain replaces the parent, so moves that cost nothing cannot close a
            // loop in the tree, and state 0 keeps its parent of -1.
            if (nd >= dist[t]) continue;
            dist[t] = nd;
            parent[t] = s;
            via[t] = succMove[s][k];
            queue.emplace(nd, t);
        }
    }
}

// Follows the parents back to the new game and returns the moves in playing order; state 0 gives
// an empty path.
std::vector<int> Graph::PathTo(int s) const {
    std::vector<int> path;
    for (; s >= 0 && parent[s] >= 0; s = parent[s])
        path.push_back(via[s]);
    return {path.rbegin(), path.rend()};
}

// Walks the whole path on each call and leaves out the presses of NewGameLines.
size_t Graph::Taps(int s) const {
    size_t taps = 0;
    for (int m : PathTo(s))
        taps += MoveTaps(m);
    return taps;
}

std::string Graph::Script(int s, const std::string& about) const {
    std::string out = "# " + about + "\n# Written by tools/solve.\n\n";
    for (const std::string& l : NewGameLines())
        out += l + "\n";
    for (int m : PathTo(s)) {
        // A label starting with '#' is already a script comment and is written above its move;
        // other labels are left out.
        if (moves[m].label[0] == '#') out += moves[m].label + "\n";
        for (const std::string& l : moves[m].lines)
            out += l + "\n";
    }
    return out;
}

} // namespace solve
