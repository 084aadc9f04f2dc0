#pragma once
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "game/inventory/ItemCatalogue.h"

/// The progress flags, in save order: each is a member `bool NAME = false` of Global, saved under
/// the key "NAME" and reported by the driver's `state`. A new flag is one line at the end (a save
/// written before it reads it as false).
#define TENROOMS_PROGRESS_FLAGS(X)                                                                 \
    X(room1box_ok)                                                                                 \
    X(cakebutton_ok)                                                                               \
    X(room4lamp_on)                                                                                \
    X(clock_ok)                                                                                    \
    X(room4cover_ok)                                                                               \
    X(room4button_ok)                                                                              \
    X(shelf2_open)                                                                                 \
    X(unbutton_ok)                                                                                 \
    X(room6_open)                                                                                  \
    X(room5_numok)                                                                                 \
    X(veranda_ok)                                                                                  \
    X(veranda_open)                                                                                \
    X(stonewall_ok)                                                                                \
    X(push_wallbutton)                                                                             \
    X(push_lever)                                                                                  \
    X(room7_ok)                                                                                    \
    X(open_locker)                                                                                 \
    X(open_item10)                                                                                 \
    X(open_ceiling)                                                                                \
    X(verandaclosedoor_ok)                                                                         \
    X(open_picture)                                                                                \
    X(open_memo)                                                                                   \
    X(room9num_ok)

namespace game {

/// The one record of a play-through: item status, item slots, present room and progress flags.
/// Loads the save record at creation and writes all of it again after every change (autosave).
class Global : public engine::Controller {
  public:
    /// The single shared Global (the first one created); null until then.
    static Global* instance;
    /// Whether left Shift + C wipes the save. On in debug builds; headless runs switch it on.
    static bool debugResetEnabled;

    /// Japanese or English text; from the device language at creation.
    bool jpn = false;
    /// The four digits of the room 5_2 digit wheels; kept for the whole run of the app.
    std::vector<int> num_answer;
    /// When true the room 5_2 digit wheels ignore taps.
    bool num_input = false;
    /// The six digits of the room 9_pool digit wheels; kept for the whole run of the app.
    std::vector<int> room9num_answer;
    /// When true the room 9_pool digit wheels ignore taps.
    bool room9num_input = false;
    /// The room name of the present room.
    std::string presentScene = "room1";
    /// Set when the game scene is entered to continue or from the hint scene.
    bool load = false;
    /// Item status per item number (as many as the catalogue numbers): "", "got" or "used".
    std::vector<std::string> status;
    /// Item number shown in each of the catalogue's item slots, -1 when empty.
    std::vector<int> positions;
    /// Number of item numbers.
    int totalItems = ItemCatalogue::kItemNumbers;

    // Progress flags, in save order (the list above).
#define TENROOMS_FLAG_MEMBER(name) bool name = false;
    TENROOMS_PROGRESS_FLAGS(TENROOMS_FLAG_MEMBER)
#undef TENROOMS_FLAG_MEMBER

    // The run's summary shown by the ending; saved under keys of their own that an older save
    // lacks (it loads them as 0).
    /// Seconds spent in the game and hint scenes since the new game.
    double playSeconds = 0;
    /// Hint videos watched to the end since the new game.
    int hintsWatched = 0;
    /// The most either count reaches; a stored count is clamped to 0..this when loaded and
    /// when saved.
    static constexpr int kMostCounted = std::numeric_limits<int>::max();

    /// A progress flag: its save key (also its field name) and its member.
    struct Flag {
        const char* name;
        bool Global::*member;
    };
    /// The progress flags in save order.
    static std::span<const Flag> Flags();
    /// The save key of a progress flag; null for a member that is none of them.
    static const char* FlagName(bool Global::*member);

    ~Global() override;
    void Awake() override;
    void Update() override;
    /// Going to the background or quitting stores the play time (in the notification's one
    /// write, with what the inventory bar saves).
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Counts a rewarded hint video and saves.
    void CountHintWatched();

    /// Reads status, positions, presentScene, the progress flags and the run's summary from the
    /// store.
    void OnLoad();
    /// Mends a loaded record into one the game can write: a status other than "", "got" or
    /// "used" becomes "", a slot showing no item of 0..16, an item not "got" or one already
    /// shown by an earlier slot is emptied, and (when `checkRoom`) a present room that is no
    /// room template, or is the ending, becomes "room1". Each repair writes one error line.
    void RepairRecord(bool checkRoom);
    /// Writes the whole save record (everything but "jpn") and flushes the store.
    void OnSave();
    /// Deletes every key of the store and reloads the defaults of a new game.
    void SaveDataDelete();

    static engine::ClassInfo Describe();

  private:
    void SavePlayTime();
};

} // namespace game
