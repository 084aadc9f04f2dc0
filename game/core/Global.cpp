#include "game/core/Global.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/PrefsValues.h"
#include "game/core/AudioManager.h"
#include "game/inventory/ItemCatalogue.h"

namespace game {

Global* Global::instance = nullptr;

namespace {
// The run's summary; keys a save from before the summary lacks.
constexpr const char* kPlaySecondsKey = "play_seconds";
constexpr const char* kHintsWatchedKey = "hints_watched";

/// A count as stored: within 0 and the largest the store holds (a tampered or very old save
/// can hold anything), so counting on never overflows.
int Counted(double value) {
    return value > 0 ? static_cast<int>(std::min(value, double(Global::kMostCounted))) : 0;
}
} // namespace

#ifdef TENROOMS_DEBUG_RESET
bool Global::debugResetEnabled = true;
#else
bool Global::debugResetEnabled = false;
#endif

std::span<const Global::Flag> Global::Flags() {
#define TENROOMS_FLAG_ROW(name) {#name, &Global::name},
    static const Flag flags[] = {TENROOMS_PROGRESS_FLAGS(TENROOMS_FLAG_ROW)};
#undef TENROOMS_FLAG_ROW
    return flags;
}

const char* Global::FlagName(bool Global::*member) {
    for (const Flag& f : Flags())
        if (member && f.member == member) return f.name;
    return nullptr;
}

Global::~Global() {
    // A copy that removed itself in Awake is destroyed while the first Global lives on, so only
    // the owner may clear the pointer.
    if (instance == this) instance = nullptr;
}

void Global::Awake() {
    // A copy brought by a later scene removes itself; the steps below then leave no trace.
    if (!instance) {
        instance = this;
        world().KeepAcrossLoads(gameObject);
    } else {
        gameObject.Destroy();
    }
    num_answer.assign(4, 0);
    room9num_answer.assign(6, 0);
    totalItems = ItemCatalogue::kItemNumbers;
    status.assign(ItemCatalogue::kItemNumbers, "");
    positions.assign(ItemCatalogue::kSlots, -1);
    engine::Device* device = world().services().device;
    jpn = device && device->SystemLanguageIsJapanese();
    OnLoad();
    if (device) {
        device->SetVSyncCount(0);
        device->SetTargetFrameRate(10);
    }
}

void Global::Update() {
    if (instance != this) return;
    // Play time runs while the game or its hints are on screen; a long frame (the app coming
    // back from the background) counts as one second at most.
    const std::string& scene = world().ActiveSceneName();
    const double delta = world().DeltaTime();
    if ((scene == "GameScene" || scene == "HintScene") && delta > 0)
        playSeconds = std::min(playSeconds + std::min(delta, 1.0), double(kMostCounted));
    if (!debugResetEnabled) return;
    const engine::Input& input = world().input();
    if (input.GetKey(engine::Key::LeftShift) && input.GetKeyDown(engine::Key::C)) SaveDataDelete();
}

void Global::OnLoad() {
    engine::Prefs* prefs = world().services().prefs;
    if (!prefs) return;
    status.resize(ItemCatalogue::kItemNumbers);
    positions.resize(ItemCatalogue::kSlots);
    for (size_t i = 0; i < status.size(); ++i)
        status[i] = prefs->GetString("status" + std::to_string(i), "");
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = prefs->GetInt("positions" + std::to_string(i), -1);
    presentScene = prefs->GetString("presentScene", "room1");
    for (const Flag& f : Flags())
        this->*f.member = prefs->GetInt(f.name, 0) != 0;
    playSeconds = Counted(prefs->GetInt(kPlaySecondsKey, 0));
    hintsWatched = Counted(prefs->GetInt(kHintsWatchedKey, 0));
    RepairRecord(prefs->HasKey("presentScene"));
}

void Global::CountHintWatched() {
    hintsWatched = Counted(hintsWatched + int64_t{1});
    OnSave();
}

void Global::OnApplicationPause(bool paused) {
    if (paused) SavePlayTime();
}

void Global::OnApplicationQuit() {
    SavePlayTime();
}

void Global::SavePlayTime() {
    // Only the shared instance counts, and only time not yet stored is written: going away
    // from the title screen writes nothing.
    engine::Prefs* prefs = world().services().prefs;
    if (instance != this || !prefs) return;
    const int seconds = Counted(playSeconds);
    if (prefs->GetInt(kPlaySecondsKey, 0) == seconds) return;
    prefs->SetInt(kPlaySecondsKey, seconds);
    prefs->Flush();
}

void Global::RepairRecord(bool checkRoom) {
    engine::Log* log = world().services().log;
    auto report = [log](const std::string& line) {
        if (log) log->Error(line);
    };
    // Statuses are mended before slots because the slot check relies on them. If status 3 holds an
    // unknown word it becomes "", and a slot showing item 3 is then emptied too, as that item is
    // no longer "got".
    for (size_t i = 0; i < status.size(); ++i) {
        const std::string& s = status[i];
        if (s.empty() || s == "got" || s == "used") continue;
        report("アイテム" + std::to_string(i) + "の保存状態が間違っています 値：" +
               engine::ValueForLog(s));
        status[i] = "";
    }
    // Slots are checked in order, so of two slots showing one item the first keeps it.
    for (size_t s = 0; s < positions.size(); ++s) {
        const int item = positions[s];
        if (item == -1) continue;
        const std::string slot = "アイテム欄" + std::to_string(s);
        const std::string value = " 値：" + std::to_string(item);
        // This test must come first: it keeps a stored number such as 25 from indexing past the 20
        // statuses in the next branch.
        if (!ItemCatalogue::IsRealItem(item))
            report(slot + "の保存値が間違っています" + value);
        else if (status[item] != "got")
            report(slot + "のアイテムは取得済みではありません" + value);
        else if (std::find(positions.begin(), positions.begin() + s, item) != positions.begin() + s)
            report(slot + "のアイテムは他の欄と重複しています" + value);
        else
            continue;
        positions[s] = -1;
    }
    // Any room template the assets hold counts, but the ending: a run never continues there.
    if (checkRoom &&
        (presentScene == "ending" || !world().LoadTemplate("GameScenes/" + presentScene))) {
        report("保存された部屋が間違っています 部屋：" + engine::ValueForLog(presentScene));
        presentScene = "room1";
    }
}

void Global::OnSave() {
    engine::Prefs* prefs = world().services().prefs;
    if (!prefs) return;
    for (size_t i = 0; i < status.size(); ++i)
        prefs->SetString("status" + std::to_string(i), status[i]);
    for (size_t i = 0; i < positions.size(); ++i)
        prefs->SetInt("positions" + std::to_string(i), positions[i]);
    prefs->SetString("presentScene", presentScene);
    // Without an audio manager the stored switches are left as they are.
    if (AudioManager* audio = AudioManager::instance) {
        prefs->SetInt("se", audio->se ? 1 : 0);
        prefs->SetInt("bgm", audio->bgm ? 1 : 0);
    }
    for (const Flag& f : Flags())
        prefs->SetInt(f.name, this->*f.member ? 1 : 0);
    prefs->SetInt(kPlaySecondsKey, Counted(playSeconds));
    prefs->SetInt(kHintsWatchedKey, Counted(hintsWatched));
    prefs->Flush();
}

// Wipes the store first, so that OnLoad finds no keys and falls back to its defaults. The sound
// switches' keys go too, but the live AudioManager keeps its settings and the next OnSave writes
// them again.
void Global::SaveDataDelete() {
    engine::Prefs* prefs = world().services().prefs;
    if (prefs) prefs->DeleteAll();
    if (engine::Log* log = world().services().log) log->Info("保存データ消去");
    OnLoad();
}

engine::ClassInfo Global::Describe() {
    engine::ClassBuilder<Global> b("Global");
    b.Field("jpn", &Global::jpn)
        .Field("num_answer", &Global::num_answer)
        .Field("num_input", &Global::num_input)
        .Field("room9num_answer", &Global::room9num_answer)
        .Field("room9num_input", &Global::room9num_input)
        .Field("presentScene", &Global::presentScene)
        .Field("load", &Global::load)
        .Field("status", &Global::status)
        .Field("positions", &Global::positions)
        .Field("totalItems", &Global::totalItems);
    for (const Flag& f : Flags())
        b.Field(f.name, f.member);
    // The wheel locks' input flags only ever block taps; nothing in the game clears them, so one
    // authored true would lock its wheels for good.
    b.Check([](const engine::AuthoredController& a, std::vector<std::string>& problems) {
        for (const char* flag : {"num_input", "room9num_input"}) {
            auto it = a.values.find(flag);
            // A flag that is absent, or authored as something other than a bool, gives null here
            // and passes; only an explicit true is reported.
            const bool* on = it == a.values.end() ? nullptr : std::get_if<bool>(&it->second);
            if (on && *on)
                problems.push_back(std::string("'") + flag +
                                   "' is authored true, which locks its digit wheels for good; "
                                   "leave it out or author false");
        }
    });
    return b.Op("OnLoad", &Global::OnLoad)
        .Op("OnSave", &Global::OnSave)
        .Op("SaveDataDelete", &Global::SaveDataDelete)
        .Build();
}

} // namespace game
