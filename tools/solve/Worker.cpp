// One worker of the search over the real game. Its one live game is put in each of its states
// in turn: from the saved record the state was found with (as a continue does, with the app's
// digit wheels put back) when that gives the same state, otherwise from its parent's rebuild
// plus its move; so a rebuild costs one scene load and a few taps whatever the depth of the
// state. Which it is, is found when the state is expanded, by comparing the keys.
#include "tools/solve/Worker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <numeric>
#include <ostream>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "app/headless/Driver.h"
#include "engine/scene/World.h"
#include "engine/services/MemoryPrefs.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "game/screens/HintManager.h"
#include "tools/solve/CluePlaces.h"
#include "tools/solve/RecordWire.h"
#include "tools/solve/Share.h"
#include "tools/solve/Sight.h"
#include "tools/solve/StateKey.h"
#include "tools/solve/Wire.h"

namespace solve {

namespace {

const std::vector<std::string> kRestart = {"restart", "wait 4.5", "press TitleManager.OnLoadBtn"};
const std::vector<std::string> kWait = {"wait 1"};

// Buttons that never change the game: the settings window, how to play, and the hint button
// (the hint scene shows text and returns to the same room rebuilt from the record, as the
// restart move does; the analyses read the hints from the record instead).
const std::set<std::string> kNotProgress = {"SystemWindow", "HowtoplayManager",
                                            "HintbuttonManager"};

std::string ArgText(const engine::Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* s = std::get_if<std::string>(&a)) return nlohmann::json(*s).dump();
    if (auto* o = std::get_if<engine::ObjectRef>(&a)) return o->Name();
    return "";
}

// The class of the controller a button calls, or null.
const engine::ClassInfo* HandlerClass(engine::World& w, const engine::HandlerBinding& b) {
    engine::Controller* c = w.ControllerOf(b);
    return c ? c->classInfo : nullptr;
}

// What the player has learnt, kept per stage of progress (the record's flags and items): the
// clue places on screen in some state of the stage, and those learnt in the stages before it.
// Only the search with clues keeps stages; each worker keeps them all, told by the others.
struct Stage {
    uint32_t seen = 0;                           // clue places on screen in a state of this stage
    uint32_t known = 0;                          // seen here or in a stage before
    std::set<int> next;                          // stages one move on
    std::vector<std::pair<int, size_t>> waiting; // (state, lock) at hand, clue not yet known
};

} // namespace

class Worker::Impl {
  public:
    Impl(const std::vector<Lock>& locks, const SearchOptions& o, int id, int jobs)
        : locks_(locks), opt_(o), id_(id), jobs_(jobs), clues_(locks) {}

    bool Start(std::string& error) {
        live_ = NewDriver();
        if (!FromRecord(-1)) return error = "the new game does not start", false;
        base_ = live_->disk().values;
        const KeyHash h = HashOf(Key());
        startOwner_ = Owner(h);
        if (startOwner_ != id_) return true;
        // The new game comes in as a move from nowhere, rebuilt as a new game.
        std::string msg;
        Send(msg, h, -1, -1, false);
        WireIn in(msg);
        in.Get<uint8_t>();
        if (!Ingest(in, true)) return error = "the new game cannot be taken in", false;
        return true;
    }

    bool Level(const std::vector<std::string>& inbox, std::vector<std::string>& outbox,
               std::string& error) {
        out_ = &outbox;
        outbox.assign(jobs_, std::string());
        expanded_ = 0;
        for (const std::string& buf : inbox) {
            WireIn in(buf);
            while (!in.AtEnd()) {
                const uint8_t tag = in.Get<uint8_t>();
                if (!(tag == kMoveMessage ? Ingest(in, false) : IngestStage(in)))
                    return error = "a worker's message cannot be read", false;
            }
        }
        // Lock entries that wait for a clue learnt since their state was expanded.
        while (!pending_.empty()) {
            auto [state, lock] = pending_.back();
            pending_.pop_back();
            if (!Rebuild(state)) return error = RebuildError(state), false;
            ++expanded_;
            PlayAndSend(state, LockMove(lock), nullptr);
        }
        std::vector<int> fresh;
        fresh.swap(fresh_);
        for (int s : fresh) {
            if (states_[s].info.ended) continue;
            ++expanded_;
            if (!Expand(s)) return error = RebuildError(s), false;
            if (restartMismatch_)
                return error = "a restart played for real differs from the search's restart", false;
        }
        Broadcast(outbox);
        return true;
    }

