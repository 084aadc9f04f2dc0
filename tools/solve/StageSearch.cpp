/*
 * Searches the stages of progress that the house model allows, a stage being the flags, the item
 * states and the room. The model's moves are first compiled to bit masks and guard tests; then the
 * flags that can influence items or movement are worked out, and the rest are dropped from the
 * stages unless the caller asks to keep them. Plain walking is no move of the search: places the
 * player can walk between both ways fold into one home place. StageModel yields the settled
 * successors of a stage, and SearchStages runs breadth first over them, recording parents and
 * edges. StageModel's error must be checked before it is asked for successors, because the walk
 * cache exists only after a clean compile.
 */
#include "tools/solve/StageSearch.h"

#include <algorithm>
#include <unordered_map>

#include "game/inventory/ItemCatalogue.h"

namespace solve {

namespace {

using game::Global;
using game::ItemCatalogue;
using EK = game::room::Effect::Kind;

// The position in the flag list is also the flag's bit number in a stage. A member that is not in
// the list gives -1.
int FlagIndex(bool Global::*member) {
    const auto flags = Global::Flags();
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i].member == member) return static_cast<int>(i);
    return -1;
}

// A guard compiled to a flat list of tests over a stage's bits.
struct Test {
    game::room::Cond::Kind kind;
    int arg = -1; // a flag's index or an item
    // Indices of the operands in the same list; -1 where the kind has none.
    int a = -1, b = -1;
};

class Tests {
  public:
    // The index of the compiled `c`, or -1 for an empty one (which always holds).
    int Add(const game::room::Cond& c) {
        if (!c.Given()) return -1;
        using K = game::room::Cond::Kind;
        Test t{c.kind()};
        if (c.kind() == K::IsSet) t.arg = FlagIndex(c.flag());
        if (c.kind() == K::Taken || c.kind() == K::Spent) t.arg = c.item();
        if (c.kind() == K::Not || c.kind() == K::And || c.kind() == K::Or) t.a = Add(c.a());
        if (c.kind() == K::And || c.kind() == K::Or) t.b = Add(c.b());
        // Operands are added first, so a parent stands after them: "flag and item" becomes tests 0
        // and 1, and the And at index 2 has a = 0 and b = 1. The parent's index is known only now,
        // as adding the operands has grown the list.
        tests_.push_back(t);
        return static_cast<int>(tests_.size()) - 1;
    }
    bool Holds(int t, const Stage& s) const {
        if (t < 0) return true;
        using K = game::room::Cond::Kind;
        const Test& x = tests_[t];
        switch (x.kind) {
        case K::IsSet:
            // A flag without an index counts as not set.
            return x.arg >= 0 && (s.flags >> x.arg & 1u);
        case K::Taken:
            // An item's two bits hold 0 for not taken, 1 for carried and 2 for spent, so a spent
            // item still counts as taken.
            return s.Item(x.arg) != 0;
        case K::Spent:
            return s.Item(x.arg) == 2;
        case K::Not:
            return !Holds(x.a, s);
        case K::And:
            return Holds(x.a, s) && Holds(x.b, s);
        case K::Or:
            return Holds(x.a, s) || Holds(x.b, s);
        }
        return false;
    }
    // The flags and items (two bits each) that test `t` reads.
    void Reads(int t, uint32_t& flags, uint64_t& items) const {
        // Also ends the recursion, since a leaf has -1 for both operands. The masks are only added
        // to, so one pair can gather the reads of several guards.
        if (t < 0) return;
        const Test& x = tests_[t];
        using K = game::room::Cond::Kind;
        if (x.kind == K::IsSet && x.arg >= 0) flags |= 1u << x.arg;
        // Item 3 takes bits 6 and 7, a mask of 0xC0.
        if (x.kind == K::Taken || x.kind == K::Spent) items |= uint64_t(3) << (2 * x.arg);
        Reads(x.a, flags, items);
        Reads(x.b, flags, items);
    }

  private:
    std::vector<Test> tests_;
};

