// The search over the real game. One live game is put in each state in turn: from the saved
// record the state was found with (as a continue does, with the app's digit wheels put back)
// when that gives the same state, otherwise from its parent's rebuild plus its move. Most
// states rebuild from their record, so a rebuild costs one scene load and a few taps whatever
// the depth of the state.
#include "tools/solve/Explorer.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <unordered_map>

#include "app/headless/Driver.h"
#include "engine/scene/World.h"
#include "engine/services/MemoryPrefs.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "game/screens/HintManager.h"

namespace solve {

namespace {

const std::vector<std::string> kRestart = {"restart", "wait 4.5", "press TitleManager.OnLoadBtn"};

// Buttons that never change the game: the settings window, how to play, and the hint button
// (the hint scene shows text and returns to the same room rebuilt from the record, as the
// restart move does; the analyses read the hints from the record instead).
const std::set<std::string> kNotProgress = {"SystemWindow", "HowtoplayManager",
                                            "HintbuttonManager"};

// Controllers whose fields do not decide the future: the bar's selection is read on its own,
// the sound switches never change in a search.
const std::set<std::string> kNotState = {"Item", "AudioManager"};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string ArgText(const engine::Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* s = std::get_if<std::string>(&a)) return nlohmann::json(*s).dump();
    if (auto* o = std::get_if<engine::ObjectRef>(&a)) return o->Name();
    return "";
}

// A controller's value fields as text; object, picture and clip fields are left out (what they
// point at is in the key through the objects themselves).
void AppendFields(const engine::Controller& c, std::string& key) {
    const engine::ClassInfo* info = c.classInfo;
    if (!info || kNotState.count(info->name)) return;
    for (const engine::FieldInfo& f : info->fields) {
        if (!f.get || f.name == "positions") continue;
        engine::FieldValue v = f.get(c);
        key += ';';
        if (auto* i = std::get_if<int>(&v))
            key += std::to_string(*i);
        else if (auto* b = std::get_if<bool>(&v))
            key += *b ? 't' : 'f';
        else if (auto* fl = std::get_if<float>(&v))
            key += std::to_string(std::lround(*fl * 100));
        else if (auto* s = std::get_if<std::string>(&v))
            key += *s;
        else if (auto* il = std::get_if<std::vector<int>>(&v))
            for (int x : *il)
                key += std::to_string(x) + ',';
        else if (auto* sl = std::get_if<std::vector<std::string>>(&v))
            for (const std::string& x : *sl)
                key += x + ',';
    }
}

// The class of the controller a button calls, or null.
const engine::ClassInfo* HandlerClass(engine::World& w, const engine::HandlerBinding& b) {
    engine::Controller* c = w.ControllerOf(b);
    return c ? c->classInfo : nullptr;
}

// Two independent 64-bit hashes of a state's key: the key itself is a few kilobytes.
struct KeyHash {
    uint64_t a = 0, b = 0;
    bool operator==(const KeyHash&) const = default;
};
struct KeyHashHasher {
    size_t operator()(const KeyHash& h) const { return static_cast<size_t>(h.a ^ (h.b << 1)); }
};
KeyHash HashOf(const std::string& key) {
    KeyHash h{1469598103934665603ull, std::hash<std::string>{}(key)};
    for (unsigned char c : key)
        h.a = (h.a ^ c) * 1099511628211ull;
    return h;
}

// A saved record to rebuild states from, with the digit wheels the app keeps in memory.
struct Record {
    engine::PrefsDisk disk;
    std::vector<int> wheels, pool;
    bool wheelsLocked = false, poolLocked = false;