    size_t States() const { return states_.size(); }
    size_t Expanded() const { return expanded_; }

    // What the stages learnt in this level reaches every other worker.
    void Broadcast(std::vector<std::string>& outbox) {
        for (int w = 0; w < jobs_ && !broadcast_.empty(); ++w)
            if (w != id_) outbox[w] += broadcast_;
        broadcast_.clear();
    }

    std::string Dump() const {
        Share share;
        share.ownsStart = startOwner_ == id_;
        for (size_t s = 0; s < states_.size(); ++s) {
            share.hash.push_back(states_[s].hash);
            share.info.push_back(states_[s].info);
            if (opt_.clues) share.info.back().cluesSeen = stages_[stageOf_[s]].known;
        }
        share.rooms = rooms_;
        share.moves = moves_;
        share.edges = edges_;
        share.sightings = sightings_;
        share.transitions = transitions_;
        share.driverLines = driverLines_;
        share.sceneLoads = sceneLoads_;
        share.cluePlaces = clues_.places;
        return WriteShare(share);
    }

  private:
    // One state of this worker's share.
    struct State {
        KeyHash hash;
        StateInfo info;
        int record = -1;         // the record to try first when the state is expanded (-1: none)
        int base = -1;           // else: this record (-1: the new game) ...
        std::vector<int> suffix; // ... and these moves
        bool resolved = false;   // `base` and `suffix` are checked to give this state
    };

    // What the search knows of a move beyond its lines.
    struct MoveKind {
        bool press = false; // one press of a button: it may read the selection
        int useItem = -1;   // a use: the item selected before the press
        int putAway = -1;   // a use: the same use followed by putting the item away
        bool view = false;  // two taps on a slot: the item's view
        bool lock = false;  // a lock's entry
    };

    static std::string RebuildError(size_t s) {
        return "state " + std::to_string(s) + " no longer rebuilds";
    }

    int Owner(const KeyHash& h) const { return static_cast<int>(h.a % jobs_); }

    // Reads one message: a move found by some worker into a state this one owns. `start`:
    // the new game, which comes from no state.
    bool Ingest(WireIn& in, bool start) {
        const uint32_t fromWorker = in.Get<uint32_t>();
        const uint32_t from = in.Get<uint32_t>();
        const std::string label = in.Str();
        const std::string lines = in.Str();
        const KeyHash h = in.Get<KeyHash>();
        const uint32_t seen = in.Get<uint32_t>();
        const std::string parentStageKey = in.Str();
        const bool body = in.Get<uint8_t>();
        State fresh;
        if (body) {
            fresh.hash = h;
            fresh.info = GetInfo(in);
            fresh.info.room = RoomIndex(in.Str());
            const std::string record = in.Str();
            if (!record.empty()) fresh.record = InternRecord(record);
            const bool hasBase = in.Get<uint8_t>();
            const std::string base = in.Str();
            fresh.base = hasBase ? InternRecord(base) : -1;
            const uint32_t n = in.Get<uint32_t>();
            for (uint32_t i = 0; i < n && in.ok(); ++i) {
                std::string l = in.Str();
                fresh.suffix.push_back(MoveFor(SplitLines(in.Str()), l));
            }
        }
        if (!in.ok()) return false;
        const int move = start ? -1 : MoveFor(SplitLines(lines), label);
        if (move >= 0) fresh.suffix.push_back(move);
        auto [it, isNew] = index_.emplace(h, static_cast<int>(states_.size()));
        const int t = it->second;
        if (isNew) {
            if (!body) return false;
            states_.push_back(std::move(fresh));
            fresh_.push_back(t);
            if (opt_.clues) stageOf_.push_back(StageOfKey(StageKey(states_.back().info)));
        }
        if (!start)
            edges_.push_back(
                {fromWorker, from, static_cast<uint32_t>(move), static_cast<uint32_t>(t)});
        if (opt_.clues) TakeStage(start ? -1 : StageOfKey(parentStageKey), stageOf_[t], seen, true);
        return true;
    }

