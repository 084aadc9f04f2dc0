/*
 * Runs the inventory bar: it draws the shared Global record as slot icons, follows which item is
 * selected and opens item views. Global's status and positions are the record itself, while this
 * class keeps the selection, the slot objects and the view opened last. Awake finds the slots,
 * then Start draws them and has Move place the present room. Taking or using an item changes
 * record and icons together, then saves through Global, which also stores the progress flags that
 * OnSave here leaves out.
 */
#include "game/inventory/Item.h"

#include <cctype>

#include "engine/data/Named.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/navigation/Move.h"

namespace game {

namespace {

// Can be null, so callers test the result before writing a line.
engine::Log* LogOf(engine::World& w) {
    return w.services().log;
}

// The slot index in a slot's name: the one or two digits after "icon"; -1 when there are none.
int SlotIndexOf(const std::string& name) {
    // A name of five characters is read for one digit, a longer one for two: "icon7" gives 7,
    // "icon12" gives 1 * 10 + 2 = 12. The first four characters are not compared with "icon", and
    // anything after the sixth is ignored.
    if (name.size() < 5) return -1;
    std::string digits = name.substr(4, name.size() == 5 ? 1 : 2);
    int n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

void Item::Awake() {
    totalItems = Global::instance ? Global::instance->totalItems : ItemCatalogue::kItemNumbers;
    selected = -1;
    totalIcons = ItemCatalogue::kSlots;
    // Both lists get their full length up front, so a slot that is not found still has an entry
    // and the indexes keep matching Global's positions.
    list.assign(totalIcons, {});
    images.assign(totalIcons, {});
    std::vector<engine::ObjectRef> found = world().FindWithTag("icon");
    if (found.size() != static_cast<size_t>(totalIcons) && LogOf(world()))
        LogOf(world())->Error("icon タグのアイテム欄が " + std::to_string(found.size()) +
                              " 個あります（" + std::to_string(totalIcons) + " 個必要です）");
    size_t first = std::min(found.size(), static_cast<size_t>(totalIcons));
    for (int a = 0; a < totalIcons; ++a) {
        // Matching by name makes the slot numbers independent of the order in which the tagged
        // objects were found.
        const std::string name = "icon" + std::to_string(a);
        for (size_t i = 0; i < first; ++i)
            if (found[i].Name() == name) list[a] = found[i];
    }
    for (int s = 0; s < totalIcons; ++s)
        images[s] = list[s].FindChild("Image");
}

void Item::Start() {
    CreateItemlist();
    if (Global::instance && Global::instance->load) Global::instance->load = false;
}

// Global answers the same notification by storing the play time alone; the items and the present
// room are written here.
void Item::OnApplicationPause(bool paused) {
    if (paused) OnSave();
}

void Item::OnApplicationQuit() {
    OnSave();
}

// Draws on the slot's child, whereas SetFrame draws on the slot object itself, so changing an icon
// leaves the selection frame as it was.
void Item::SetIcon(int slot, const std::string& sprite) {
    if (engine::Image* image = images[slot].GetImage()) image->SetSprite(sprite);
}

void Item::SetFrame(int slot, const engine::Sprite& sprite) {
    if (engine::Image* image = list[slot].GetImage()) image->SetSprite(sprite.path);
}

void Item::CreateItemlist() {
    Global* global = Global::instance;
    if (!global) return;
    for (int s = 0; s < totalIcons; ++s) {
        int item = global->positions[s];
        if (item == -1) {
            list[s].Hide();
        } else if (item < 0 || item >= totalItems) {
            // A damaged save: the slot is treated as empty; the store keeps the value until the
            // next save writes the slot again.
            if (engine::Log* log = LogOf(world()))
                log->Error("アイテム欄" + std::to_string(s) + "の保存値が間違っています 値：" +
                           std::to_string(item));
            global->positions[s] = -1;
            list[s].Hide();
        } else {
            SetIcon(s, ItemCatalogue::IconPath(*global, item));
            list[s].Show();
        }
    }
    // Redrawing the bar also places the room, so presentScene must already be loaded when this is
    // called.
    Move* move = engine::GetController<Move>(world().Find("Move"));
    if (!move) {
        if (engine::Log* log = LogOf(world())) log->Error("Move が見つかりません");
        return;
    }
    move->OnMove(global->presentScene);
}

void Item::OnClickIcon(engine::ObjectRef slot) {
    Global* global = Global::instance;
    if (!global) return;
    int index = SlotIndexOf(slot.Name());
    if (index < 0 || index >= totalIcons) {
        if (engine::Log* log = LogOf(world()))
            log->Error(slot.Name() + " : アイテム欄の名前が間違っています");
        return;
    }
    // With item 3 selected from slot 0, tapping slot 0 again opens the view of item 3 and clears
    // the selection; tapping slot 1 holding item 5 resets the frame of slot 0 and then selects 5.
    if (selected != -1) {
        if (selected == global->positions[index]) {
            // A second tap on the selected item opens its view.
            OnView(selected);
            OnDeselect();
            return;
        }
        OnDeselect();
    }
    if (engine::Image* frame = slot.GetImage()) frame->SetSprite(selectedImage.path);
    selected = global->positions[index];
}

// Finds the frame to reset by looking up the selected item in positions, and clears the selection
// only when it finds it. A caller that empties a slot must therefore deselect first.
void Item::OnDeselect() {
    Global* global = Global::instance;
    if (selected == -1 || !global) return;
    for (int s = 0; s < totalIcons; ++s) {
        if (global->positions[s] == selected) {
            SetFrame(s, notSelectedImage);
            selected = -1;
            return;
        }
    }
}

// The flag is set by OnGet and lasts for one call. After a take the earlier view stays open
// underneath and the reference moves on to the new one; otherwise the earlier view is destroyed
// before the next opens.
void Item::OnView(int itemNumber) {
    // A take opens its view over the one already open.
    if (getFlag)
        getFlag = false;
    else
        about.Destroy();
    const std::string path = ItemCatalogue::ViewPath(itemNumber);
    auto prefab = world().LoadTemplate(path);
    if (!prefab) {
        if (engine::Log* log = LogOf(world()))
            log->Error(path + " : アイテムビューのプレハブが見つかりません");
        return;
    }
    about = world().Instantiate(*prefab, world().Find("About"));
    about.SetLocalScale({1, 1});
    about.SetLocalPosition({0, 0});
}

void Item::OnGet(int itemNumber) {
    Global* global = Global::instance;
    if (!global) return;
    if (itemNumber < 0 || itemNumber >= totalItems) {
        if (engine::Log* log = LogOf(world()))
            log->Error(std::to_string(totalItems) + "アイテム番号が間違っています アイテム番号：" +
                       std::to_string(itemNumber));
        return;
    }
    // An item already carried ends here, before any sound, view or save. A status of "used"
    // passes, so a spent item can be taken again.
    if (global->status[itemNumber] == "got") {
        if (engine::Log* log = LogOf(world()))
            log->Info("アイテム" + std::to_string(itemNumber) + "は、既に取得済みです。");
        return;
    }
    global->status[itemNumber] = "got";
    // Slots fill from the lowest index: with positions 4, -1, 7, -1 the new item goes into slot 1.
    for (int s = 0; s < totalIcons; ++s) {
        if (global->positions[s] == -1) {
            global->positions[s] = itemNumber;
            SetIcon(s, ItemCatalogue::IconPath(*global, itemNumber));
            list[s].Show();
            break;
        }
    }
    // The counter stays at 1 once it gets there. Starting from 3, two takes are silent (3 to 2, 2
    // to 1) and the third plays the sound.
    if (getCounter == 1) {
        if (AudioManager::instance) AudioManager::instance->PlaySE(0);
    } else {
        --getCounter;
    }
    OnDeselect();
    // Must be set just before OnView, which reads it to keep the view already open.
    getFlag = true;
    OnView(itemNumber);
    global->OnSave();
}

void Item::OnUse(int itemNumber) {
    Global* global = Global::instance;
    if (!global) return;
    if (itemNumber < 0 || itemNumber >= totalItems) {
        if (engine::Log* log = LogOf(world()))
            log->Error("アイテム番号が間違っています アイテム番号：" + std::to_string(itemNumber));
        return;
    }
    global->status[itemNumber] = "used";
    // Clears whatever is selected, even another item, and has to run while the used item is still
    // in its slot, because the lookup goes through positions.
    OnDeselect();
    for (int s = 0; s < totalIcons; ++s) {
        if (global->positions[s] == itemNumber) {
            global->positions[s] = -1;
            list[s].Hide();
            break;
        }
    }
    global->OnSave();
}

// Only the picture changes, so the next CreateItemlist draws the one ItemCatalogue::IconPath
// gives. An item in no slot is ignored.
void Item::OnChangeIconImage(int itemNumber, std::string imageName) {
    Global* global = Global::instance;
    if (!global) return;
    for (int s = 0; s < totalIcons; ++s) {
        if (global->positions[s] == itemNumber) {
            SetIcon(s, "icons/" + imageName);
            return;
        }
    }
}

void Item::OnSave() {
    Global* global = Global::instance;
    engine::Prefs* prefs = world().services().prefs;
    if (!global || !prefs) return;
    for (size_t i = 0; i < global->status.size(); ++i)
        prefs->SetString("status" + std::to_string(i), global->status[i]);
    for (size_t i = 0; i < global->positions.size(); ++i)
        prefs->SetInt("positions" + std::to_string(i), global->positions[i]);
    if (AudioManager* audio = AudioManager::instance) {
        prefs->SetInt("se", audio->se ? 1 : 0);
        prefs->SetInt("bgm", audio->bgm ? 1 : 0);
    }
    prefs->SetString("presentScene", global->presentScene);
    prefs->SetInt("jpn", global->jpn ? 1 : 0);
    prefs->Flush();
}

// The progress flags are not read here and keep their values in memory.
void Item::OnLoad() {
    Global* global = Global::instance;
    engine::Prefs* prefs = world().services().prefs;
    if (!global || !prefs) return;
    engine::Log* log = LogOf(world());
    for (size_t i = 0; i < global->status.size(); ++i)
        global->status[i] = prefs->GetString("status" + std::to_string(i), "");
    for (size_t i = 0; i < global->positions.size(); ++i) {
        const std::string key = "positions" + std::to_string(i);
        if (log) log->Info(std::to_string(prefs->GetInt(key, 0)));
        global->positions[i] = prefs->GetInt(key, -1);
    }
    if (AudioManager* audio = AudioManager::instance) {
        audio->se = prefs->GetInt("se", 0) != 0;
        audio->bgm = prefs->GetInt("bgm", 0) != 0;
    }
    global->presentScene = prefs->GetString("presentScene", "");
    global->jpn = prefs->GetInt("jpn", 0) != 0;
    // Runs after status, positions and presentScene are all read, since it checks slots against
    // statuses, and before CreateItemlist draws the result.
    global->RepairRecord(prefs->HasKey("presentScene"));
    global->load = false;
    CreateItemlist();
}

engine::ClassInfo Item::Describe() {
    using C = Item;
    // Awake resets the selection to -1, so a value set before it does not last, while the
    // getCounter value is left alone.
    return engine::ClassBuilder<C>("Item")
        .Field(NAMED(notSelectedImage))
        .Field(NAMED(selectedImage))
        .Field(NAMED(selected))
        .Field(NAMED(getCounter))
        .Op(NAMED(OnClickIcon))
        .Op(NAMED(OnGet))
        .Op(NAMED(OnUse))
        .Op(NAMED(OnView))
        .Op(NAMED(OnDeselect))
        .Op(NAMED(CreateItemlist))
        .Op(NAMED(OnSave))
        .Op(NAMED(OnLoad))
        .Build();
}

} // namespace game