    /// The record as a restart leaves it: the digit wheels (as many as `g` has) at 0 and free
    /// to turn.
    static Record AfterRestart(const engine::PrefsDisk& disk, const game::Global& g) {
        return {disk, std::vector<int>(g.num_answer.size(), 0),
                std::vector<int>(g.room9num_answer.size(), 0)};
    }
    bool AsAfterRestart() const {
        auto zero = [](const std::vector<int>& v) {
            for (int x : v)
                if (x != 0) return false;
            return true;
        };
        return zero(wheels) && zero(pool) && !wheelsLocked && !poolLocked;
    }
};

std::string RecordText(const Record& r) {
    std::string t;
    for (const auto& [k, v] : r.disk.values)
        t += k + '=' +
             (std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<1>(v)) +
             ';';
    for (int x : r.wheels)
        t += std::to_string(x);
    t += '/';
    for (int x : r.pool)
        t += std::to_string(x);
    return t + (r.wheelsLocked ? "L" : "-") + (r.poolLocked ? "L" : "-");
}

// What the player has learnt, kept per stage of progress (the record's flags and items): the
// clue places on screen in some state of the stage, and those learnt in the stages before it.
struct Stage {
    uint32_t seen = 0;                           // clue places on screen in a state of this stage
    uint32_t known = 0;                          // seen here or in a stage before
    std::set<int> next;                          // stages one move on
    std::vector<std::pair<int, size_t>> waiting; // (state, lock) at hand, clue not yet known
};

class Search {
  public:
    Search(const std::vector<Lock>& locks, Graph& graph, std::ostream& progress)
        : locks_(locks), g_(graph), progress_(progress) {
        for (const Lock& l : locks_)
            for (const auto& group : l.clue)
                for (const std::string& spec : group)
                    PlaceBit(spec);
    }

    bool Run(size_t maxStates, std::string& error) {
        auto t0 = std::chrono::steady_clock::now();
        live_ = NewDriver();
        if (!Rebuild(-1)) return error = "the new game does not start", false;
        AddState(-1, -1);
        for (size_t s = 0; s < g_.size() || !pending_.empty(); ++s) {
            // Lock entries that wait for a clue learnt since their state was expanded.
            while (!pending_.empty()) {
                auto [state, lock] = pending_.back();
                pending_.pop_back();
                if (!Rebuild(state)) return error = RebuildError(state), false;
                Transition(state, LockMove(lock));
            }
            if (s >= g_.size()) break;
            if (g_.info[s].ended) continue;
            if (!Expand(static_cast<int>(s))) return error = RebuildError(s), false;
            if (restartMismatch_)
                return error = "a restart played for real differs from the search's restart "
                               "after state " +
                               std::to_string(s),
                       false;
            if (s % 5000 == 0)
                progress_ << "expanded " << s << " of " << g_.size() << " states, "
                          << records_.size() << " records, " << stages_.size() << " stages\n";
            if (g_.size() > maxStates)
                return error = "more than " + std::to_string(maxStates) + " states", false;
        }
        for (size_t s = 0; s < g_.size(); ++s)
            g_.info[s].cluesSeen = stages_[stageOf_[s]].known;
        g_.cluePlaces = cluePlaces_;
        g_.hints = game::HintManager::kHints;
        g_.generalHint = game::HintManager::kGeneralHint;
        g_.ShortestPaths();
        g_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return true;
    }

  private:
    // How a state is rebuilt: from record `record` (the new game when -1), then `suffix`.
    struct Snapshot {
        int record = -1;
        std::vector<int> suffix;
    };

    // What the search knows of a move beyond its lines.
    struct MoveKind {
        bool press = false; // one press of a button: it may read the selection
        int useItem = -1;   // a use: the item selected before the press
        int putAway = -1;   // a use: the same use followed by putting the item away
        bool view = false;  // two taps on a slot: the item's view
    };

    static std::string RebuildError(size_t s) {
        return "state " + std::to_string(s) + " no longer rebuilds";
    }