    // Stage `c` is one move on from stage `p` (none: -1) and has had clue places `seen` on
    // screen. What is new reaches the other workers' copies of the stages when `share`.
    void TakeStage(int p, int c, uint32_t seen, bool share) {
        bool fresh = (stages_[c].seen | seen) != stages_[c].seen;
        if (p >= 0 && p != c) fresh = stages_[p].next.insert(c).second || fresh;
        if (fresh && share && jobs_ > 1) {
            WireOut w(broadcast_);
            w.Put(kStageMessage);
            w.Str(p >= 0 ? stageKeys_[p] : std::string());
            w.Str(stageKeys_[c]);
            w.Put(seen);
        }
        Learn(c, seen, p >= 0 ? stages_[p].known : 0);
    }

    bool IngestStage(WireIn& in) {
        const std::string p = in.Str(), c = in.Str();
        const uint32_t seen = in.Get<uint32_t>();
        if (!in.ok() || c.empty()) return false;
        TakeStage(p.empty() ? -1 : StageOfKey(p), StageOfKey(c), seen, false);
        return true;
    }

    // Writes the message for the move `move` from state `from` into the state the live game is
    // in now, of key `h`; the first message to its owner carries what it takes to build it.
    void Send(std::string& buf, const KeyHash& h, int from, int move, bool dedupe) {
        WireOut w(buf);
        w.Put(kMoveMessage);
        w.Put(static_cast<uint32_t>(id_));
        w.Put(static_cast<uint32_t>(from));
        w.Str(move >= 0 ? moves_[move].label : "");
        w.Str(move >= 0 ? JoinLines(moves_[move].lines) : "");
        w.Put(h);
        w.Put(opt_.clues ? CluesOnScreen() : 0u);
        w.Str(opt_.clues && from >= 0 ? StageKey(states_[from].info) : std::string());
        const bool body = !dedupe || sent_.insert(h).second;
        w.Put<uint8_t>(body);
        if (!body) return;
        StateInfo info = Read();
        PutInfo(w, info);
        w.Str(roomName_);
        w.Str(info.ended ? std::string() : RecordOf());
        const State* parent = from >= 0 ? &states_[from] : nullptr;
        w.Put<uint8_t>(parent && parent->base >= 0);
        w.Str(parent && parent->base >= 0 ? records_[parent->base] : std::string());
        const std::vector<int> none;
        const std::vector<int>& suffix = parent ? parent->suffix : none;
        w.Put(static_cast<uint32_t>(suffix.size()));
        for (int m : suffix) {
            w.Str(moves_[m].label);
            w.Str(JoinLines(moves_[m].lines));
        }
    }

