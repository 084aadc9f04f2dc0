/*
 * Compares the searched game with the house model in both directions, with both put in terms of
 * stages (flags, item statuses and room). The first pass takes the graph's edges and looks for
 * them among the model's walks and moves; the second takes the model's moves from the stages met
 * and looks for them among the game's edges. Both add to one list of mismatches, so the second
 * reports nothing once the first has filled it to the limit.
 */
#include "tools/solve/Conformance.h"

#include <algorithm>
#include <unordered_map>

#include "game/core/Global.h"
#include "tools/solve/StageSearch.h"

namespace solve {

namespace {

struct Hash {
    size_t operator()(const Stage& s) const {
        return std::hash<uint64_t>()(s.items * 31 + (uint64_t(s.flags) << 16 | s.room));
    }
};

// Items pack two bits each, so item 3 spent (2) adds 2 << 6 = 128. An ended state stands at the
// model's exit whatever room its record names. When `known` comes back false the room is only a
// placeholder 0, so callers must drop the stage.
Stage StageOfState(const game::HouseModel& m, const StageModel& model, const Graph& g,
                   const StateInfo& info, bool& known) {
    Stage s;
    s.flags = info.flags;
    for (size_t n = 0; n < info.items.size() && n < 32; ++n)
        s.items |= uint64_t(static_cast<int>(info.items[n])) << (2 * n);
    const int room = info.ended       ? model.Exit()
                     : info.room >= 0 ? m.PlaceOf(g.rooms[info.room])
                                      : -1;
    known = room >= 0;
    s.room = static_cast<uint16_t>(known ? room : 0);
    return model.Settle(s);
}

// "flags +a -b, item 3 carried, room room7": how `to` differs from `from`.
std::string Change(const game::HouseModel& m, const Stage& from, const Stage& to) {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : ", ") + s; };
    const auto flags = game::Global::Flags();
    for (size_t i = 0; i < flags.size(); ++i)
        if ((from.flags ^ to.flags) >> i & 1u)
            add(std::string(to.flags >> i & 1u ? "+" : "-") + flags[i].name);
    // Two bits can hold 3, which is no ItemStatus, hence the fourth name.
    static const char* kStatus[] = {"not taken", "carried", "spent", "?"};
    for (int n = 0; n < 32; ++n)
        if (from.Item(n) != to.Item(n))
            add("item " + std::to_string(n) + " " + kStatus[to.Item(n)]);
    if (from.room != to.room) add("in " + m.places[to.room].name);
    return out.empty() ? "nothing" : out;
}

} // namespace

std::vector<Mismatch> CheckAgainstModel(const game::HouseModel& m, const Graph& g, size_t& stages,
                                        size_t most) {
    std::vector<Mismatch> found;
    stages = 0;
    const StageModel model(m);
    // A model with an error is reported as a mismatch itself, with no stages checked.
    if (!model.Error().empty()) {
        found.push_back({0, 0, model.Error()});
        return found;
    }
    std::unordered_map<Stage, std::vector<Stage>, Hash> next; // the model's stages one move on
    std::vector<std::pair<Stage, int>> scratch;
    for (size_t s = 0; s < g.size() && found.size() < most; ++s) {
        if (g.info[s].ended) continue;
        bool known = false;
        const Stage from = StageOfState(m, model, g, g.info[s], known);
        if (!known) continue; // the title or an opening: no room yet
        // Many states can share a stage, so the model's moves from it are worked out only once.
        auto [it, fresh] = next.try_emplace(from);
        if (fresh) {
            model.Next(from, scratch);
            for (const auto& [to, mv] : scratch)
                it->second.push_back(to);
        }
        for (int t : g.succ[s]) {
            bool there = false;
            const Stage to = StageOfState(m, model, g, g.info[t], there);
            if (!there || to == from) continue;
            // A walk on the same progress.
            if (to.flags == from.flags && to.items == from.items && !g.info[t].ended) {
                // Only the room differs here, and as `there` is true and the state is not ended,
                // its room index is valid. A walk not listed may still be one of the model's
                // moves, so it goes on to the next check.
                const std::vector<int>& walks = model.Walks(from);
                if (std::find(walks.begin(), walks.end(), m.PlaceOf(g.rooms[g.info[t].room])) !=
                    walks.end())
                    continue;
            }
            if (std::find(it->second.begin(), it->second.end(), to) != it->second.end()) continue;
            found.push_back(
                {static_cast<int>(s), t, m.places[from.room].name + ": " + Change(m, from, to)});
            if (found.size() >= most) break;
        }
    }
    stages = next.size();
    // The other way round: each move the model makes from a stage the game passed through (but a
    // lock's entry or a tap counter, which the search makes only once its clue is seen) is a
    // move of the game
    // from some state of that progress (the model walks where the game takes a tap a room).
    auto progress = [](Stage s) {
        s.room = 0;
        return s;
    };
    std::unordered_map<Stage, std::vector<Stage>, Hash> seen; // by progress
    std::unordered_map<Stage, int, Hash> example;             // by stage
    for (size_t s = 0; s < g.size(); ++s) {
        if (g.info[s].ended) continue;
        bool known = false;
        const Stage from = StageOfState(m, model, g, g.info[s], known);
        if (!known) continue;
        // emplace keeps the first state met, so a stage is reported by its lowest-numbered state.
        example.emplace(from, static_cast<int>(s));
        // States in different rooms pool their results here, while each result keeps its own room.
        std::vector<Stage>& to = seen[progress(from)];
        for (int t : g.succ[s]) {
            bool there = false;
            const Stage st = StageOfState(m, model, g, g.info[t], there);
            if (there && std::find(to.begin(), to.end(), st) == to.end()) to.push_back(st);
        }
    }
    for (const auto& [from, state] : example) {
        if (found.size() >= most) break;
        const std::vector<Stage>& to = seen[progress(from)];
        model.Next(from, scratch);
        for (const auto& [st, mv] : scratch) {
            using K = game::room::ModelMove::Kind;
            if (m.moves[mv].kind == K::Lock || m.moves[mv].kind == K::Taps) continue;
            if (std::find(to.begin(), to.end(), st) != to.end()) continue;
            // `to` is -1, since no state of the game matches the model's move.
            found.push_back({state, -1,
                             m.places[from.room].name + ": the model's " + m.moves[mv].Label(m) +
                                 " (" + Change(m, from, st) + ") is no move of the game"});
            // One mismatch a stage, so a single stage cannot use up the limit in this pass.
            break;
        }
    }
    return found;
}

} // namespace solve