    // Plays every move open in state `s`; the live game is in state `s` at the start.
    bool Expand(int s) {
        if (!Rebuild(s)) return false;
        std::vector<int> moves = MovesOf(s);
        const std::vector<int> usable = carried_;
        const Snapshot& snap = snaps_[s];
        const bool atRest =
            snap.record >= 0 && snap.suffix.empty() && records_[snap.record].AsAfterRestart();
        bool here = true; // the live game is in state s
        for (size_t i = 0; i < moves.size(); ++i) {
            // A restart from a state that a restart rebuilds comes back to it.
            if (moves[i] == restartMove_ && atRest) continue;
            if (!here && !Rebuild(s)) return false;
            here = false;
            const MoveKind kind = moves_[moves[i]];
            int played = Play(moves[i]);
            if (played < 0) continue; // a lock entry this state does not allow
            // A tap that asked which item is selected is tried with each item selected.
            if (asked_ && kind.press)
                for (int item : usable)
                    moves.push_back(UseMove(item, moves[i]));
            // An item's view with nothing to do but close it, and no clue, is left out: it
            // is only ever a detour back to this very state.
            if (kind.view && BareView()) continue;
            AddTransition(s, played);
        }
        return true;
    }

    void Transition(int s, int move) {
        int played = Play(move);
        if (played >= 0) AddTransition(s, played);
    }

    void AddTransition(int s, int move) {
        int t = AddState(s, move);
        ++g_.transitions;
        if (t != s) {
            g_.succ[s].push_back(t);
            g_.succMove[s].push_back(move);
        }
    }

    std::unique_ptr<app::Driver> NewDriver() {
        app::AppOptions o;
        o.headless = true;
        o.memoryStore = true;
        o.lang = "en";
        o.noMotion = true;
        return std::make_unique<app::Driver>(o, sink_);
    }

    bool Execute(const std::string& line) {
        std::string err;
        ++g_.driverLines;
        return live_->Execute(line, err);
    }

    // Puts the live game in record `record` as a continue from the title does: the store
    // holds the record, Global reads it (with the digit wheels the app keeps in memory) and the
    // game scene is built again. The new game (record -1) is a restart on an empty store.
    bool FromRecord(int record) {
        engine::World& w = live_->game().world();
        engine::Prefs* prefs = w.services().prefs;
        game::Global* g = game::Global::instance;
        // What the driver collected (sounds, log lines, scenes) is not needed.
        Execute("events");
        sink_.str("");
        if (!prefs) return false;
        prefs->DeleteAll();
        if (record < 0 || !g) {
            prefs->Flush();
            if (!Execute("restart")) return false;
            for (const std::string& l : NewGameLines())
                if (!Execute(l)) return false;
            return record < 0 || FromRecord(record);
        }
        const Record& r = records_[record];
        for (const auto& [key, value] : r.disk.values) {
            if (const int* i = std::get_if<int>(&value))
                prefs->SetInt(key, *i);
            else
                prefs->SetString(key, std::get<std::string>(value));
        }
        prefs->Flush();
        g->OnLoad();
        g->num_answer = r.wheels;
        g->room9num_answer = r.pool;
        g->num_input = r.wheelsLocked;
        g->room9num_input = r.poolLocked;
        g->load = true;
        w.LoadScene("GameScene");
        return Execute("frames 1");
    }

    bool Rebuild(int s) {
        const Snapshot& snap = s < 0 ? Snapshot{} : snaps_[s];
        if (!FromRecord(snap.record)) return false;
        for (int m : snap.suffix)
            if (!PlayLines(m)) return false;
        return true;
    }

    bool PlayLines(int m) {
        for (const std::string& l : g_.moves[m].lines)
            if (!Execute(l)) return false;
        return true;
    }

    game::Item* Bar() {
        return engine::GetController<game::Item>(live_->game().world().Find("Item"));
    }

    // Plays move `m`; returns the move that was played (a use that leaves its item selected
    // becomes the same use with the item put away again), or -1 when a line fails. Sets
    // `asked_` when a press asked which item is selected.
    int Play(int m) {
        if (m == restartMove_) return Restart() ? m : -1;
        game::Item* bar = Bar();
        int checks = bar ? bar->selectionChecks : 0;
        if (!PlayLines(m)) return -1;
        bar = Bar();
        asked_ = bar && bar->selectionChecks != checks;
        const int item = moves_[m].useItem;
        if (item < 0 || !bar || bar->selected < 0) return m;
        // Put away by a second tap on its slot (which shows its view) and closing the view:
        // the state differs from the one before the use only by what the press did.
        if (moves_[m].putAway < 0) {
            std::vector<std::string> lines = g_.moves[m].lines;
            lines.push_back("select " + std::to_string(item));
            lines.push_back("press About.OnClose");
            const int away = MoveFor(lines, g_.moves[m].label + ", put it away");
            moves_[m].putAway = away; // after MoveFor, which may grow moves_
        }
        const int away = moves_[m].putAway;
        if (!Execute("select " + std::to_string(item))) return -1;
        if (!Execute("press About.OnClose")) return -1;
        return away;
    }