    // Plays every move open in state `s`, and checks what the player sees of each.
    bool Expand(int s) {
        if (!Rebuild(s)) return false;
        std::vector<int> moves = MovesOf(s);
        const std::vector<int> usable = carried_;
        const State& st = states_[s];
        const bool atRest = st.base >= 0 && st.suffix.empty() && atRest_[st.base];
        seenBefore_ = VisibleFingerprint(live_->game().world());
        bool here = true; // the live game is in state s
        int wait = -1;
        std::vector<std::pair<int, KeyHash>> taps; // taps in the room and where they led
        for (size_t i = 0; i < moves.size(); ++i) {
            // A restart from a state that a restart rebuilds comes back to it.
            if (moves[i] == restartMove_ && atRest) continue;
            if (!here && !Rebuild(s)) return false;
            const MoveKind kind = kinds_[moves[i]];
            here = PlayAndSend(s, moves[i], &kind);
            if (moves_[moves[i]].lines == kWait)
                wait = moves[i];
            else if (moves[i] != restartMove_ && !kind.view) // the bar's item views always answer
                taps.push_back({moves[i], lastHash_});
            // A tap that asked which item is selected is tried with each item selected.
            if (asked_ && kind.press)
                for (int item : usable)
                    moves.push_back(UseMove(item, moves[i]));
        }
        // Every tap in the room refused while the game runs on, and still refused a second
        // later: the player taps for more than a second with nothing to show for it.
        if (wait >= 0 && Refused(s, taps) && StillRefused(s, taps, wait))
            sightings_.push_back({Sighting::RefusedStretch, s, wait});
        return true;
    }

    // Whether every tap of `taps` led where a frame without a tap leads from state `s` (a tap
    // plays a frame), or back to `s`.
    bool Refused(int s, const std::vector<std::pair<int, KeyHash>>& taps) {
        if (taps.empty()) return true;
        if (!Rebuild(s) || !Execute("frames 1")) return false;
        const KeyHash idle = HashOf(Key());
        for (const auto& [m, h] : taps)
            if (!(h == idle || h == states_[s].hash)) return false;
        return true;
    }

    // Whether, a second on from state `s`, the game is still busy and each of the taps still
    // leads where no tap does.
    bool StillRefused(int s, const std::vector<std::pair<int, KeyHash>>& taps, int wait) {
        if (!Rebuild(s) || !PlayLines(wait)) return false;
        engine::World& w = live_->game().world();
        bool busy = w.PendingTimers() > 0;
        w.Walk([&](engine::SceneObject& o) {
            busy = busy || (!o.destroyed && o.animation && !o.animation->loop &&
                            !o.animation->finished && o.animation->speed > 0);
        });
        if (!busy) return false;
        const KeyHash later = HashOf(Key());
        if (!Execute("frames 1")) return false;
        const KeyHash idle = HashOf(Key());
        for (const auto& tap : taps) {
            if (!Rebuild(s) || !PlayLines(wait) || Play(tap.first) < 0) return false;
            const KeyHash h = HashOf(Key());
            if (!(h == idle || h == later)) return false;
        }
        return true;
    }

    // Plays move `m` from state `s` (the live game is in it) and sends what it leads to; true
    // when the game is still in state `s` after it.
    bool PlayAndSend(int s, int m, const MoveKind* kind) {
        const bool sparkling = sparkling_.count(m) > 0;
        if (sparkling) TakeEvents();
        // A lock entry's presses show what is entered; what its last press shows is the lock
        // opening.
        uint64_t seenBefore = seenBefore_;
        const int played = kinds_[m].lock ? PlayEntry(m, seenBefore) : Play(m);
        lastHash_ = states_[s].hash;
        if (played < 0) return false; // a lock entry this state does not allow
        // An item's view with nothing to do but close it, and no clue, is left out: it is
        // only ever a detour back to this very state.
        if (kind && kind->view && BareView()) return false;
        ++transitions_;
        const KeyHash h = lastHash_ = HashOf(Key());
        if (h == states_[s].hash) {
            if (sparkling && !SoundPlayed()) sightings_.push_back({Sighting::SilentTap, s, m});
            // The same state, unless time counts in it: a frame brings a timer or an animation
            // nearer its end, which the key does not hold.
            return !busy_;
        }
        Send((*out_)[Owner(h)], h, s, played, true);
        // Progress: a flag set or an item taken. Once the game has settled, something the
        // player can see must have changed.
        const StateInfo& before = states_[s].info;
        const StateInfo now = Read();
        bool progress = (now.flags & ~before.flags) != 0;
        for (size_t i = 0; i < now.items.size(); ++i)
            progress = progress || (before.items[i] == ItemStatus::NotTaken &&
                                    now.items[i] == ItemStatus::Carried);
        if (progress && VisibleFingerprint(live_->game().world()) == seenBefore &&
            Execute("wait 3") && VisibleFingerprint(live_->game().world()) == seenBefore)
            sightings_.push_back({Sighting::UnseenSolve, s, played});
        return false;
    }

