/*
 * Plays a text script against the game on a simulated clock, with services that record what the
 * game does. Run reads lines, Execute strips the comment, splits the words and finds the command
 * in a table, and the command's lambda acts on the Driver. Game time moves through Frames, so
 * input is queued in the World and a frame is run after it. StartApp and StopApp build and tear
 * down the app with its prefs, audio and ads; the log, the device and the in-memory save outlive
 * them, which is how a restart keeps its state.
 */
#include "app/headless/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/headless/GameBridge.h"
#include "engine/data/Prefab.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/FilePrefs.h"
#include "engine/services/FileSystem.h"
#include "engine/services/HeadlessDevice.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/SimulatedAds.h"

namespace app {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Splits at whitespace, '\r' included, so CRLF scripts parse cleanly. Quotes mean nothing here: an
// argument with spaces becomes several words, which is why commands that take free text use
// RestAfter on the line instead. A blank line gives an empty list.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// The text after the first `n` words of a line.
std::string RestAfter(const std::string& line, size_t n) {
    // Each round skips blanks and then one word, and the end is trimmed. For "press  A.B  3 " with
    // n = 2, pos stops after "press", then after "A.B", and the result is "3". Spaces inside the
    // rest are kept as written. With n = 0 this is a plain trim, which Run uses for its error
    // messages.
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return "";
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    std::string rest = line.substr(pos);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    return rest;
}

// The whole text must be a number: for "12abc" stoi stops after 2 of 5 characters, so the result
// is false although `out` already holds 12. Empty text and values too large for an int make stoi
// throw, which also gives false. Use `out` after true only.
bool ParseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Same rule as ParseInt. stof also accepts "inf" and "nan", so a caller that needs a finite value
// has to check for it, as the wait command does.
bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// A quoted JSON string is unquoted; anything else is taken as it stands.
std::string Unquote(const std::string& s) {
    // With exceptions turned off, a malformed string such as "abc without its closing quote parses
    // to a discarded value, which is no string, so the text comes back unchanged with its quote.
    if (s.size() >= 2 && s.front() == '"') {
        json j = json::parse(s, nullptr, false);
        if (j.is_string()) return j.get<std::string>();
    }
    return s;
}

// The kind the handler declares decides how the text is read, not its look: "3" becomes an int, a
// float or a string depending on `kind`. `out` is assigned once the text has been accepted, so a
// failed parse leaves it as it was.
bool ParseArg(engine::World& world, engine::ArgKind kind, const std::string& text, engine::Arg& out,
              std::string& error) {
    switch (kind) {
    case engine::ArgKind::None:
        // The comma expression stores the message and then returns false; the same form is used
        // for errors throughout.
        if (!text.empty()) return error = "this handler takes no argument", false;
        out = std::monostate{};
        return true;
    case engine::ArgKind::Int: {
        int v;
        if (!ParseInt(text, v)) return error = "needs an int argument, not '" + text + "'", false;
        out = v;
        return true;
    }
    case engine::ArgKind::Float: {
        float v;
        if (!ParseFloat(text, v))
            return error = "needs a number argument, not '" + text + "'", false;
        out = v;
        return true;
    }
    case engine::ArgKind::String:
        out = Unquote(text);
        return true;
    case engine::ArgKind::Object: {
        // The name is used as written, without Unquote, so quotes around it would count as part of
        // the name. Hidden objects are not found here; Press has its own fallback for them.
        engine::ObjectRef ref = world.Find(text);
        if (!ref.Get()) return error = "no shown object named '" + text + "'", false;
        out = ref;
        return true;
    }
    }
    return false;
}

// One JSON line; text that is not UTF-8 (a log line naming a bad file) gets replacement
// characters instead of ending the run.
std::string Dump(const json& j) {
    // Indent -1 keeps the value on one line, so a reader can take the output line by line, and
    // `false` leaves non-ASCII text as UTF-8 instead of escaping it.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The line without its comment: a '#' outside double quotes starts one.
std::string StripComment(const std::string& line) {
    // For `call A.B "x # y" # note` the first '#' is inside quotes and stays, and the second one
    // ends the line. If a quote is left open, a later '#' is kept as text.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted && c == '\\')
            ++i; // an escaped character, e.g. \"
        else if (c == '"')
            quoted = !quoted;
        else if (c == '#' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

// The index check comes first because std::get throws when the variant holds another type. Objects
// are compared by name, not by identity. Floats match within 1e-4, so 0.5 matches 0.50005 but not
// 0.501.
bool ArgMatches(const engine::Arg& authored, const engine::Arg& wanted) {
    if (authored.index() != wanted.index()) return false;
    if (auto* o = std::get_if<engine::ObjectRef>(&authored))
        return o->Name() == std::get<engine::ObjectRef>(wanted).Name();
    if (auto* f = std::get_if<float>(&authored))
        return std::fabs(*f - std::get<float>(wanted)) < 1e-4f;
    return authored == wanted;
}

// Cuts at the first dot, so "A.b.c" gives class "A" and operation "b.c". A target without a dot,
// or with nothing on one side of it, is refused.
bool SplitTarget(const std::string& target, std::string& cls, std::string& op) {
    size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) return false;
    cls = target.substr(0, dot);
    op = target.substr(dot + 1);
    return true;
}

// Null when the binding leads to no controller or the controller has no class info; Press takes
// that as no match.
const engine::ClassInfo* ControllerClass(engine::World& world, const engine::HandlerBinding& b) {
    engine::Controller* c = world.ControllerOf(b);
    return c ? c->classInfo : nullptr;
}

} // namespace

// The order matters: the log, the device and the in-memory disk must exist before SeedSave and
// StartApp use them, and a seeded save must be in place before the app opens its prefs. A seeding
// error is kept in startError_ and the app starts anyway, so the object is complete; Run then
// reports the error and plays no line.
Driver::Driver(const AppOptions& options, std::ostream& out) : options_(options), out_(out) {
    assetRoot_ = ResolveAssetDir(options_);
    if (options_.fresh && !options_.dataDir.empty()) {
        // Only the save: the folder may hold other things (or be one the user cares about).
        std::error_code ec;
        // Failures to remove, such as a file that is not there, land in `ec` and are ignored.
        std::string save = engine::FilePrefs::PathIn(options_.dataDir);
        fs::remove(save, ec);
        fs::remove(save + ".tmp", ec);
    }
    memoryDisk_ = std::make_shared<engine::PrefsDisk>();
    log_ = std::make_unique<engine::CapturingLog>();
    device_ = std::make_unique<engine::HeadlessDevice>(options_.lang);
    reachable_ = !options_.offline;
    motion_ = !options_.noMotion;
    device_->SetReachable(reachable_);
    EnableDebugReset();
    if (!options_.fromSave.empty() && !SeedSave(options_.fromSave, startError_))
        startError_ = "--from-save " + options_.fromSave + ": " + startError_;
    StartApp();
}

// Call this while no app is running: the constructor does so before StartApp, and from-save does
// so after StopApp. The file is read and parsed in full before any store is touched, so an
// unreadable or malformed file leaves the present save as it was.
bool Driver::SeedSave(const std::string& file, std::string& error) {
    std::string text;
    engine::PrefMap record;
    // The result is an errno value, with 0 for success. EINVAL and EFBIG get their own wording
    // below because the system's text for them would not tell the user what is wrong with the
    // file.
    const int readError =
        engine::RealFileSystem().ReadFile(file, engine::FilePrefs::kMaxFileSize, text);
    if (readError == EINVAL) {
        error = "not a regular file";
        return false;
    }
    if (readError != 0) {
        error = readError == EFBIG ? "larger than a save may be" : std::strerror(readError);
        return false;
    }
    if (!engine::PrefsFromJson(text, record)) {
        error = "holds no save record (a JSON object of numbers and strings)";
        return false;
    }
    // This must stay the same condition as in StartApp; otherwise the record would go into one
    // store and the app would read the other.
    if (options_.dataDir.empty() || options_.memoryStore) {
        memoryDisk_->values = record;
        return true;
    }
    engine::FilePrefs store(options_.dataDir, *log_);
    // Clearing first keeps keys that the record lacks from surviving out of the older save.
    store.DeleteAll();
    for (const auto& [key, value] : record) {
        if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    // StartApp opens a separate FilePrefs on the same folder, so the values have to be written out
    // before this one goes.
    store.Flush();
    return true;
}

Driver::~Driver() {
    StopApp();
}

// Builds a fresh set of services and an app on top of them. MemoryPrefs works on the shared
// memoryDisk_, so even a save without a folder survives a restart. The app gets raw pointers, so
// the services must outlive it.
void Driver::StartApp() {
    if (options_.dataDir.empty() || options_.memoryStore)
        prefs_ = std::make_unique<engine::MemoryPrefs>(memoryDisk_);
    else
        prefs_ = std::make_unique<engine::FilePrefs>(options_.dataDir, *log_);
    audio_ = std::make_unique<engine::RecordingAudio>();
    ads_ = std::make_unique<engine::SimulatedAds>(*device_);
    engine::Services s;
    s.prefs = prefs_.get();
    s.audio = audio_.get();
    s.ads = ads_.get();
    s.device = device_.get();
    s.log = log_.get();
    app_ = std::make_unique<GameApp>(s, assetRoot_);
    // Set before Start, so that scenes loaded during Start are recorded too.
    app_->world().onSceneLoaded = [this](const std::string& name) {
        scenesLoaded_.push_back(name);
    };
    quit_ = false;
    // The World is new and knows nothing of an earlier motion command, so the remembered setting
    // is applied again. Reachability needs no such step, because the device is not rebuilt.
    app_->world().motion().SetEnabled(motion_);
    app_->Start(options_.firstScene);
}

// May be called with nothing running: the null checks and resets then do nothing.
void Driver::StopApp() {
    // What happened before a restart still belongs to the next `events` line.
    if (audio_) {
        auto a = audio_->TakeEvents();
        pendingAudio_.insert(pendingAudio_.end(), a.begin(), a.end());
    }
    if (ads_) {
        auto r = ads_->TakeRequests();
        pendingAds_.insert(pendingAds_.end(), r.begin(), r.end());
    }
    // The app goes first because it holds pointers to the services below. The ads go before the
    // device they were built on, which stays.
    app_.reset();
    ads_.reset();
    audio_.reset();
    prefs_.reset();
}

// A rate pinned by the fps command wins over the one the game asked the device for, and 60 is used
// when neither is positive. At 30 frames per second a frame lasts 1/30 s, about 0.033.
float Driver::FrameSeconds() const {
    int fps = pinnedFps_ > 0 ? pinnedFps_ : device_->TargetFrameRate();
    if (fps <= 0) fps = 60;
    return 1.0f / static_cast<float>(fps);
}

void Driver::Frames(int n) {
    // The frame length is worked out anew for each tick, so a rate the game changes during one
    // frame applies from the next.
    for (int i = 0; i < n; ++i)
        app_->Tick(FrameSeconds());
}

bool Driver::Tap(engine::Vec2 point, std::string& error) {
    (void)error;
    // The frame after the queued tap lets the game handle it before the next script line. The
    // result is true even when nothing lies under the point.
    app_->world().QueueTap(point);
    Frames(1);
    return true;
}

// Finds the button a player would have to touch and taps its centre, so the handler is reached
// through the normal input path. A candidate must be shown, be bound to the handler and, if an
// argument is given, carry that argument. Without an argument the authored one is ignored, and the
// first button that can be reached wins.
bool Driver::Press(const std::string& target, const std::string& argText, std::string& error) {
    std::string cls, op;
    if (!SplitTarget(target, cls, op)) return error = "expected Class.Handler", false;
    engine::World& world = app_->world();
    std::vector<std::pair<engine::SceneObject*, std::string>> covered;
    engine::SceneObject* chosen = nullptr;
    world.Walk([&](engine::SceneObject& o) {
        // Walk has no early exit here, so once a button is chosen the remaining visits return at
        // once.
        if (chosen || o.destroyed || !o.button || !o.button->onClick.Bound()) return;
        const engine::HandlerBinding& b = o.button->onClick;
        const engine::ClassInfo* info = ControllerClass(world, b);
        if (!info || info->name != cls || b.op != op || !o.self.IsShownInHierarchy()) return;
        if (!argText.empty()) {
            const engine::OpInfo* opInfo = info->FindOp(op);
            engine::Arg wanted;
            std::string argError;
            // Say a button opens "Drawer" while that object is still hidden. ParseArg fails
            // because the lookup wants a shown object, and the binding's own name is compared with
            // the text instead. For the other kinds a failed parse rules the button out.
            if (!opInfo || !ParseArg(world, opInfo->arg, argText, wanted, argError)) {
                // An object argument may name a hidden object: compare names instead.
                if (!(opInfo && opInfo->arg == engine::ArgKind::Object)) return;
                auto* ref = std::get_if<engine::ObjectRef>(&b.arg);
                if (!ref || ref->Name() != argText) return;
            } else if (!ArgMatches(b.arg, wanted)) {
                return;
            }
        }
        engine::Placement p = world.PlacementOf(o);
        engine::ObjectRef hit = world.HitTest(p.centre);
        // Bindings are compared by address, so a hit on another object that belongs to the same
        // button still counts. Otherwise the button is noted with what lies over it, for the error
        // message, and the search goes on to the next candidate.
        if (world.ButtonFor(hit) == &o.button->onClick) {
            chosen = &o;
        } else {
            engine::SceneObject* h = world.Resolve(hit);
            covered.emplace_back(&o, h ? h->name : std::string("nothing"));
        }
    });
    if (!chosen) {
        // Tells a missing button from a blocked one. Only the first blocked candidate is named.
        if (covered.empty())
            return error = "no shown button bound to " + target +
                           (argText.empty() ? "" : " with argument " + argText),
                   false;
        return error = "the button '" + covered.front().first->name + "' for " + target +
                       " is covered by '" + covered.front().second + "'",
               false;
    }
    return Tap(world.PlacementOf(*chosen).centre, error);
}

// Skips the hit test and the visibility check that Press makes: the first live controller of the
// class is used, even on a hidden object. No frame is run afterwards, so effects that need a tick
// show after a later command that advances time.
bool Driver::Call(const std::string& target, const std::string& argText, std::string& error) {
    std::string cls, op;
    if (!SplitTarget(target, cls, op)) return error = "expected Class.Handler", false;
    engine::World& world = app_->world();
    engine::Controller* found = nullptr;
    world.Walk([&](engine::SceneObject& o) {
        if (found || o.destroyed) return;
        for (auto& c : o.controllers)
            if (c->classInfo && c->classInfo->name == cls) {
                found = c.get();
                return;
            }
    });
    if (!found) return error = "no live " + cls + " controller", false;
    const engine::OpInfo* info = found->classInfo->FindOp(op);
    if (!info) return error = cls + " has no operation '" + op + "'", false;
    engine::Arg arg;
    if (!ParseArg(world, info->arg, argText, arg, error)) return false;
    world.CallOp(*found, op, arg);
    return true;
}

json Driver::State() {
    return GameState(app_->world());
}

// Reports and empties the collected records, so two calls in a row do not repeat an event. Records
// saved by StopApp come first, which keeps the order right across a restart.
json Driver::Events() {
    json e;
    e["se"] = json::array();
    e["bgm"] = json::array();
    std::vector<engine::AudioEvent> audio = std::move(pendingAudio_);
    // A moved-from vector is valid but its content is unspecified; clear makes it certainly empty.
    pendingAudio_.clear();
    if (audio_) {
        auto now = audio_->TakeEvents();
        audio.insert(audio.end(), now.begin(), now.end());
    }
    for (const auto& a : audio) {
        if (a.kind == engine::AudioEvent::Kind::Effect)
            e["se"].push_back(EffectIndex(a.clip));
        else if (a.kind == engine::AudioEvent::Kind::MusicPlay)
            e["bgm"].push_back("play " + std::to_string(MusicIndex(a.clip)));
        else if (a.kind == engine::AudioEvent::Kind::MusicStop)
            e["bgm"].push_back("stop");
    }
    e["info"] = log_->TakeInfo();
    e["error"] = log_->TakeErrors();
    e["scenes"] = scenesLoaded_;
    scenesLoaded_.clear();
    e["urls"] = device_->TakeOpenedUrls();
    e["ads"] = json::array();
    std::vector<engine::AdRecord> ads = std::move(pendingAds_);
    pendingAds_.clear();
    if (ads_) {
        auto now = ads_->TakeRequests();
        ads.insert(ads.end(), now.begin(), now.end());
    }
    for (const auto& r : ads) {
        json a;
        a["op"] = r.op;
        // An empty unit and an absent device list are printed as null, so scripts can tell "not
        // given" from a value.
        a["unit"] = r.unit.empty() ? json(nullptr) : json(r.unit);
        a["test_devices"] = r.testDevices ? json(*r.testDevices) : json(nullptr);
        e["ads"].push_back(a);
    }
    return e;
}

// Reads the asset files rather than the running World, so solutions are found for scenes that have
// not been loaded. Results are keyed by class name: if several controllers of one class have a
// solution, the last one read stands.
json Driver::Solutions() {
    json out = json::object();
    engine::DataLoader& loader = app_->loader();
    for (const std::string& file : loader.ListFiles()) {
        auto prefab = loader.LoadAnyFile(file);
        if (!prefab) continue;
        for (const engine::PrefabNode& n : prefab->nodes) {
            for (const engine::ControllerDef& c : n.controllers) {
                if (!c.cls || !c.cls->solution) continue;
                std::map<std::string, engine::FieldValue> fields;
                for (const engine::FieldDef& f : c.fields)
                    fields[f.info->name] = f.value;
                if (auto s = c.cls->solution(fields)) out[c.cls->name] = *s;
            }
        }
    }
    return out;
}

// The value is read as JSON first, so 3 is a number and true a boolean; text that is not JSON,
// such as open, is taken as a plain string. Types count in the comparison: to match the string
// "3", the script must write it with its quotes.
bool Driver::Expect(const std::string& key, const std::string& valueText, std::string& error) {
    json want = json::parse(valueText, nullptr, false);
    if (want.is_discarded()) want = valueText;
    json got;
    engine::World& world = app_->world();
    if (key.rfind("shown.", 0) == 0) {
        engine::ObjectRef r = world.Find(key.substr(6));
        // A missing object counts as not shown, so `expect shown.X false` also passes when X does
        // not exist.
        got = r.Alive() && r.IsShownInHierarchy();
    } else if (key.rfind("exists.", 0) == 0) {
        std::string name = key.substr(7);
        bool any = false;
        // The walk also visits hidden objects, so this is true for one that exists but is not
        // shown.
        world.Walk([&](engine::SceneObject& o) { any = any || (o.name == name && !o.destroyed); });
        got = any;
    } else {
        got = State();
        std::istringstream path(key);
        std::string part;
        while (std::getline(path, part, '.')) {
            int index;
            // For status.3, "status" picks a member and "3" then indexes the array, provided it is
            // within range. On an object, digits are an ordinary key. The element is copied into a
            // new json before it is assigned, because it lives inside the value being replaced.
            if (got.is_array() && ParseInt(part, index) && index >= 0 &&
                static_cast<size_t>(index) < got.size())
                got = json(got[index]);
            else if (got.is_object() && got.contains(part))
                got = json(got[part]);
            else
                return error = "state has no '" + key + "'", false;
        }
    }
    if (got != want) return error = key + " is " + Dump(got) + ", expected " + Dump(want), false;
    return true;
}

// One script line as a command sees it. Execute sets `command` before running it, which
// BadArguments relies on.
struct Driver::Line {
    std::string text;               // without its comment
    std::vector<std::string> words; // words[0] names the command
    const Command* command = nullptr;

    /// Word `i` (1 is the first argument); empty past the end.
    const std::string& Word(size_t i) const {
        // Word returns a reference, so the empty result needs an object that outlives the call.
        // Parsing it as a number fails, which is how a missing argument leads to the usage text.
        static const std::string kNone;
        return i < words.size() ? words[i] : kNone;
    }
    /// The text after the first `n` words, e.g. a handler's argument.
    std::string Rest(size_t n) const { return RestAfter(text, n); }
    /// Fails with the command's usage, for arguments it cannot read.
    bool BadArguments(std::string& error) const {
        error = command->Usage();
        return false;
    }
};

std::string Driver::Command::Usage() const {
    return *args ? std::string(name) + " " + args : std::string(name);
}

std::span<const Driver::Command> Driver::Commands() {
    using L = const Line&;
    using E = std::string&;
    // Each row holds the name, the argument text for the usage, the least number of arguments, the
    // help text and the action. The count is 0 where the action checks its own arguments and
    // answers with the usage. The lambdas stand inside a member function, so they can reach the
    // Driver's private members.
    static const Command kCommands[] = {
        {"frames", "N", 0, "advance the simulated clock N frames",
         [](Driver& d, L l, E e) {
             int n;
             if (!ParseInt(l.Word(1), n) || n < 0) return l.BadArguments(e);
             d.Frames(n);
             return true;
         }},
        {"wait", "SECONDS", 0, "advance the simulated clock by at least SECONDS",
         [](Driver& d, L l, E e) {
             float s;
             if (!ParseFloat(l.Word(1), s) || !std::isfinite(s) || s < 0) return l.BadArguments(e);
             double target = d.app_->world().Time() + s;
             // Whole frames are run until the target is reached: at 60 frames per second, wait
             // 0.02 takes two frames, about 0.033 s, and wait 0 takes none. The 1e-6 of slack
             // absorbs rounding in the summed time, which could otherwise cost an extra frame.
             while (d.app_->world().Time() + 1e-6 < target)
                 d.Frames(1);
             return true;
         }},
        {"fps", "N", 0, "pin the frame rate to N, whatever the game asks for",
         [](Driver& d, L l, E e) {
             int n;
             if (!ParseInt(l.Word(1), n) || n <= 0) return l.BadArguments(e);
             // Kept across restarts, as StartApp leaves it alone.
             d.pinnedFps_ = n;
             return true;
         }},
        {"press", "Class.Handler [ARG]", 1,
         "tap, through the hit test, a shown button bound to that handler",
         [](Driver& d, L l, E e) { return d.Press(l.Word(1), l.Rest(2), e); }},
        {"call", "Class.Handler [ARG]", 1,
         "call the handler on the first live controller of that class",
         [](Driver& d, L l, E e) { return d.Call(l.Word(1), l.Rest(2), e); }},
        {"tap", "NAME", 1, "tap the centre of the object NAME",
         [](Driver& d, L l, E e) {
             engine::World& world = d.app_->world();
             engine::SceneObject* o = world.Find(l.Word(1)).Get();
             if (!o || o->destroyed) return e = "no shown object named '" + l.Word(1) + "'", false;
             // The tap goes to a point, so whatever lies on top there receives it, even if that is
             // not NAME.
             return d.Tap(world.PlacementOf(*o).centre, e);
         }},
        {"tap-at", "X Y", 0, "tap a canvas point (1080 x 1920)",
         [](Driver& d, L l, E e) {
             float x, y;
             if (!ParseFloat(l.Word(1), x) || !ParseFloat(l.Word(2), y)) return l.BadArguments(e);
             return d.Tap({x, y}, e);
         }},
        {"select", "N", 0, "tap the inventory slot showing item N",
         [](Driver& d, L l, E e) {
             int n;
             if (!ParseInt(l.Word(1), n)) return l.BadArguments(e);
             engine::World& world = d.app_->world();
             engine::SceneObject* o = SlotShowing(world, n).Get();
             if (!o) return e = "no shown inventory slot holds item " + l.Word(1), false;
             return d.Tap(world.PlacementOf(*o).centre, e);
         }},
        {"key", "KEY [lshift]", 0, "press and release a key, with left Shift held if asked",
         [](Driver& d, L l, E e) {
             engine::Key k;
             bool shift = l.words.size() > 2;
             if (!ParseKey(l.Word(1), k) || (shift && l.Word(2) != "lshift"))
                 return l.BadArguments(e);
             engine::World& world = d.app_->world();
             // Shift goes down before the key and comes up after it, so it is held for the whole
             // press. Down and up fall in separate frames, so the game gets a tick with the key
             // held.
             if (shift) world.QueueKey(engine::Key::LeftShift, true);
             world.QueueKey(k, true);
             d.Frames(1);
             world.QueueKey(k, false);
             if (shift) world.QueueKey(engine::Key::LeftShift, false);
             d.Frames(1);
             return true;
         }},
        {"pause", "", 0, "send the app to the background",
         [](Driver& d, L, E) {
             d.app_->Pause(true);
             return true;
         }},
        {"resume", "", 0, "bring the app back to the foreground",
         [](Driver& d, L, E) {
             d.app_->Pause(false);
             return true;
         }},
        {"quit", "", 0, "quit the app",
         [](Driver& d, L, E) {
             d.app_->Quit();
             d.quit_ = true;
             return true;
         }},
        {"restart", "", 0, "start the app afresh on the same save",
         [](Driver& d, L, E) {
             d.StopApp();
             d.StartApp();
             return true;
         }},
        {"from-save", "FILE", 1,
         "start the app afresh on the save record in FILE (JSON, as the save holds it; a "
         "relative path is read from the script's folder)",
         [](Driver& d, L l, E e) {
             // The rest of the line is taken, so a file name may contain spaces. A script read
             // from "-" has no folder, and a relative path is then left as it is.
             fs::path file = l.Rest(1);
             if (file.is_relative() && !d.options_.script.empty() && d.options_.script != "-")
                 file = fs::path(d.options_.script).parent_path() / file;
             // The old app and its prefs are gone before the new record is written, so they cannot
             // save over it.
             d.StopApp();
             const bool ok = d.SeedSave(file.string(), e);
             if (!ok) e = file.string() + ": " + e;
             // Done after a failed seed as well, since later code expects a running app; it then
             // continues on the old save.
             d.StartApp();
             return ok;
         }},
        {"network", "on|off", 0, "make the device reachable or not",
         [](Driver& d, L l, E e) {
             if (l.Word(1) != "on" && l.Word(1) != "off") return l.BadArguments(e);
             d.reachable_ = l.Word(1) == "on";
             d.device_->SetReachable(d.reachable_);
             return true;
         }},
        {"motion", "on|off", 0,
         "ease shows and hides, press buttons and ripple taps in the picture, or draw at once",
         [](Driver& d, L l, E e) {
             if (l.Word(1) != "on" && l.Word(1) != "off") return l.BadArguments(e);
             d.motion_ = l.Word(1) == "on";
             d.app_->world().motion().SetEnabled(d.motion_);
             return true;
         }},
        {"ad", "watch|close|fail on|fail off", 1,
         "watch or close the shown reward ad, or make ad loads fail",
         [](Driver& d, L l, E e) {
             const std::string& what = l.Word(1);
             if (what == "watch")
                 d.ads_->Watch();
             else if (what == "close")
                 d.ads_->Close();
             else if (what == "fail" && (l.Word(2) == "on" || l.Word(2) == "off"))
                 d.ads_->SetFailLoads(l.Word(2) == "on");
             else
                 return l.BadArguments(e);
             // Gives the game a frame to react to the change before the next line.
             d.Frames(1);
             return true;
         }},
        {"state", "", 0, "print the game state as one JSON line",
         [](Driver& d, L, E) {
             d.out_ << Dump(d.State()) << "\n";
             return true;
         }},
        {"events", "", 0, "print, as one JSON line, what happened since the last events",
         [](Driver& d, L, E) {
             d.out_ << Dump(d.Events()) << "\n";
             return true;
         }},
        {"solutions", "", 0, "print each lock's authored solution as one JSON line",
         [](Driver& d, L, E) {
             d.out_ << Dump(d.Solutions()) << "\n";
             return true;
         }},
        {"expect", "KEY VALUE", 2,
         "compare a state value (e.g. status.3) or shown.NAME / exists.NAME",
         [](Driver& d, L l, E e) { return d.Expect(l.Word(1), l.Rest(2), e); }},
        {"screenshot", "FILE", 1, "write the current frame as a PNG (builds with a renderer)",
         [](Driver& d, L l, E e) {
             if (!d.screenshot_) return e = "this build has no renderer for screenshots", false;
             return d.screenshot_(d.app_->world(), d.assetRoot_, l.Rest(1), e);
         }},
    };
    return kCommands;
}

std::string Driver::CommandListing() {
    // The widest usage sets the column: "ad watch|close|fail on|fail off" has 31 characters, so
    // the descriptions start after 33 and "quit" is followed by 29 spaces.
    size_t width = 0;
    for (const Command& c : Commands())
        width = std::max(width, c.Usage().size());
    std::string out;
    for (const Command& c : Commands()) {
        std::string usage = c.Usage();
        out += usage + std::string(width + 2 - usage.size(), ' ') + c.about + "\n";
    }
    return out;
}

// A blank line or one holding just a comment succeeds and does nothing.
bool Driver::Execute(const std::string& rawLine, std::string& error) {
    Line line;
    line.text = StripComment(rawLine);
    line.words = Split(line.text);
    if (line.words.empty()) return true;
    const std::string& name = line.words[0];
    for (const Command& c : Commands()) {
        if (name != c.name) continue;
        // The word count includes the command's name, hence the + 1: `expect status.3` has 2 words
        // where 3 are required, and is refused before its action runs.
        if (line.words.size() < c.needs + 1)
            return error = name + " needs " + std::to_string(c.needs) + " argument(s)", false;
        line.command = &c;
        return c.run(*this, line, error);
    }
    error = "unknown command '" + name + "'; the commands are";
    const char* separator = " ";
    for (const Command& c : Commands()) {
        error += separator;
        error += c.name;
        separator = ", ";
    }
    return false;
}

// Stops at the first failing line. The result is 0 when the script ran through, 1 when a line or
// the output failed, and 2 when the save named at startup could not be used.
int Driver::Run(std::istream& script, std::ostream& err) {
    if (!startError_.empty()) {
        err << startError_ << "\n";
        return 2;
    }
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the number matches the one in an editor.
        ++number;
        std::string error;
        bool ok = Execute(line, error);
        // Output that cannot be written (a full disk, a closed pipe) fails the run where it
        // happened, rather than ending it with exit code 0 and a truncated record.
        if (ok && !out_.flush()) ok = false, error = "cannot write the output";
        if (!ok) {
            err << "line " << number << ": " << RestAfter(line, 0) << ": " << error << "\n";
            out_.flush();
            return 1;
        }
    }
    if (!out_.flush()) {
        err << "cannot write the output\n";
        return 1;
    }
    return 0;
}

} // namespace app
