// A worker's share of the search as bytes, and the merge of the shares into one graph.
#include "tools/solve/Share.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "tools/solve/Wire.h"

namespace solve {

// The bytes carry no field names or tags, so GetInfo must read the same fields in the same order
// and widths; a new field goes into both.
void PutInfo(WireOut& w, const StateInfo& i) {
    w.Put(i.flags);
    w.Put(i.items);
    w.Put<int32_t>(i.room);
    w.Put<uint8_t>(i.ended);
    w.Put(i.hintsSolved);
    w.Put(i.cluesSeen);
}

StateInfo GetInfo(WireIn& in) {
    StateInfo i;
    i.flags = in.Get<uint32_t>();
    i.items = in.Get<decltype(i.items)>();
    i.room = in.Get<int32_t>();
    i.ended = in.Get<uint8_t>();
    i.hintsSolved = in.Get<uint32_t>();
    i.cluesSeen = in.Get<uint32_t>();
    return i;
}

// Each line gets its own newline, the last one too: {"a", "b"} becomes "a\nb\n", and an empty list
// becomes empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + '\n';
    return s;
}

// The final newline ends the last line and starts no further one, so this undoes JoinLines as long
// as no single line holds a newline itself.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

KeyHash HashOf(const std::string& bytes) {
    // The library's hash, and a second one over eight bytes at a time (a multiply-rotate mix).
    uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
    size_t i = 0;
    // Whole words first, then the rest byte by byte: of 20 bytes, this loop takes those at 0 and
    // 8, the next one bytes 16 to 19.
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        // Copying avoids a misaligned read; the word comes out in the machine's own byte order.
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ (w * 0xff51afd7ed558ccdull)) * 0xc4ceb9fe1a85ec53ull;
        // A multiplication carries only towards the high bits; the rotation brings them back down
        // for the next round.
        h = (h << 27) | (h >> 37);
    }
    // The cast keeps bytes above 127 from being sign-extended into the upper bits.
    for (; i < bytes.size(); ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    h ^= h >> 33;
    return {h * 0xff51afd7ed558ccdull, std::hash<std::string>{}(bytes)};
}

// Every list goes out as its count, then its entries. ReadShare depends on exactly this order.
std::string WriteShare(const Share& share) {
    std::string buf;
    WireOut w(buf);
    w.Put<uint8_t>(share.ownsStart);
    w.Put(static_cast<uint32_t>(share.hash.size()));
    // One count serves both lists, so `info` must be as long as `hash`.
    for (size_t s = 0; s < share.hash.size(); ++s) {
        w.Put(share.hash[s]);
        PutInfo(w, share.info[s]);
    }
    auto strings = [&](const std::vector<std::string>& v) {
        w.Put(static_cast<uint32_t>(v.size()));
        for (const std::string& x : v)
            w.Str(x);
    };
    strings(share.rooms);
    w.Put(static_cast<uint32_t>(share.moves.size()));
    for (const Move& m : share.moves) {
        w.Str(m.label);
        w.Str(JoinLines(m.lines));
    }
    w.Put(static_cast<uint32_t>(share.edges.size()));
    for (const Edge& e : share.edges)
        w.Put(e);
    w.Put(static_cast<uint32_t>(share.sightings.size()));
    for (const Sighting& x : share.sightings) {
        w.Put<uint8_t>(x.kind);
        w.Put<int32_t>(x.state);
        w.Put<int32_t>(x.move);
    }
    // The three counters go out as `long`, so writer and reader must agree on its size.
    w.Put(share.transitions);
    w.Put(share.driverLines);
    w.Put(share.sceneLoads);
    strings(share.cluePlaces);
    return buf;
}

bool ReadShare(const std::string& bytes, Share& share) {
    share = Share();
    WireIn in(bytes);
    share.ownsStart = in.Get<uint8_t>();
    const uint32_t n = in.Get<uint32_t>();
    // The count comes from the bytes themselves; testing in.ok() ends the loop soon after the data
    // runs out, however large the count is.
    for (uint32_t i = 0; i < n && in.ok(); ++i) {
        share.hash.push_back(in.Get<KeyHash>());
        share.info.push_back(GetInfo(in));
    }
    auto strings = [&](std::vector<std::string>& v) {
        const uint32_t count = in.Get<uint32_t>();
        for (uint32_t i = 0; i < count && in.ok(); ++i)
            v.push_back(in.Str());
    };
    strings(share.rooms);
    const uint32_t moves = in.Get<uint32_t>();
    for (uint32_t i = 0; i < moves && in.ok(); ++i) {
        // The label is stored first, so it must be read into a variable before the braces below,
        // which are evaluated left to right and start with the lines.
        std::string label = in.Str();
        share.moves.push_back({SplitLines(in.Str()), label});
    }
    const uint32_t edges = in.Get<uint32_t>();
    for (uint32_t i = 0; i < edges && in.ok(); ++i)
        share.edges.push_back(in.Get<Edge>());
    const uint32_t sightings = in.Get<uint32_t>();
    for (uint32_t i = 0; i < sightings && in.ok(); ++i) {
        Sighting x;
        x.kind = static_cast<Sighting::Kind>(in.Get<uint8_t>());
        x.state = in.Get<int32_t>();
        x.move = in.Get<int32_t>();
        share.sightings.push_back(x);
    }
    share.transitions = in.Get<long>();
    share.driverLines = in.Get<long>();
    share.sceneLoads = in.Get<long>();
    strings(share.cluePlaces);
    // Bytes left over are refused as well as missing ones. After false, `share` may be partly
    // filled.
    return in.ok() && in.AtEnd();
}