    // Clears what the driver has collected (sounds, log lines, scenes).
    void TakeEvents() {
        Execute("events");
        sink_.str("");
    }

    // Whether a sound effect played since the last TakeEvents.
    bool SoundPlayed() {
        Execute("events");
        const nlohmann::json e = nlohmann::json::parse(sink_.str(), nullptr, false);
        sink_.str("");
        if (!e.is_object() || !e.contains("se")) return true; // unreadable: no finding
        return !e["se"].empty();
    }

    std::unique_ptr<app::Driver> NewDriver() {
        app::AppOptions o;
        o.headless = true;
        o.memoryStore = true;
        o.lang = "en";
        o.noMotion = true;
        o.assetDir = opt_.assetDir;
        return std::make_unique<app::Driver>(o, sink_);
    }

    bool Execute(const std::string& line) {
        std::string err;
        ++driverLines_;
        return live_->Execute(line, err);
    }

    std::string RecordOf(bool restart = false) const {
        return WriteRecord(base_, live_->disk().values, game::Global::instance, restart);
    }

    // Puts the live game in record `record` as a continue from the title does: the store
    // holds the record, Global reads it (with the digit wheels the app keeps in memory) and the
    // game scene is built again. The new game (record -1) is a restart on an empty store.
    bool FromRecord(int record) {
        engine::World& w = live_->game().world();
        engine::Prefs* prefs = w.services().prefs;
        game::Global* g = game::Global::instance;
        // What the driver collects (sounds, log lines, scenes) is not needed; it is let go
        // now and then.
        if (++rebuilds_ % 64 == 0) TakeEvents();
        if (!prefs) return false;
        prefs->DeleteAll();
        if (record < 0 || !g) {
            prefs->Flush();
            if (!Execute("restart")) return false;
            for (const std::string& l : NewGameLines())
                if (!Execute(l)) return false;
            return record < 0 || FromRecord(record);
        }
        auto set = [&](const std::string& key, const engine::PrefValue& v) {
            if (const int* i = std::get_if<int>(&v))
                prefs->SetInt(key, *i);
            else
                prefs->SetString(key, std::get<std::string>(v));
        };
        // The new game's record with the differences laid over it, both in key order.
        WireIn in(records_[record]);
        std::string key;
        uint8_t kind = kEnd;
        engine::PrefValue value;
        bool more = NextRecordEntry(in, key, kind, value);
        for (const auto& [baseKey, baseValue] : base_) {
            for (; more && key < baseKey; more = NextRecordEntry(in, key, kind, value))
                set(key, value);
            if (more && key == baseKey) {
                if (kind != kRemoved) set(key, value);
                more = NextRecordEntry(in, key, kind, value);
            } else {
                set(baseKey, baseValue);
            }
        }
        for (; more; more = NextRecordEntry(in, key, kind, value))
            set(key, value);
        prefs->Flush();
        g->OnLoad();
        auto wheels = [&](std::vector<int>& v) {
            v.assign(in.Get<uint32_t>(), 0);
            for (int& x : v)
                x = in.Get<int32_t>();
        };
        wheels(g->num_answer);
        wheels(g->room9num_answer);
        g->num_input = in.Get<uint8_t>();
        g->room9num_input = in.Get<uint8_t>();
        g->load = true;
        ++sceneLoads_;
        w.LoadScene("GameScene");
        return in.ok() && Execute("frames 1");
    }