    // A restart that continues: the app starts afresh on the saved record, so the digit wheels
    // the app keeps in memory come back at 0. Starting a whole app costs ten times a continue,
    // so the search puts the live game in the record instead, as `FromRecord` does; the first
    // restarts of each run are also played for real and must give the same state.
    bool Restart() {
        const game::Global* g = game::Global::instance;
        if (!g) return false;
        const int record = InternRecord(Record::AfterRestart(live_->disk(), *g));
        if (restartsChecked_ >= kRestartChecks) return FromRecord(record);
        ++restartsChecked_;
        if (!PlayLines(restartMove_)) return false;
        std::string real = Key();
        if (!FromRecord(record)) return false;
        if (Key() != real) restartMismatch_ = true;
        return true;
    }

    // Whether the open item view offers only its close button and shows no clue place.
    bool BareView() {
        engine::World& w = live_->game().world();
        bool bare = true;
        std::function<void(const engine::ObjectRef&)> visit = [&](const engine::ObjectRef& r) {
            engine::SceneObject* o = w.Resolve(r);
            if (!o || o->destroyed) return;
            for (const engine::ObjectRef& c : o->children)
                visit(c);
            if (!o->button || !o->button->onClick.Bound()) return;
            const engine::ClassInfo* info = HandlerClass(w, o->button->onClick);
            if (!info || info->name != "About") bare = false;
        };
        visit(w.Find("About"));
        return bare && CluesOnScreen() == 0;
    }

    int UseMove(int item, int press) {
        std::vector<std::string> lines = {"select " + std::to_string(item)};
        lines.insert(lines.end(), g_.moves[press].lines.begin(), g_.moves[press].lines.end());
        int m = MoveFor(lines, "use " + std::to_string(item) + ": " + g_.moves[press].label);
        moves_[m].useItem = item;
        return m;
    }

    int LockMove(size_t lock) {
        return MoveFor(locks_[lock].lines,
                       "# enter the " + locks_[lock].cls + " lock (" + locks_[lock].flag + ")");
    }

    // What decides the future: the scene, the timers waiting and the selected item, then every
    // live object's shown flag, text, picture, running animation and its controllers' value
    // fields (Global's hold the record and the digit wheels; the slot order is left out, as
    // which slot shows an item changes no outcome). The inventory bar's slots are left out
    // too: the record's item status says what they hold.
    std::string Key() {
        engine::World& w = live_->game().world();
        std::string key = w.ActiveSceneName() + "|timers" + std::to_string(w.PendingTimers());
        if (game::Item* bar = Bar()) key += "|selected" + std::to_string(bar->selected);
        key += "|flags";
        if (const game::Global* g = game::Global::instance)
            for (const auto& f : game::Global::Flags())
                key += g->*f.member ? '1' : '0';
        std::function<void(const engine::ObjectRef&)> visit = [&](const engine::ObjectRef& r) {
            engine::SceneObject* o = w.Resolve(r);
            if (!o || o->destroyed || o->tag == "icon") return;
            key += '|' + o->name + (o->shown ? '+' : '-');
            if (o->text) key += o->text->text;
            if (o->image) key += '#' + o->image->sprite;
            if (o->animation && !o->animation->loop && !o->animation->finished)
                key += '@' + std::to_string(std::lround(o->animation->time * 20));
            for (const auto& c : o->controllers)
                AppendFields(*c, key);
            if (o->children.empty()) return;
            key += '(';
            for (const engine::ObjectRef& child : o->children)
                visit(child);
            key += ')';
        };
        for (const engine::ObjectRef& root : w.Roots())
            visit(root);
        return key;
    }