bool Merge(const std::vector<Share>& shares, Graph& g, std::string& error) {
    g = Graph();
    KeyHash start;
    bool haveStart = false;
    std::map<std::string, std::vector<std::string>> moveLines;
    std::set<std::string> roomNames;
    for (const Share& p : shares) {
        if (p.hash.size() != p.info.size()) return error = "a share is not whole", false;
        // The new game is remembered by its hash, since its place in the merged order is not known
        // yet.
        if (p.ownsStart && !p.hash.empty()) start = p.hash[0], haveStart = true;
        // Moves with the same label become one; if their lines differ, those of the last share
        // stay.
        for (const Move& m : p.moves)
            moveLines[m.label] = m.lines;
        roomNames.insert(p.rooms.begin(), p.rooms.end());
        g.transitions += p.transitions;
        g.driverLines += p.driverLines;
        g.sceneLoads += p.sceneLoads;
        if (!p.cluePlaces.empty()) g.cluePlaces = p.cluePlaces;
    }
    if (!haveStart) return error = "no worker has the new game", false;
    for (const auto& [label, lines] : moveLines)
        g.moves.push_back({lines, label});
    // g.moves was filled by walking `moveLines`, so a label's distance from the beginning is its
    // index there. The label must exist, which the bounds checks on the callers' move numbers
    // ensure.
    auto moveNumber = [&](const std::string& label) {
        return static_cast<int>(std::distance(moveLines.begin(), moveLines.find(label)));
    };
    // Copied from a set, the names are sorted and unique, as the binary search below needs.
    const std::vector<std::string> rooms(roomNames.begin(), roomNames.end());
    // States in order of their hashes, the new game first.
    std::vector<std::pair<KeyHash, std::pair<size_t, size_t>>> order;
    for (size_t w = 0; w < shares.size(); ++w)
        for (size_t i = 0; i < shares[w].hash.size(); ++i)
            order.push_back({shares[w].hash[i], {w, i}});
    // When both or neither are the new game, the hashes decide, which keeps the ordering strict as
    // std::sort requires.
    std::sort(order.begin(), order.end(), [&](const auto& x, const auto& y) {
        if ((x.first == start) != (y.first == start)) return x.first == start;
        return x.first < y.first;
    });
    // Translates a share's own state number: if state 4 of worker 2 sorts to place 9, number[2][4]
    // is 9.
    std::vector<std::vector<int>> number(shares.size());
    for (size_t w = 0; w < shares.size(); ++w)
        number[w].resize(shares[w].hash.size());
    for (size_t k = 0; k < order.size(); ++k)
        number[order[k].second.first][order[k].second.second] = static_cast<int>(k);
    const size_t n = order.size();
    g.info.resize(n);
    // Parents and moves into states are left at -1 here; TapsFromStart follows them, so they have
    // to be filled in before it runs.
    g.parent.assign(n, -1);
    g.via.assign(n, -1);
    g.succ.resize(n);
    g.succMove.resize(n);
    // An edge lies with the worker that owns its target, so one state's moves may come from
    // several shares and are gathered before sorting.
    std::vector<std::vector<std::pair<int, int>>> out(n); // (move, state) per state
    for (size_t w = 0; w < shares.size(); ++w) {
        const Share& p = shares[w];
        for (size_t i = 0; i < p.info.size(); ++i) {
            StateInfo info = p.info[i];
            if (info.room < 0 || static_cast<size_t>(info.room) >= p.rooms.size())
                return error = "a share's state names no room", false;
            info.room = static_cast<int>(
                std::lower_bound(rooms.begin(), rooms.end(), p.rooms[info.room]) - rooms.begin());
            g.info[number[w][i]] = info;
        }
        for (const Edge& e : p.edges) {
            // `fromWorker` is tested first because the next test indexes `number` with it.
            if (e.fromWorker >= shares.size() || e.from >= number[e.fromWorker].size() ||
                e.move >= p.moves.size() || e.to >= number[w].size())
                return error = "a share's move names no state", false;
            out[number[e.fromWorker][e.from]].push_back(
                {moveNumber(p.moves[e.move].label), number[w][e.to]});
        }
        for (Sighting x : p.sightings) {
            if (x.state < 0 || static_cast<size_t>(x.state) >= number[w].size() || x.move < 0 ||
                static_cast<size_t>(x.move) >= p.moves.size())
                return error = "a share's sighting names no state", false;
            x.state = number[w][x.state];
            x.move = moveNumber(p.moves[x.move].label);
            g.sightings.push_back(x);
        }
    }
    // Sightings were added share by share; sorting removes the trace of how the states were shared
    // out.
    std::sort(g.sightings.begin(), g.sightings.end(), [](const Sighting& a, const Sighting& b) {
        return std::tie(a.kind, a.state, a.move) < std::tie(b.kind, b.state, b.move);
    });
    for (size_t s = 0; s < n; ++s) {
        std::sort(out[s].begin(), out[s].end());
        // Entry k of `succ` and entry k of `succMove` describe the same move, so both are appended
        // together.
        for (auto [m, t] : out[s]) {
            g.succ[s].push_back(t);
            g.succMove[s].push_back(m);
        }
    }
    g.rooms = rooms;
    return true;
}

} // namespace solve