    // Puts the live game in state `s`; the first time, finds whether its own record gives it.
    bool Rebuild(int s) {
        State& st = states_[s];
        if (!st.resolved && st.record >= 0) {
            if (!FromRecord(st.record)) return false;
            if (HashOf(Key()) == st.hash) {
                st.base = st.record;
                st.suffix.clear();
                st.suffix.shrink_to_fit();
                st.resolved = true;
                return true;
            }
        }
        if (!FromRecord(st.base)) return false;
        for (int m : st.suffix)
            if (!PlayLines(m)) return false;
        if (!st.resolved && HashOf(Key()) != st.hash) return false;
        st.resolved = true;
        return true;
    }

    bool PlayLines(int m) {
        for (const std::string& l : moves_[m].lines)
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
        asked_ = false;
        if (m == restartMove_) return Restart() ? m : -1;
        game::Item* bar = Bar();
        int checks = bar ? bar->selectionChecks : 0;
        if (!PlayLines(m)) return -1;
        bar = Bar();
        asked_ = bar && bar->selectionChecks != checks;
        const int item = kinds_[m].useItem;
        if (item < 0 || !bar || bar->selected < 0) return m;
        // Put away by a second tap on its slot (which shows its view) and closing the view:
        // the state differs from the one before the use only by what the press did.
        if (kinds_[m].putAway < 0) {
            std::vector<std::string> lines = moves_[m].lines;
            lines.push_back("select " + std::to_string(item));
            lines.push_back("press About.OnClose");
            const int away = MoveFor(lines, moves_[m].label + ", put it away");
            kinds_[m].putAway = away; // after MoveFor, which may grow kinds_
        }
        const int away = kinds_[m].putAway;
        if (!Execute("select " + std::to_string(item))) return -1;
        if (!Execute("press About.OnClose")) return -1;
        return away;
    }

    // Plays the lock entry `m`; `beforeLast` becomes what the player sees before its last press.
    int PlayEntry(int m, uint64_t& beforeLast) {
        const std::vector<std::string>& lines = moves_[m].lines;
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (!Execute(lines[i])) return -1;
        beforeLast = VisibleFingerprint(live_->game().world());
        return lines.empty() || Execute(lines.back()) ? m : -1;
    }

    // A restart that continues: the app starts afresh on the saved record, so the digit wheels
    // the app keeps in memory come back at 0. Starting a whole app costs ten times a continue,
    // so the search puts the live game in the record instead, as `FromRecord` does; the first
    // restarts of each worker are also played for real and must give the same state.
    bool Restart() {
        if (!game::Global::instance) return false;
        const int record = InternRecord(RecordOf(true));
        if (restartsChecked_ >= kRestartChecks / jobs_) return FromRecord(record);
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
        lines.insert(lines.end(), moves_[press].lines.begin(), moves_[press].lines.end());
        int m = MoveFor(lines, "use " + std::to_string(item) + ": " + moves_[press].label);
        kinds_[m].useItem = item;
        return m;
    }

    int LockMove(size_t lock) {
        const int m = MoveFor(locks_[lock].lines, "# enter the " + locks_[lock].cls + " lock (" +
                                                      locks_[lock].flag + ")");
        kinds_[m].lock = true;
        return m;
    }

    const std::string& Key() {
        WriteStateKey(live_->game().world(), Bar(), keyBuf_);
        return keyBuf_;
    }

    uint32_t CluesOnScreen() { return clues_.OnScreen(live_->game().world()); }
    bool Knows(uint32_t placesSeen, size_t i) const { return clues_.Knows(locks_[i], placesSeen); }

    // Whether lock `i` is open: entering its solution again is no move.
    bool Opened(size_t i) const {
        const game::Global* g = game::Global::instance;
        for (const auto& f : game::Global::Flags())
            if (g && locks_[i].flag == f.name) return g->*f.member;
        return false;
    }