    // The clue places on screen now, as bits of `cluePlaces_`: an object of that name shown,
    // inside an object of the place's room (or the room itself).
    uint32_t CluesOnScreen() {
        engine::World& w = live_->game().world();
        uint32_t seen = 0;
        w.Walk([&](engine::SceneObject& o) {
            if (o.destroyed) return;
            auto names = placesByName_.find(o.name);
            if (names == placesByName_.end() || !o.self.IsShownInHierarchy()) return;
            for (auto [room, bit] : names->second)
                for (engine::SceneObject* a = &o; a; a = w.Resolve(a->parent))
                    if (a->name == room) seen |= 1u << bit;
        });
        return seen;
    }

    // Whether the clue of lock `i` is known, from the clue places seen so far.
    bool Knows(uint32_t placesSeen, size_t i) const {
        for (const auto& group : locks_[i].clue) {
            bool all = true;
            for (const std::string& spec : group)
                all = all && (placesSeen >> PlaceIndex(spec) & 1u);
            if (all) return true;
        }
        return false;
    }

    // Whether lock `i` is open: entering its solution again is no move.
    bool Opened(size_t i) const {
        const game::Global* g = game::Global::instance;
        for (const auto& f : game::Global::Flags())
            if (g && locks_[i].flag == f.name) return g->*f.member;
        return false;
    }

    int PlaceIndex(const std::string& spec) const {
        for (size_t i = 0; i < cluePlaces_.size(); ++i)
            if (cluePlaces_[i] == spec) return static_cast<int>(i);
        return -1;
    }

    void PlaceBit(const std::string& spec) {
        if (PlaceIndex(spec) >= 0) return;
        size_t slash = spec.find('/');
        std::string room = spec.substr(0, slash);
        std::string name = slash == std::string::npos ? room : spec.substr(slash + 1);
        placesByName_[name].emplace_back(room, static_cast<int>(cluePlaces_.size()));
        cluePlaces_.push_back(spec);
    }

    StateInfo Read() {
        StateInfo info;
        engine::World& w = live_->game().world();
        info.ended = w.ActiveSceneName() == "EndScene";
        const game::Global* g = game::Global::instance;
        if (!g) return info;
        const auto& flags = game::Global::Flags();
        for (size_t i = 0; i < flags.size(); ++i)
            if (g->*flags[i].member) info.flags |= 1u << i;
        for (size_t i = 0; i < info.items.size() && i < g->status.size(); ++i)
            info.items[i] = g->status[i] == "got"    ? ItemStatus::Carried
                            : g->status[i] == "used" ? ItemStatus::Spent
                                                     : ItemStatus::NotTaken;
        auto room = roomIndex_.emplace(g->presentScene, static_cast<int>(g_.rooms.size()));
        if (room.second) g_.rooms.push_back(g->presentScene);
        info.room = room.first->second;
        for (int n = 1; n <= game::HintManager::kHints; ++n)
            if (game::HintManager::Solved(n, *g)) info.hintsSolved |= 1u << n;
        return info;
    }

    int InternRecord(Record r) {
        auto it = recordIndex_.emplace(RecordText(r), static_cast<int>(records_.size()));
        if (it.second) records_.push_back(std::move(r));
        return it.first->second;
    }

    int InternRecord() {
        Record r{live_->disk(), {}, {}};
        if (const game::Global* g = game::Global::instance) {
            r.wheels = g->num_answer;
            r.pool = g->room9num_answer;
            r.wheelsLocked = g->num_input;
            r.poolLocked = g->room9num_input;
        }
        return InternRecord(std::move(r));
    }

    int StageOf(const StateInfo& info) {
        std::string k = std::to_string(info.flags) + ':';
        for (ItemStatus st : info.items)
            k += static_cast<char>('0' + static_cast<int>(st));
        auto [it, fresh] = stageIndex_.emplace(k, static_cast<int>(stages_.size()));
        if (fresh) stages_.emplace_back();
        return it->second;
    }