// A move compiled for the search.
struct Step {
    int place = -1;
    int view = -1; // an item view's item: the move is open wherever it is carried
    // The item that must be carried, not yet spent, for the move to be made.
    int uses = -1;
    int guard = -1;
    // Masks of flag bits; no bit is in both.
    uint32_t set = 0, clear = 0;
    // A flag the move sets on top of its effects, and the test that must hold for it.
    int mark = -1, markWhen = -1;
    std::vector<std::pair<int, int>> items; // (item, 1 placed or 2 spent), in order
    int to = -1;                            // the place it moves to
    bool walk = false;                      // a doorway that changes nothing but the room
};

struct Model {
    Tests tests;
    std::vector<Step> steps;
};

// Compiles the model; an empty string, or what stops it.
std::string Compile(const game::HouseModel& m, Model& out) {
    for (const game::HouseModel::Move& mv : m.moves) {
        Step s;
        s.place = mv.place;
        s.view = m.places[mv.place].view;
        s.uses = mv.uses;
        s.guard = out.tests.Add(mv.guard);
        if (mv.mark) {
            s.mark = FlagIndex(mv.mark);
            s.markWhen = out.tests.Add(mv.markWhen);
        }
        for (const game::room::Effect& e : mv.effects) {
            // The last effect on a flag wins, because each one also takes the bit out of the
            // opposite mask: Set then Clear of flag 3 leaves bit 3 in `clear` alone.
            if (e.kind == EK::Set || e.kind == EK::Clear) {
                const int f = FlagIndex(e.flag);
                if (f < 0) continue;
                (e.kind == EK::Set ? s.set : s.clear) |= 1u << f;
                (e.kind == EK::Set ? s.clear : s.set) &= ~(1u << f);
            } else if (e.kind == EK::Place || e.kind == EK::Spend) {
                // An index out of range would shift into another item's bits or past the word, so
                // the compile stops with a message.
                if (e.item < 0 || e.item >= ItemCatalogue::kRealItems)
                    return mv.Label(m) + " changes item " + std::to_string(e.item) +
                           ", which is no item of the house";
                s.items.push_back({e.item, e.kind == EK::Place ? 1 : 2});
            } else if (e.kind == EK::Move) {
                s.to = m.PlaceOf(e.room == "ending" ? "exit" : e.room);
                if (s.to < 0)
                    return mv.Label(m) + " moves to '" + e.room +
                           "', which is no room of the house";
            }
        }
        // One step per move, in the same order, so a step's index is also the index of the move in
        // the house model; the search reports moves by that number.
        out.steps.push_back(std::move(s));
    }
    // A back handler or an animation's end that only moves is walked like a doorway (into the
    // exit it is the ending, a move of its own).
    const int exit = m.PlaceOf("exit");
    for (size_t i = 0; i < m.moves.size(); ++i) {
        Step& s = out.steps[i];
        const game::HouseModel::Move& mv = m.moves[i];
        // Walks are folded away by the search, so a step qualifies only if it changes the room and
        // nothing else. With a guard, it must also be a doorway or a Leave; other guarded moves
        // stay moves of their own.
        s.walk = s.to >= 0 && s.to != exit && s.view < 0 && !s.set && !s.clear && s.mark < 0 &&
                 s.items.empty() && s.uses < 0 &&
                 (mv.doorway || mv.kind == game::room::ModelMove::Kind::Leave || s.guard < 0);
    }
    return "";
}

// Finds the flags that can influence an item or a change of place, directly or through other
// flags. If a door reads flag 5 and the move that sets flag 5 reads flag 2, then 5 enters first
// and 2 follows, perhaps in a later pass. The set only grows, so the loop ends.
uint32_t Matter(const Model& c) {
    uint32_t matter = 0;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Step& s : c.steps) {
            const bool marks = s.mark >= 0 && (matter >> s.mark & 1u);
            // The guard of a move that touches no item, no place and no flag in the set so far has
            // no say; a later pass looks at it again if the set has grown.
            if (s.items.empty() && s.to < 0 && !((s.set | s.clear) & matter) && !marks) continue;
            uint32_t flags = 0;
            uint64_t items = 0;
            c.tests.Reads(s.guard, flags, items);
            if (marks) c.tests.Reads(s.markWhen, flags, items);
            if (flags & ~matter) {
                matter |= flags;
                grew = true;
            }
        }
    }
    return matter;
}