    // The analyses' view of the state the live game is in; its room is `roomName_`.
    StateInfo Read() {
        StateInfo info;
        engine::World& w = live_->game().world();
        info.ended = w.ActiveSceneName() == "EndScene";
        const game::Global* g = game::Global::instance;
        roomName_.clear();
        if (!g) return info;
        const auto& flags = game::Global::Flags();
        for (size_t i = 0; i < flags.size(); ++i)
            if (g->*flags[i].member) info.flags |= 1u << i;
        for (size_t i = 0; i < info.items.size() && i < g->status.size(); ++i)
            info.items[i] = g->status[i] == "got"    ? ItemStatus::Carried
                            : g->status[i] == "used" ? ItemStatus::Spent
                                                     : ItemStatus::NotTaken;
        roomName_ = g->presentScene;
        for (int n = 1; n <= game::HintManager::kHints; ++n)
            if (game::HintManager::Solved(n, *g)) info.hintsSolved |= 1u << n;
        return info;
    }

    int RoomIndex(const std::string& name) {
        auto room = roomIndex_.emplace(name, static_cast<int>(rooms_.size()));
        if (room.second) rooms_.push_back(name);
        return room.first->second;
    }

    // Records are kept once each, as the bytes RecordOf writes.
    int InternRecord(const std::string& bytes) {
        auto it = recordIndex_.emplace(HashOf(bytes), static_cast<int>(records_.size()));
        if (!it.second) return it.first->second;
        records_.push_back(bytes);
        atRest_.push_back(AtRest(bytes));
        return it.first->second;
    }

    // Whether a record is as a restart leaves it: its digit wheels at 0 and free to turn.
    static bool AtRest(const std::string& bytes) {
        WireIn in(bytes);
        std::string key;
        uint8_t kind = kEnd;
        engine::PrefValue value;
        while (NextRecordEntry(in, key, kind, value)) {
        }
        for (int wheel = 0; wheel < 2; ++wheel) {
            const uint32_t count = in.Get<uint32_t>();
            for (uint32_t i = 0; i < count; ++i)
                if (in.Get<int32_t>() != 0) return false;
        }
        const bool locked = in.Get<uint8_t>() || in.Get<uint8_t>();
        return in.ok() && !locked;
    }

    // A stage is named by the record's flags and item status; every worker keeps a copy of
    // every stage it has heard of.
    static std::string StageKey(const StateInfo& info) {
        std::string k = std::to_string(info.flags) + ':';
        for (ItemStatus st : info.items)
            k += static_cast<char>('0' + static_cast<int>(st));
        return k;
    }