    // Adds what stage `c` has learnt; what becomes known reaches the stages after it and the
    // lock entries waiting for it.
    void Learn(int c, uint32_t seen, uint32_t known) {
        std::vector<std::pair<int, uint32_t>> work = {{c, known}};
        stages_[c].seen |= seen;
        work.back().second |= stages_[c].seen;
        while (!work.empty()) {
            auto [stage, add] = work.back();
            work.pop_back();
            Stage& st = stages_[stage];
            if ((st.known | add) == st.known) continue;
            st.known |= add;
            auto& waiting = st.waiting;
            for (size_t w = 0; w < waiting.size();) {
                if (Knows(st.known, waiting[w].second)) {
                    pending_.push_back(waiting[w]);
                    waiting[w] = waiting.back();
                    waiting.pop_back();
                } else {
                    ++w;
                }
            }
            for (int n : st.next)
                work.emplace_back(n, st.known);
        }
    }

    // The state the live game is in: its number, a new one when not seen before.
    int AddState(int parent, int move) {
        std::string key = Key();
        auto [it, fresh] = index_.emplace(HashOf(key), static_cast<int>(g_.size()));
        const uint32_t seen = CluesOnScreen();
        int t = it->second;
        if (fresh) {
            g_.info.push_back(Read());
            g_.parent.push_back(parent);
            g_.via.push_back(move);
            g_.succ.emplace_back();
            g_.succMove.emplace_back();
            stageOf_.push_back(StageOf(g_.info.back()));
        }
        const int stage = stageOf_[t];
        if (parent >= 0 && stageOf_[parent] != stage) stages_[stageOf_[parent]].next.insert(stage);
        Learn(stage, seen, parent >= 0 ? stages_[stageOf_[parent]].known : 0);
        if (!fresh) return t;
        Snapshot snap;
        if (parent >= 0) {
            snap = snaps_[parent];
            snap.suffix.push_back(move);
        }
        // Rebuilt from its own record when that gives this very state; else from its
        // parent's rebuild and its move.
        if (!g_.info.back().ended) {
            int record = InternRecord();
            if (FromRecord(record) && Key() == key) snap = {record, {}};
        }
        snaps_.push_back(std::move(snap));
        return t;
    }

    // The moves open in state `s`, which the live game is in; `carried_` becomes the items
    // whose slot a tap reaches (the items a use may select). A lock whose clue the stage does
    // not know yet waits for it.
    std::vector<int> MovesOf(int s) {
        engine::World& w = live_->game().world();
        const game::Global* global = game::Global::instance;
        std::vector<int> out;
        std::set<std::string> seen;
        std::set<size_t> locksAtHand;
        carried_.clear();
        auto add = [&](const std::vector<std::string>& lines, const std::string& label,
                       bool press) {
            if (!seen.insert(label).second) return;
            int m = MoveFor(lines, label);
            moves_[m].press = press;
            out.push_back(m);
        };
        w.Walk([&](engine::SceneObject& o) {
            if (o.destroyed || !o.button || !o.button->onClick.Bound()) return;
            if (!o.self.IsShownInHierarchy()) return;
            const engine::HandlerBinding& b = o.button->onClick;
            const engine::ClassInfo* info = HandlerClass(w, b);
            if (!info || kNotProgress.count(info->name)) return;
            if (w.ButtonFor(w.HitTest(w.PlacementOf(o).centre)) != &b) return;
            bool lockInput = false;
            for (size_t i = 0; i < locks_.size(); ++i)
                if (locks_[i].cls == info->name && locks_[i].ops.count(b.op)) {
                    locksAtHand.insert(i);
                    lockInput = true;
                }
            if (lockInput) return;
            // A slot is named by the item it shows, so that slot order does not matter. Alone,
            // a tap on a slot selects (a use, below) or shows the item's view.
            if (info->name == "Item" && b.op == "OnClickIcon" && global) {
                auto* slot = std::get_if<engine::ObjectRef>(&b.arg);
                const std::string name = slot ? slot->Name() : "";
                int index = name.size() > 4 ? std::atoi(name.c_str() + 4) : -1;
                if (index >= 0 && static_cast<size_t>(index) < global->positions.size() &&
                    global->positions[index] >= 0) {
                    std::string n = std::to_string(global->positions[index]);
                    carried_.push_back(global->positions[index]);
                    add({"select " + n, "select " + n}, "view " + n, false);
                    moves_[out.back()].view = true;
                }
                return;
            }
            std::string arg = ArgText(b.arg);
            std::string line = "press " + info->name + "." + b.op + (arg.empty() ? "" : " " + arg);
            add({line}, line, true);
        });
        Stage& stage = stages_[stageOf_[s]];
        for (size_t i = 0; i < locks_.size(); ++i) {
            if (!locksAtHand.count(i) || Opened(i)) continue;
            if (Knows(stage.known, i))
                add(locks_[i].lines, g_.moves[LockMove(i)].label, false);
            else
                stage.waiting.emplace_back(s, i);
        }
        bool moving = false;
        w.Walk([&](engine::SceneObject& o) {
            if (!o.destroyed && o.animation && !o.animation->loop && !o.animation->finished &&
                o.animation->speed > 0)
                moving = true;
        });
        if (moving || w.PendingTimers() > 0) add({"wait 1"}, "wait 1", false);
        add(kRestart, "# restart, continue", false);
        restartMove_ = out.back();
        return out;
    }