struct StageHash {
    size_t operator()(const Stage& s) const {
        // The room takes the low 16 bits and the flags those above, so they do not overlap. The
        // last fold brings the high bits down, because the table index uses only the low ones.
        uint64_t h = s.items * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t(s.flags) << 16 | s.room) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

// An open-addressed set of the stages found, as indices into the graph's list.
class StageIndex {
  public:
    // Holds a reference to the caller's list and stores only indices into it. After Find returns
    // -1 the caller must append the stage at `fresh` before the next call, or the slot points at
    // nothing.
    explicit StageIndex(const std::vector<Stage>& stages) : stages_(stages) {
        // The size stays a power of two, so that `size - 1` works as the mask for wrapping around.
        slots_.assign(1 << 16, -1);
    }
    // The index of `s`, or -1 after reserving the slot for a new stage at index `fresh`.
    int Find(const Stage& s, int fresh) {
        // Keeps at least half of the slots empty, which guarantees that the probing below ends:
        // with 65,536 slots, the 32,769th stage doubles the table.
        if (2 * (used_ + 1) > slots_.size()) Grow();
        size_t i = StageHash()(s) & (slots_.size() - 1);
        for (; slots_[i] >= 0; i = (i + 1) & (slots_.size() - 1))
            if (stages_[slots_[i]] == s) return slots_[i];
        slots_[i] = fresh;
        ++used_;
        return -1;
    }

  private:
    void Grow() {
        std::vector<int32_t> old(slots_.size() * 2, -1);
        old.swap(slots_);
        // The stored stages all differ, so each one just takes the first free slot of the doubled
        // table, with no comparison.
        for (int32_t k : old)
            if (k >= 0) {
                size_t i = StageHash()(stages_[k]) & (slots_.size() - 1);
                while (slots_[i] >= 0)
                    i = (i + 1) & (slots_.size() - 1);
                slots_[i] = k;
            }
    }
    const std::vector<Stage>& stages_;
    std::vector<int32_t> slots_;
    size_t used_ = 0;
};

// Where the player can walk on a stage's progress, from one place: read once per room and
// what the walking gates read.
class WalkCache {
  public:
    WalkCache(const game::HouseModel& m, const Model& c) : c_(c), at_(m.places.size()) {
        for (size_t i = 0; i < c.steps.size(); ++i)
            if (c.steps[i].walk) {
                at_[c.steps[i].place].push_back(static_cast<int>(i));
                // Gathers what the gates of all walks read; From masks its key with this.
                c.tests.Reads(c.steps[i].guard, flags_, items_);
            }
        seen_.assign(m.places.size(), 0);
    }
    struct Reach {
        int home;               // the first place the player can walk to and back from
        std::vector<int> rooms; // every place the player can walk to
    };
    const Reach& From(const Stage& s, int room) {
        // Stages that differ only in flags or items no gate reads share one entry.
        Key k{s.flags & flags_, s.items & items_, room};
        auto it = cache_.find(k);
        if (it != cache_.end()) return it->second;
        Reach r;
        Walk(s, room, r.rooms);
        r.home = room;
        std::vector<int> sorted = r.rooms, back;
        std::sort(sorted.begin(), sorted.end());
        // The home is the lowest-numbered place with a way there and back. From room 7 with 2 and
        // 4 in reach, 2 is tried first; if a one-way door led there, the walk from 2 does not find
        // 7 and 4 is tried next. When no lower place qualifies, the room is its own home.
        for (int p : sorted) {
            if (p >= room) break;
            Walk(s, p, back);
            if (std::find(back.begin(), back.end(), room) != back.end()) {
                r.home = p;
                break;
            }
        }
        // References into an unordered_map survive later insertions, so a caller may keep this one
        // while further lookups add entries.
        return cache_.emplace(k, std::move(r)).first->second;
    }

  private:
    struct Key {
        uint32_t flags;
        uint64_t items;
        int room;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return StageHash()(Stage{k.flags, k.items, static_cast<uint16_t>(k.room)});
        }
    };
    // Breadth first, with `out` serving as both the queue and the result. Marking places with the
    // number of the walk spares clearing `seen_` each time; numbers start at 1, so the initial
    // zeros mean unseen.
    void Walk(const Stage& s, int room, std::vector<int>& out) {
        ++walks_;
        out.assign(1, room);
        seen_[room] = walks_;
        for (size_t k = 0; k < out.size(); ++k)
            for (int mv : at_[out[k]]) {
                const Step& d = c_.steps[mv];
                if (seen_[d.to] == walks_ || !c_.tests.Holds(d.guard, s)) continue;
                seen_[d.to] = walks_;
                out.push_back(d.to);
            }
    }
    const Model& c_;
    std::vector<std::vector<int>> at_; // the walks out of each place
    uint32_t flags_ = 0;
    uint64_t items_ = 0;
    std::vector<unsigned> seen_;
    unsigned walks_ = 0;
    std::unordered_map<Key, Reach, KeyHash> cache_;
};

} // namespace