    int StageOfKey(const std::string& k) {
        auto [it, fresh] = stageIndex_.emplace(k, static_cast<int>(stages_.size()));
        if (fresh) {
            stages_.emplace_back();
            stageKeys_.push_back(k);
        }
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

    // The moves open in state `s`, which the live game is in; `carried_` becomes the items
    // whose slot a tap reaches (the items a use may select). With clues, a lock whose clue the
    // stage does not know yet waits for it.
    std::vector<int> MovesOf(int s) {
        engine::World& w = live_->game().world();
        const game::Global* global = game::Global::instance;
        std::vector<int> out;
        std::set<std::string> seen;
        std::set<size_t> locksAtHand;
        carried_.clear();
        sparkling_.clear();
        auto add = [&](const std::vector<std::string>& lines, const std::string& label,
                       bool press) {
            if (!seen.insert(label).second) return;
            int m = MoveFor(lines, label);
            kinds_[m].press = press;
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
                    kinds_[out.back()].view = true;
                }
                return;
            }
            std::string arg = ArgText(b.arg);
            std::string line = "press " + info->name + "." + b.op + (arg.empty() ? "" : " " + arg);
            add({line}, line, true);
            if (Sparkling(w, b)) sparkling_.insert(out.back());
        });
        for (size_t i = 0; i < locks_.size(); ++i) {
            if (!locksAtHand.count(i) || Opened(i)) continue;
            if (!opt_.clues || opt_.guess.count(locks_[i].cls) ||
                Knows(stages_[stageOf_[s]].known, i))
                add(locks_[i].lines, moves_[LockMove(i)].label, false);
            else
                stages_[stageOf_[s]].waiting.emplace_back(s, i);
        }
        bool moving = false;
        w.Walk([&](engine::SceneObject& o) {
            if (!o.destroyed && o.animation && !o.animation->loop && !o.animation->finished &&
                o.animation->speed > 0)
                moving = true;
        });
        busy_ = moving || w.PendingTimers() > 0;
        if (busy_) add(kWait, "wait 1", false);
        add(kRestart, "# restart, continue", false);
        restartMove_ = out.back();
        return out;
    }

    int MoveFor(const std::vector<std::string>& lines, const std::string& label) {
        auto [it, fresh] = moveIndex_.emplace(label, static_cast<int>(moves_.size()));
        if (fresh) {
            moves_.push_back({lines, label});
            kinds_.emplace_back();
        }
        return it->second;
    }

    const std::vector<Lock>& locks_;
    const SearchOptions opt_;
    const int id_, jobs_;
    int startOwner_ = -1;
    std::ostringstream sink_;           // the driver's own output: not needed
    std::unique_ptr<app::Driver> live_; // the one game, put in each state in turn
    std::string keyBuf_;
    std::unordered_map<KeyHash, int, KeyHashHasher> index_;
    std::vector<State> states_;
    std::vector<int> fresh_; // states taken in, to expand in the next level
    std::vector<Edge> edges_;
    std::unordered_set<KeyHash, KeyHashHasher> sent_; // states already sent with their build
    std::vector<std::string>* out_ = nullptr;
    size_t expanded_ = 0;
    long transitions_ = 0, driverLines_ = 0, sceneLoads_ = 0, rebuilds_ = 0;
    std::vector<int> stageOf_;
    std::vector<Stage> stages_;
    std::unordered_map<std::string, int> stageIndex_;
    std::vector<std::string> stageKeys_; // beside stages_
    std::string broadcast_;              // stage news of this level, for every other worker
    static constexpr uint8_t kMoveMessage = 0, kStageMessage = 1;
    std::vector<std::pair<int, size_t>> pending_; // lock entries whose clue became known
    // Records as RecordOf writes them: what differs from `base_`, the new game's.
    engine::PrefMap base_;
    std::vector<std::string> records_;
    std::vector<bool> atRest_; // beside records_: as a restart leaves it
    std::unordered_map<KeyHash, int, KeyHashHasher> recordIndex_;
    std::vector<Move> moves_;
    std::vector<MoveKind> kinds_; // beside moves_
    std::unordered_map<std::string, int> moveIndex_;
    std::vector<std::string> rooms_;
    std::map<std::string, int> roomIndex_;
    std::string roomName_; // of the last Read()
    CluePlaces clues_;
    std::vector<int> carried_;
    std::set<int> sparkling_; // moves of the state expanded that press a sparkling spot
    uint64_t seenBefore_ = 0; // what the player sees in it
    KeyHash lastHash_;        // where the last move played led
    bool busy_ = false;       // a timer or an animation runs in the state expanded
    std::vector<Sighting> sightings_;
    bool asked_ = false;
    int restartMove_ = -1;
    static constexpr int kRestartChecks = 300;
    int restartsChecked_ = 0;
    bool restartMismatch_ = false;
};

Worker::Worker(const std::vector<Lock>& locks, const SearchOptions& options, int id, int jobs)
    : impl_(std::make_unique<Impl>(locks, options, id, jobs)) {}
Worker::~Worker() = default;
bool Worker::Start(std::string& error) {
    return impl_->Start(error);
}
bool Worker::Level(const std::vector<std::string>& inbox, std::vector<std::string>& outbox,
                   std::string& error) {
    return impl_->Level(inbox, outbox, error);
}
size_t Worker::States() const {
    return impl_->States();
}
size_t Worker::Expanded() const {
    return impl_->Expanded();
}
std::string Worker::Dump() const {
    return impl_->Dump();
}

} // namespace solve
