// The puzzle chart from the state graph. An event in the record (a flag, an item taken or spent)
// must come before another when every state that has the second also has the first. A room must
// be entered before an event when no state with the event can be reached without passing
// through the room.
#include "tools/solve/Chart.h"

#include <bitset>
#include <istream>
#include <sstream>

namespace solve {

namespace {

using Bits = std::bitset<128>; // one bit per record event

// Strips '\r' too, so files with Windows line ends read the same. A blank string must be caught
// before substr, which throws when it starts at npos.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The states reachable from the new game without entering a state of room `room`.
std::vector<bool> ReachableAvoiding(const Graph& g, int room) {
    std::vector<bool> seen(g.size(), false);
    // When the game starts in the room, nothing can be reached without it, so BuildChart puts that
    // room before every other event.
    if (g.size() == 0 || g.info[0].room == room) return seen;
    std::vector<int> queue = {0};
    seen[0] = true;
    for (size_t i = 0; i < queue.size(); ++i)
        for (int t : g.succ[queue[i]])
            if (!seen[t] && g.info[t].room != room) {
                seen[t] = true;
                queue.push_back(t);
            }
    return seen;
}

// A quote gets a backslash so that it does not end the DOT string, while the two characters of a
// "\n" pass through for Graphviz to read as a line break.
std::string Escape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"')
            out += "\\\"";
        else if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n')
            out += "\\n", ++i;
        else
            out += s[i];
    }
    return out;
}

} // namespace

Chart BuildChart(const Graph& g, const std::vector<std::string>& flagNames) {
    Chart chart;
    const size_t n = g.size();
    const size_t items = n ? g.info[0].items.size() : 0;
    std::vector<std::string> names;
    for (const std::string& f : flagNames)
        names.push_back("flag " + f);
    for (size_t i = 0; i < items; ++i)
        names.push_back("item " + std::to_string(i) + " taken");
    for (size_t i = 0; i < items; ++i)
        names.push_back("item " + std::to_string(i) + " spent");
    // Counted before the room names are added: event numbers below this are bits of the record,
    // and room r is event recordEvents + r.
    const size_t recordEvents = names.size();

    // The bits lie in the order of the names: flags, items taken, items spent. With 3 flags and 20
    // items, item 0 is taken at bit 3 and spent at bit 23. StateInfo::flags has 32 bits, so there
    // can be at most 32 flag names, and the 72 events that makes fit in Bits.
    std::vector<Bits> done(n);
    for (size_t s = 0; s < n; ++s) {
        const StateInfo& st = g.info[s];
        for (size_t f = 0; f < flagNames.size(); ++f)
            done[s][f] = st.flags >> f & 1u;
        for (size_t i = 0; i < items; ++i) {
            // A spent item counts as taken as well, which is what puts "taken" before "spent" in
            // the chart.
            done[s][flagNames.size() + i] = st.items[i] != ItemStatus::NotTaken;
            done[s][flagNames.size() + items + i] = st.items[i] == ItemStatus::Spent;
        }
    }
    Bits happened, cleared;
    for (size_t s = 0; s < n; ++s) {
        happened |= done[s];
        // An event is cleared if some single move leads from a state that has it to one that does
        // not.
        for (int t : g.succ[s])
            cleared |= done[s] & ~done[t];
    }
    for (size_t e = 0; e < flagNames.size(); ++e)
        if (cleared[e]) chart.notProgress.push_back(flagNames[e]);

    // required[e]: the record events every state with e has.
    std::vector<Bits> required(recordEvents + g.rooms.size(), Bits().set());
    // Each set starts with all bits on, and every state with the event strikes out what that state
    // lacks. If e holds in two states with bits 0111 and 0101, required[e] ends as 0101. For a
    // room, the states that count are those in which the player is in it.
    for (size_t s = 0; s < n; ++s) {
        for (size_t e = 0; e < recordEvents; ++e)
            if (done[s][e]) required[e] &= done[s];
        required[recordEvents + g.info[s].room] &= done[s];
    }

    // The events of the chart: record events that happen and stay, then every room.
    std::vector<int> events;
    // Leaving out cleared events keeps the order transitive: if x holds whenever a room is entered
    // and z needs that room, x still holds at z only because it is never undone. The grouping and
    // the reduction below rely on this.
    for (size_t e = 0; e < recordEvents; ++e)
        if (happened[e] && !cleared[e]) events.push_back(static_cast<int>(e));
    for (size_t r = 0; r < g.rooms.size(); ++r) {
        events.push_back(static_cast<int>(recordEvents + r));
        // Names must be appended in room order, since names is indexed by event number.
        names.push_back("room " + g.rooms[r]);
    }
    const size_t v = events.size();
    std::vector<std::vector<bool>> before(v, std::vector<bool>(v, false));
    // Fills only the rows whose earlier event is in the record; the later one may be a record
    // event or a room. The rows of rooms follow in the next loop.
    for (size_t b = 0; b < v; ++b)
        for (size_t a = 0; a < v; ++a)
            if (a != b && static_cast<size_t>(events[a]) < recordEvents)
                before[a][b] = required[events[b]][events[a]];
    for (size_t a = 0; a < v; ++a) {
        if (static_cast<size_t>(events[a]) < recordEvents) continue;
        const int room = events[a] - static_cast<int>(recordEvents);
        // One search per room serves all later events b: the room comes before b unless some state
        // reached without it already shows b.
        const std::vector<bool> avoiding = ReachableAvoiding(g, room);
        for (size_t b = 0; b < v; ++b) {
            if (a == b) continue;
            bool without = false;
            for (size_t s = 0; s < n && !without; ++s) {
                if (!avoiding[s]) continue;
                const size_t e = static_cast<size_t>(events[b]);
                without = e < recordEvents ? done[s][e]
                                           : g.info[s].room == static_cast<int>(e - recordEvents);
            }
            before[a][b] = !without;
        }
    }

    // Events that always come together share a node.
    std::vector<int> node(v, -1);
    // Being before each other is transitive, so comparing with the first event of a node is enough
    // to find all its members. Record events are numbered ahead of rooms, so a mixed node starts
    // with its record event.
    for (size_t a = 0; a < v; ++a) {
        if (node[a] >= 0) continue;
        node[a] = static_cast<int>(chart.nodes.size());
        chart.nodes.push_back({{names[events[a]]}});
        for (size_t b = a + 1; b < v; ++b)
            if (node[b] < 0 && before[a][b] && before[b][a]) {
                node[b] = node[a];
                chart.nodes.back().events.push_back(names[events[b]]);
            }
    }
    const size_t m = chart.nodes.size();
    std::vector<std::vector<bool>> order(m, std::vector<bool>(m, false));
    for (size_t a = 0; a < v; ++a)
        for (size_t b = 0; b < v; ++b)
            if (node[a] != node[b] && before[a][b]) order[node[a]][node[b]] = true;
    // Keeps only the arrows that no third node explains. With A before B and B before C, order
    // also holds A before C, and that arrow is dropped because B lies between. Testing a single
    // node in between is enough because the order is transitive, and it has no cycles since mutual
    // pairs were merged above.
    for (size_t a = 0; a < m; ++a)
        for (size_t b = 0; b < m; ++b) {
            if (!order[a][b]) continue;
            bool between = false;
            for (size_t c = 0; c < m && !between; ++c)
                between = order[a][c] && order[c][b];
            if (!between) chart.edges.emplace_back(static_cast<int>(a), static_cast<int>(b));
        }
    return chart;
}

