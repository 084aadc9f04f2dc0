#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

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
    /// Item status per item number: "", "got" or "used".
    std::vector<std::string> status;
    /// Item number shown in each of the ten item slots, -1 when empty.
    std::vector<int> positions;
    /// Number of item numbers (20).
    int totalItems = 20;

    // Progress flags, in save order.
    bool room1box_ok = false;
    bool cakebutton_ok = false;
    bool room4lamp_on = false;
    bool clock_ok = false;
    bool room4cover_ok = false;
    bool room4button_ok = false;
    bool shelf2_open = false;
    bool unbutton_ok = false;
    bool room6_open = false;
    bool room5_numok = false;
    bool veranda_ok = false;
    bool veranda_open = false;
    bool stonewall_ok = false;
    bool push_wallbutton = false;
    bool push_lever = false;
    bool room7_ok = false;
    bool open_locker = false;
    bool open_item10 = false;
    bool open_ceiling = false;
    bool verandaclosedoor_ok = false;
    bool open_picture = false;
    bool open_memo = false;
    bool room9num_ok = false;

    /// A progress flag: its save key (also its field name) and its member.
    struct Flag {
        const char* name;
        bool Global::*member;
    };
    /// The 23 progress flags in save order.
    static const std::array<Flag, 23>& Flags();
    /// The save key of a progress flag; null for a member that is none of them.
    static const char* FlagName(bool Global::*member);

    ~Global() override;
    void Awake() override;
    void Update() override;

    /// Reads status, positions, presentScene and the progress flags from the store.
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
};

} // namespace game
