#include "tools/solve/ModelProof.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <ostream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "game/inventory/ItemCatalogue.h"

namespace solve {

namespace {

using game::Global;
using game::ItemCatalogue;

struct StageHash {
    size_t operator()(const Stage& s) const {
        uint64_t h = s.items * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t(s.flags) << 16 | s.room) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

int ItemBits(const Stage& s, int n) {
    return static_cast<int>(s.items >> (2 * n) & 3u);
}

// Writes a stage into the scratch record and reads one back.
void Load(const game::HouseModel& m, const Stage& s, Global& g) {
    const auto flags = Global::Flags();
    for (size_t i = 0; i < flags.size(); ++i)
        g.*flags[i].member = (s.flags >> i & 1u) != 0;
    g.status.assign(ItemCatalogue::kItemNumbers, "");
    for (int n = 0; n < ItemCatalogue::kRealItems; ++n) {
        const int b = ItemBits(s, n);
        g.status[n] = b == 1 ? "got" : b == 2 ? "used" : "";
    }
    g.presentScene = m.places[s.room].name;
}

bool Read(const game::HouseModel& m, const Global& g, Stage& s) {
    const auto flags = Global::Flags();
    s = {};
    for (size_t i = 0; i < flags.size(); ++i)
        if (g.*flags[i].member) s.flags |= 1u << i;
    for (int n = 0; n < ItemCatalogue::kRealItems; ++n) {
        const std::string& st = g.status[n];
        s.items |= uint64_t(st == "got" ? 1 : st == "used" ? 2 : 0) << (2 * n);
    }
    const int room = m.PlaceOf(g.presentScene);
    s.room = static_cast<uint16_t>(room < 0 ? 0 : room);
    return room >= 0;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// The stages from which one of `targets` can be reached (the targets included).
std::vector<char> CanReach(const StageGraph& g, const std::vector<int>& targets) {
    // The edges into each stage, in one array.
    std::vector<int> first(g.stages.size() + 1, 0), from(g.edges.size());
    for (const auto& e : g.edges)
        ++first[e.second + 1];
    for (size_t i = 1; i < first.size(); ++i)
        first[i] += first[i - 1];
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (const auto& e : g.edges)
        from[fill[e.second]++] = e.first;
    std::vector<char> can(g.stages.size(), 0);
    std::deque<int> todo(targets.begin(), targets.end());
    for (int t : targets)
        can[t] = 1;
    while (!todo.empty()) {
        const int t = todo.front();
        todo.pop_front();
        for (int k = first[t]; k < first[t + 1]; ++k)
            if (const int s = from[k]; !can[s]) {
                can[s] = 1;
                todo.push_back(s);
            }
    }
    return can;
}

} // namespace

int StageGraph::Moves(int s) const {
    int n = 0;
    for (; parent[s] >= 0; s = parent[s])
        ++n;
    return n;
}

namespace {

// The flags that a guard, a gate or a doorway's change reads: the others are left out of a
// stage (a move that sets only those changes nothing the moves read). A Cond names its flags; a
// gate is a function, probed on records drawn at random with each flag turned.
uint32_t FlagsRead(const game::HouseModel& m) {
    const auto flags = Global::Flags();
    uint32_t read = 0;
    std::function<void(const game::room::Cond&)> walk = [&](const game::room::Cond& c) {
        if (!c.Given()) return;
        using K = game::room::Cond::Kind;
        if (c.kind() == K::IsSet)
            for (size_t i = 0; i < flags.size(); ++i)
                if (flags[i].member == c.flag()) read |= 1u << i;
        if (c.kind() == K::Not || c.kind() == K::And || c.kind() == K::Or) walk(c.a());
        if (c.kind() == K::And || c.kind() == K::Or) walk(c.b());
    };
    Global g;
    uint64_t seed = 0x2545F4914F6CDD1Dull;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (const game::HouseModel::Move& mv : m.moves) {
        walk(mv.guard);
        if (!mv.gate && !mv.before) continue;
        for (int trial = 0; trial < 256; ++trial) {
            Stage s;
            s.flags = static_cast<uint32_t>(next());
            for (int n = 0; n < ItemCatalogue::kRealItems; ++n)
                s.items |= uint64_t(next() % 3) << (2 * n);
            for (size_t f = 0; f < flags.size(); ++f) {
                auto outcome = [&](uint32_t fl) {
                    Stage t = s;
                    t.flags = fl;
                    Load(m, t, g);
                    uint64_t out = mv.gate ? mv.gate(g) : 0;
                    if (mv.before) {
                        mv.before(g);
                        Stage after;
                        Read(m, g, after);
                        // What it changes, but for the flag turned itself: a change that
                        // sets a flag reads it only where it depends on it otherwise.
                        out |= uint64_t((after.flags ^ fl) & ~(1u << f)) << 1;
                    }
                    return out;
                };
                if (outcome(s.flags) != outcome(s.flags ^ (1u << f))) read |= 1u << f;
            }
        }
    }
    return read;
}

// A move made ready for the search: its effects on a stage's bits.
struct Ready {
    const game::HouseModel::Move* move = nullptr;
    bool walk = false; // a doorway that changes nothing but the room
    int to = -1;       // the place it moves to, -1 for none
    std::vector<std::pair<game::room::Effect::Kind, int>> ops; // flag index or item
};

} // namespace

bool SearchStages(const game::HouseModel& m, StageGraph& g, std::string& error, size_t maxStages) {
    using EK = game::room::Effect::Kind;
    const int exit = m.PlaceOf("exit");
    const int start = m.PlaceOf("room1");
    const auto flags = Global::Flags();
    if (flags.size() > 32 || ItemCatalogue::kRealItems > 32 || m.places.size() > 65535)
        return error = "the house has more flags, items or places than a stage holds", false;
    if (start < 0 || exit < 0) return error = "the house has no room1 or no exit", false;
    const uint32_t kept = FlagsRead(m);
    g.keptFlags = kept;
    std::vector<Ready> ready;
    for (const game::HouseModel::Move& mv : m.moves) {
        Ready r;
        r.move = &mv;
        for (const game::room::Effect& e : mv.effects) {
            if (e.kind == EK::Move) {
                r.to = m.PlaceOf(e.room == "ending" ? "exit" : e.room);
                if (r.to < 0)
                    return error = mv.Label(m) + " moves to '" + e.room +
                                   "', which is no room of the house",
                           false;
            } else if (e.kind == EK::Set || e.kind == EK::Clear) {
                for (size_t i = 0; i < flags.size(); ++i)
                    if (flags[i].member == e.flag && (kept >> i & 1u))
                        r.ops.push_back({e.kind, static_cast<int>(i)});
            } else if (e.kind == EK::Place || e.kind == EK::Spend) {
                r.ops.push_back({e.kind, e.item});
            }
        }
        // A back handler or an animation's end that only moves is walked like a doorway.
        // (Into the exit it is the ending, a move of its own.)
        r.walk = r.to >= 0 && r.to != exit && r.ops.empty() && !mv.before && mv.uses < 0 &&
                 (mv.doorway || mv.kind == game::room::ModelMove::Kind::Leave || !mv.guard.Given());
        ready.push_back(std::move(r));
    }
    // The moves of each place, and of the item views (open wherever their item is carried).
    std::vector<std::vector<int>> at(m.places.size());
    std::vector<std::pair<int, int>> views; // (item, move)
    for (size_t i = 0; i < m.moves.size(); ++i) {
        const int view = m.places[m.moves[i].place].view;
        if (view >= 0)
            views.push_back({view, static_cast<int>(i)});
        else
            at[m.moves[i].place].push_back(static_cast<int>(i));
    }
    std::unordered_map<Stage, int, StageHash> index;
    auto add = [&](const Stage& s, int parent, int via) {
        auto [it, fresh] = index.emplace(s, static_cast<int>(g.stages.size()));
        if (fresh) {
            g.stages.push_back(s);
            g.parent.push_back(parent);
            g.via.push_back(via);
            if (s.room == exit) g.endings.push_back(it->second);
        }
        return it->second;
    };
    Global scratch, other;
    // The places the player can walk to from `room` on the record `r`.
    std::vector<int> seen(m.places.size(), -1);
    int walks = 0;
    auto walkFrom = [&](const Global& r, int room, std::vector<int>& out) {
        ++walks;
        out.assign(1, room);
        seen[room] = walks;
        for (size_t k = 0; k < out.size(); ++k)
            for (int mv : at[out[k]]) {
                const Ready& d = ready[mv];
                if (!d.walk || seen[d.to] == walks || !d.move->Holds(r)) continue;
                seen[d.to] = walks;
                out.push_back(d.to);
            }
    };
    // A stage names the room it is in by the first place the player can walk to and back from:
    // the stages of one progress in rooms that lead to each other are one stage.
    std::vector<int> there, back;
    auto canonical = [&](Stage& st) {
        if (st.room == exit) return;
        Load(m, st, other);
        walkFrom(other, st.room, there);
        std::sort(there.begin(), there.end());
        for (int p : there) {
            if (p == st.room) break;
            walkFrom(other, p, back);
            if (seen[st.room] == walks) {
                st.room = static_cast<uint16_t>(p);
                break;
            }
        }
    };
    Stage first;
    first.room = static_cast<uint16_t>(start);
    canonical(first);
    add(first, -1, -1);
    std::vector<int> rooms, moves;
    for (size_t s = 0; s < g.stages.size(); ++s) {
        const Stage here = g.stages[s];
        if (here.room == exit) continue; // the ending
        if (maxStages && g.stages.size() > maxStages)
            return error = "more than " + std::to_string(maxStages) + " stages", false;
        Load(m, here, scratch);
        walkFrom(scratch, here.room, rooms);
        moves.clear();
        for (int r : rooms)
            for (int mv : at[r])
                if (!ready[mv].walk) moves.push_back(mv);
        for (const auto& [item, move] : views)
            if (ItemBits(here, item) == 1) moves.push_back(move);
        for (int mv : moves) {
            const Ready& r = ready[mv];
            const game::HouseModel::Move& move = *r.move;
            if (move.uses >= 0 && ItemBits(here, move.uses) != 1) continue;
            if (!move.Holds(scratch)) continue;
            Stage to = here;
            if (move.before) {
                Load(m, here, other);
                move.before(other);
                Stage after;
                Read(m, other, after);
                to.flags = after.flags & kept;
            }
            for (const auto& [kind, i] : r.ops) {
                if (kind == EK::Set) to.flags |= 1u << i;
                if (kind == EK::Clear) to.flags &= ~(1u << i);
                if (kind == EK::Place || kind == EK::Spend) {
                    to.items &= ~(uint64_t(3) << (2 * i));
                    to.items |= uint64_t(kind == EK::Place ? 1 : 2) << (2 * i);
                }
            }
            if (r.to >= 0) to.room = static_cast<uint16_t>(r.to);
            canonical(to);
            if (to == here) continue;
            const int t = add(to, static_cast<int>(s), mv);
            g.edges.push_back({static_cast<int>(s), t});
        }
    }
    return true;
}

std::string StageRecord(const game::HouseModel& m, const Stage& s) {
    nlohmann::json j = nlohmann::json::object();
    for (size_t i = 0; i < Global::Flags().size(); ++i)
        j[Global::Flags()[i].name] = (s.flags >> i & 1u) ? 1 : 0;
    int slot = 0;
    for (int n = 0; n < ItemCatalogue::kItemNumbers; ++n) {
        const int b = n < ItemCatalogue::kRealItems ? ItemBits(s, n) : 0;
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

bool ProveModel(const game::HouseModel& m, const std::filesystem::path& out, std::ostream& log,
                size_t maxStages) {
    const auto began = std::chrono::steady_clock::now();
    StageGraph g;
    std::string error;
    if (!SearchStages(m, g, error, maxStages)) {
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
    const std::vector<char> toEnd = CanReach(g, g.endings);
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
    bool stranded = false;
    for (int n = 0; n < ItemCatalogue::kRealItems; ++n) {
        std::vector<int> spent;
        for (size_t s = 0; s < g.stages.size(); ++s)
            if (ItemBits(g.stages[s], n) == 2) spent.push_back(static_cast<int>(s));
        const std::vector<char> canSpend = CanReach(g, spent);
        for (size_t s = 0; s < g.stages.size(); ++s)
            if (ItemBits(g.stages[s], n) == 1 && !canSpend[s]) {
                report(static_cast<int>(s),
                       "item " + std::to_string(n) + " carried and never spent",
                       "stranded" + std::to_string(n));
                stranded = true;
                break;
            }
    }
    if (!stranded)
        log << "3. no stranded item: wherever an item is carried it can still be spent\n";
    if (ok) log << "the house is proved over " << g.stages.size() << " stages, guessing included\n";
    return ok;
}

} // namespace solve