// Splits at the first colon only, so "flag a: b: c" gives the key "flag a" and the text "b: c".
// Lines without a colon are passed over silently, and a repeated key keeps its last text.
std::map<std::string, std::string> ReadLabels(std::istream& in) {
    std::map<std::string, std::string> labels;
    for (std::string line; std::getline(in, line);) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        labels[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    return labels;
}

std::string ChartDot(const Chart& chart, const std::map<std::string, std::string>& labels) {
    std::ostringstream out;
    out << "// The puzzle chart of the house, written by tools/solve: an arrow means \"must come\n"
           "// before\" on every way through the game.\n"
           "digraph puzzles {\n"
           "  rankdir=TB;\n"
           "  node [shape=box, style=\"rounded,filled\", fontname=\"DejaVu Sans\", fontsize=11];\n"
           "  edge [color=\"#555555\"];\n";
    for (size_t i = 0; i < chart.nodes.size(); ++i) {
        std::string label;
        for (const std::string& e : chart.nodes[i].events) {
            auto it = labels.find(e);
            // A room without a label shows its name.
            const std::string text = it != labels.end()         ? it->second
                                     : e.rfind("room ", 0) == 0 ? e.substr(5)
                                                                : e;
            label += (label.empty() ? "" : "\\n") + text;
        }
        // The first event decides the colour, so a flag that shares its node with a room is drawn
        // as a flag. The prefixes are tested before "spent" because a flag or room name could
        // contain that word.
        const std::string& first = chart.nodes[i].events.front();
        const char* colour = first.rfind("room ", 0) == 0               ? "#dbe9f7"
                             : first.rfind("flag ", 0) == 0             ? "#fde7b0"
                             : first.find("spent") != std::string::npos ? "#e4e4e4"
                                                                        : "#d6efd0";
        out << "  n" << i << " [label=\"" << Escape(label) << "\", fillcolor=\"" << colour
            << "\"];\n";
    }
    for (const auto& [a, b] : chart.edges)
        out << "  n" << a << " -> n" << b << ";\n";
    out << "}\n";
    return out.str();
}

} // namespace solve