// Counts the parent links back to the first stage, whose parent is -1 and whose count is therefore
// 0.
int StageGraph::Moves(int s) const {
    int n = 0;
    for (; parent[s] >= 0; s = parent[s])
        ++n;
    return n;
}

// A model that does not compile gives 0, the same as one in which no flag matters.
uint32_t FlagsThatMatter(const game::HouseModel& m) {
    Model c;
    if (!Compile(m, c).empty()) return 0;
    return Matter(c);
}

// Writes a stage back in the game's own terms. Each listed flag is overwritten, so one that the
// search dropped from its stages comes out as false.
void LoadStage(const game::HouseModel& m, const Stage& s, Global& g) {
    const auto flags = Global::Flags();
    for (size_t i = 0; i < flags.size(); ++i)
        g.*flags[i].member = (s.flags >> i & 1u) != 0;
    g.status.assign(ItemCatalogue::kItemNumbers, "");
    for (int n = 0; n < ItemCatalogue::kRealItems; ++n) {
        const int b = s.Item(n);
        g.status[n] = b == 1 ? "got" : b == 2 ? "used" : "";
    }
    g.presentScene = m.places[s.room].name;
}

struct StageModel::Impl {
    // Only a reference: the house model must outlive the StageModel.
    const game::HouseModel& m;
    Model c;
    std::string error;
    uint32_t kept = 0;
    int exit = -1, start = -1;
    std::vector<std::vector<int>> at; // the moves made where the player walks, by place
    std::vector<int> views;           // the moves of the item views
    std::unique_ptr<WalkCache> walks;

    Impl(const game::HouseModel& model, uint32_t alsoKeep) : m(model) {
        exit = m.PlaceOf("exit");
        start = m.PlaceOf("room1");
        // The widths behind these limits: 32 flag bits, two bits for each item in 64, and 16 bits
        // for a room or a move number.
        if (Global::Flags().size() > 32 || ItemCatalogue::kRealItems > 32 ||
            m.places.size() > 65535 || m.moves.size() > 65535)
            error = "the house has more flags, items or places than a stage holds";
        else if (start < 0 || exit < 0)
            error = "the house has no room1 or no exit";
        else
            error = Compile(m, c);
        // After an error neither the move lists nor the walk cache are set up.
        if (!error.empty()) return;
        kept = Matter(c) | alsoKeep;
        at.resize(m.places.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Walks are left out here, since the walk cache already accounts for them.
            if (s.walk) continue;
            if (s.view >= 0)
                views.push_back(static_cast<int>(i));
            else
                at[s.place].push_back(static_cast<int>(i));
        }
        walks = std::make_unique<WalkCache>(m, c);
    }
};

