#pragma once
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"
#include "game/inventory/ItemCatalogue.h"

namespace game {

/// The inventory bar of the game scene (on the object "Item"): the catalogue's item slots, the
/// selection, the item view, and the only place that takes and spends items.
class Item : public engine::Controller {
  public:
    /// Selection frame of a slot that is not selected.
    engine::Sprite notSelectedImage;
    /// Selection frame of the selected slot.
    engine::Sprite selectedImage;
    /// The selected item number, -1 when nothing is selected.
    int selected = -1;
    /// How many times a handler has asked which item is selected (IsSelected). A tool that
    /// searches the game counts it to tell the taps whose outcome the selection can change.
    int selectionChecks = 0;

    /// True when item `n` is the selected item; counted in `selectionChecks`.
    bool IsSelected(int n) {
        ++selectionChecks;
        return selected == n;
    }
    /// Countdown of silent takes: every take plays the success sound while it is 1.
    int getCounter = 1;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// A tap on an item slot: select its item, open its view on a second tap.
    void OnClickIcon(engine::ObjectRef slot);
    /// Takes an item: status "got", first empty slot, success sound, its view, save.
    void OnGet(int itemNumber);
    /// Spends an item: status "used", its slot freed, save.
    void OnUse(int itemNumber);
    /// Opens the item view of an item under "About".
    void OnView(int itemNumber);
    /// Clears the selection.
    void OnDeselect();
    /// Shows the icon "icons/" + imageName in the slot holding the item (not saved).
    void OnChangeIconImage(int itemNumber, std::string imageName);
    /// Rebuilds the slots from the saved positions and places the present room.
    void CreateItemlist();
    /// Writes the item part of the save record and flushes it.
    void OnSave();
    /// Reads the item part of the save record back and rebuilds the slots.
    void OnLoad();

    static engine::ClassInfo Describe();

  private:
    void SetIcon(int slot, const std::string& sprite);
    void SetFrame(int slot, const engine::Sprite& sprite);

    int totalItems = ItemCatalogue::kItemNumbers;
    int totalIcons = ItemCatalogue::kSlots;
    std::vector<engine::ObjectRef> list;   // slot objects by slot index
    std::vector<engine::ObjectRef> images; // each slot's child "Image"
    engine::ObjectRef about;               // the item view opened last
    bool getFlag = false;
};

} // namespace game