    int MoveFor(const std::vector<std::string>& lines, const std::string& label) {
        auto [it, fresh] = moveIndex_.emplace(label, static_cast<int>(g_.moves.size()));
        if (fresh) {
            g_.moves.push_back({lines, label});
            moves_.emplace_back();
        }
        return it->second;
    }

    const std::vector<Lock>& locks_;
    Graph& g_;
    std::ostream& progress_;
    std::ostringstream sink_;           // the driver's own output: not needed
    std::unique_ptr<app::Driver> live_; // the one game, put in each state in turn
    std::unordered_map<KeyHash, int, KeyHashHasher> index_;
    std::vector<Snapshot> snaps_;
    std::vector<int> stageOf_;
    std::vector<Stage> stages_;
    std::unordered_map<std::string, int> stageIndex_;
    std::vector<std::pair<int, size_t>> pending_; // lock entries whose clue became known
    std::vector<Record> records_;
    std::unordered_map<std::string, int> recordIndex_;
    std::vector<MoveKind> moves_; // beside g_.moves
    std::unordered_map<std::string, int> moveIndex_;
    std::map<std::string, int> roomIndex_;
    std::vector<std::string> cluePlaces_; // every place a clue is seen, at most 32
    std::unordered_map<std::string, std::vector<std::pair<std::string, int>>> placesByName_;
    std::vector<int> carried_;
    bool asked_ = false;
    int restartMove_ = -1;
    static constexpr int kRestartChecks = 300;
    int restartsChecked_ = 0;
    bool restartMismatch_ = false;
};

} // namespace

bool ReadLocks(std::istream& in, const std::vector<std::string>& walk, std::vector<Lock>& locks,
               std::string& error) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        size_t c1 = line.find(':'), c2 = c1 == std::string::npos ? c1 : line.find(':', c1 + 1);
        if (c2 == std::string::npos)
            return error = "lock list line " + std::to_string(number) +
                           ": expected \"Class flag : clue : handlers\"",
                   false;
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
        if (l.lines.empty() || l.clue.front().empty() || !flagKnown)
            return error = "lock " + l.cls +
                           ": no progress flag, no clue, or no entry in the walkthrough",
                   false;
        locks.push_back(std::move(l));
    }
    return true;
}

bool Explore(const std::vector<Lock>& locks, size_t maxStates, Graph& graph, std::string& error,
             std::ostream& progress) {
    Search search(locks, graph, progress);
    return search.Run(maxStates, error);
}

} // namespace solve