StageModel::StageModel(const game::HouseModel& model, uint32_t alsoKeep)
    : impl_(std::make_unique<Impl>(model, alsoKeep)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
StageModel::~StageModel() = default;
const std::string& StageModel::Error() const {
    return impl_->error;
}
uint32_t StageModel::Kept() const {
    return impl_->kept;
}
int StageModel::Exit() const {
    return impl_->exit;
}
int StageModel::Start() const {
    return impl_->start;
}

// Brings a stage to its one standard form, so that equal progress compares equal wherever in a
// walkable group the player stands. Dropping flags first cannot close a gate, as the flags that
// walks read are among the kept ones. The exit keeps its room.
Stage StageModel::Settle(Stage s) const {
    s.flags &= impl_->kept;
    if (s.room != impl_->exit) s.room = static_cast<uint16_t>(impl_->walks->From(s, s.room).home);
    return s;
}

const std::vector<int>& StageModel::Walks(const Stage& s) const {
    return impl_->walks->From(s, s.room).rooms;
}

// Lists the stages one move away, each with its move. Two moves that lead to the same stage give
// two entries.
void StageModel::Next(const Stage& here, std::vector<std::pair<Stage, int>>& out) const {
    out.clear();
    const Impl& x = *impl_;
    if (here.room == x.exit) return; // the ending
    auto make = [&](int mv) {
        const Step& step = x.c.steps[mv];
        // Exactly 1: a spent item can no longer be used.
        if (step.uses >= 0 && here.Item(step.uses) != 1) return;
        if (!x.c.tests.Holds(step.guard, here)) return;
        Stage to = here;
        // The player has walked to the step's place to make the move. An item view opens anywhere,
        // so there the room stays as it was.
        if (step.view < 0) to.room = static_cast<uint16_t>(step.place);
        // Guard and mark condition are both read from the stage before the move. The mark goes in
        // before the effects, so a move that clears the same flag wins.
        if (step.mark >= 0 && (x.kept >> step.mark & 1u) && x.c.tests.Holds(step.markWhen, here))
            to.flags |= 1u << step.mark;
        to.flags = (to.flags | step.set) & ~step.clear & x.kept;
        for (const auto& [item, status] : step.items) {
            // Both bits are cleared before the new status goes in: spending item 2 clears bits 4
            // and 5, then sets bit 5.
            to.items &= ~(uint64_t(3) << (2 * item));
            to.items |= uint64_t(status) << (2 * item);
        }
        if (step.to >= 0) to.room = static_cast<uint16_t>(step.to);
        to = Settle(to);
        // A move that changes nothing the stage keeps would only loop back to it.
        if (!(to == here)) out.push_back({to, mv});
    };
    // This list lives in the walk cache and stays valid while `make` settles new stages through
    // the same cache.
    for (int r : Walks(here))
        for (int mv : x.at[r])
            make(mv);
    for (int mv : x.views)
        if (here.Item(x.c.steps[mv].view) == 1) make(mv);
}

// Uses the growing list of stages as the queue of a breadth-first search, so the parent links give
// a shortest way in moves. `g` has to come in empty, because the index knows only stages added
// here.
bool SearchStages(const game::HouseModel& m, StageGraph& g, std::string& error, size_t maxStages,
                  uint32_t alsoKeep) {
    const StageModel model(m, alsoKeep);
    if (!model.Error().empty()) return error = model.Error(), false;
    g.keptFlags = model.Kept();
    const int exit = model.Exit();
    StageIndex index(g.stages);
    // Returns the stage's index, old or new. Parent and move are recorded at the first discovery
    // only, which keeps the shortest way.
    auto add = [&](const Stage& st, int parent, int via) {
        const int fresh = static_cast<int>(g.stages.size());
        const int found = index.Find(st, fresh);
        if (found >= 0) return found;
        g.stages.push_back(st);
        g.parent.push_back(parent);
        g.via.push_back(via);
        if (st.room == exit) g.endings.push_back(fresh);
        return fresh;
    };
    Stage first;
    first.room = static_cast<uint16_t>(model.Start());
    add(model.Settle(first), -1, -1);
    // The moves out of stage s lie in `next` from first[s] up to first[s + 1]. If stage 0 has
    // three and stage 1 none, `first` begins 0, 3, 3.
    g.first.assign(1, 0);
    std::vector<std::pair<Stage, int>> next;
    for (size_t s = 0; s < g.stages.size(); ++s) {
        // Checked before a stage is expanded, so the list can pass the limit by the successors of
        // one stage. Zero means no limit.
        if (maxStages && g.stages.size() > maxStages) {
            // Gives the stages not yet expanded empty ranges, so the partial graph can still be
            // read.
            g.first.resize(g.stages.size() + 1, static_cast<uint32_t>(g.next.size()));
            return error = "more than " + std::to_string(maxStages) + " stages", false;
        }
        // All successors are collected before any is added, as adding may move the list that this
        // stage is referenced from.
        model.Next(g.stages[s], next);
        for (const auto& [to, mv] : next) {
            g.next.push_back(static_cast<uint32_t>(add(to, static_cast<int>(s), mv)));
            g.nextMove.push_back(static_cast<uint16_t>(mv));
        }
        g.first.push_back(static_cast<uint32_t>(g.next.size()));
    }
    return true;
}

} // namespace solve
