// The inventory bar, the item view and the room loader, played in the real game scene.
#include "tests/game/GameFixture.h"

#include "game/navigation/Move.h"

namespace {

using testgame::GameTest;

struct InventoryTest : GameTest {
    // Test rooms hold nothing, so what happens is the bar's and the loader's own doing.
    void SetUp() override {
        // The saved room has to be on the disk before Start, because the scene places the room it
        // finds there.
        disk->values["presentScene"] = std::string("plain");
        Start("GameScene");
    }

    // Finds a slot by tag and name on each call, so no reference goes stale when the bar is
    // rebuilt. Destroyed objects are passed over, and with no match the result is an empty
    // reference.
    engine::ObjectRef Slot(int s) {
        engine::ObjectRef found;
        world().Walk([&](engine::SceneObject& o) {
            if (o.tag == "icon" && o.name == "icon" + std::to_string(s) && !o.destroyed)
                found = o.self;
        });
        return found;
    }
    bool SlotShown(int s) { return Slot(s).IsShown(); }
    std::string Icon(int s) { return Slot(s).FindChild("Image").GetImage()->sprite; }
    std::string Frame(int s) { return Slot(s).GetImage()->sprite; }
    // A tap is only queued here; the frame that follows delivers it. The slot must exist, as its
    // object is read for the position.
    void TapSlot(int s) {
        world().QueueTap(world().PlacementOf(*Slot(s).Get()).centre);
        Frames(1);
    }
    game::Move& move() { return *engine::GetController<game::Move>(world().Find("Move")); }
    // A newly placed room is the last child of the stage, so this gives the newest one even if an
    // older one is still listed. The stage must have a child.
    engine::ObjectRef Room() { return world().Find("stage").Get()->children.back(); }
    // Counts live views only, since the child list may still hold destroyed ones.
    int Views() {
        int n = 0;
        for (const auto& c : world().Find("About").Get()->children)
            n += c.Alive();
        return n;
    }
};

TEST_F(InventoryTest, TheBarStartsEmptyAndPlacesThePresentRoom) {
    for (int s = 0; s < 10; ++s)
        EXPECT_FALSE(SlotShown(s)) << s;
    EXPECT_EQ(CountLive("plain"), 1);
    EXPECT_EQ(Room().Name(), "plain");
    // -1 stands for no selection, just as it stands for an empty slot in `positions`.
    EXPECT_EQ(item().selected, -1);
}

TEST_F(InventoryTest, ATakeFillsTheFirstEmptySlotSoundsOpensItsViewAndSaves) {
    // Drops what starting the scene recorded, so the sounds and saves checked below are the take's
    // alone.
    ClearRecords();
    item().OnGet(4);
    EXPECT_EQ(global().status[4], "got");
    // `positions` is indexed by slot and holds item numbers, while `status` is indexed by item.
    EXPECT_EQ(global().positions[0], 4);
    EXPECT_TRUE(SlotShown(0));
    EXPECT_EQ(Icon(0), "icons/icon4");
    EXPECT_EQ(Effects(), std::vector<std::string>{"sound/se0"});
    EXPECT_EQ(CountLive("Item4"), 1);
    EXPECT_EQ(prefs->written, testgame::GlobalSaveKeys());
    // The whole take is one save: all the keys are written, then flushed once.
    EXPECT_EQ(prefs->flushes, 1);
}

TEST_F(InventoryTest, WithAFullBarATakeStillCountsButGetsNoSlot) {
    // Ten takes fill the ten slots in order, so slot i holds item i and the next take finds none
    // empty.
    for (int i = 0; i < 10; ++i)
        item().OnGet(i);
    ClearRecords();
    item().OnGet(10);
    // Status and slots are kept apart: item 10 counts as taken although no entry of `positions`
    // names it.
    EXPECT_EQ(global().status[10], "got");
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(global().positions[s], s);
    EXPECT_EQ(Effects(), std::vector<std::string>{"sound/se0"});
    EXPECT_EQ(CountLive("Item10"), 1);
    EXPECT_EQ(prefs->flushes, 1);
}

TEST_F(InventoryTest, SpendingFreesOnlyItsSlotAndTheNextTakeFillsIt) {
    item().OnGet(0);
    item().OnGet(4);
    item().OnGet(6);
    item().OnUse(4);
    EXPECT_EQ(global().status[4], "used");
    // The slots do not close up. Items 0, 4 and 6 held slots 0, 1 and 2; spending 4 leaves a gap
    // in slot 1 and item 6 stays in slot 2.
    EXPECT_EQ(global().positions, (std::vector<int>{0, -1, 6, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_TRUE(SlotShown(0));
    EXPECT_TRUE(SlotShown(2));
    item().OnGet(4);
    EXPECT_EQ(global().status[4], "got") << "a spent item can be taken again";
    // Slot 1 is the first gap, so it is filled before the unused slots 3 to 9.
    EXPECT_EQ(global().positions[1], 4);
    EXPECT_TRUE(SlotShown(1));
}

TEST_F(InventoryTest, SpendingAnItemInNoSlotChangesItsStatusAndClearsTheSelection) {
    item().OnGet(1);
    TapSlot(0);
    ASSERT_EQ(item().selected, 1);
    ClearRecords();
    // Item 2 was never taken, so there is no slot to free. The spend still counts, saves once, and
    // drops the selection even though that was on item 1.
    item().OnUse(2);
    EXPECT_EQ(global().status[2], "used");
    EXPECT_EQ(global().positions[0], 1);
    EXPECT_EQ(item().selected, -1);
    EXPECT_EQ(Frame(0), "ui/slot_frame");
    EXPECT_EQ(prefs->flushes, 1);
}

// Covers numbers above and below the range for both calls. The two log different texts: the take's
// has "20" in front, the spend's does not.
TEST_F(InventoryTest, BadItemNumbersAreLoggedAndChangeNothing) {
    struct Case {
        bool take;
        int number;
        std::string error;
    } cases[] = {
        {true, 20, "20アイテム番号が間違っています アイテム番号：20"},
        {true, 25, "20アイテム番号が間違っています アイテム番号：25"},
        {true, -1, "20アイテム番号が間違っています アイテム番号：-1"},
        {false, 20, "アイテム番号が間違っています アイテム番号：20"},
        {false, -3, "アイテム番号が間違っています アイテム番号：-3"},
    };
    // Selecting an item first makes a wrongly cleared selection visible, because an accepted take
    // or spend would clear it.
    item().OnGet(5);
    TapSlot(0);
    for (const Case& c : cases) {
        // Cleared on each round so that a case sees only its own error, save and sound.
        ClearRecords();
        if (c.take)
            item().OnGet(c.number);
        else
            item().OnUse(c.number);
        EXPECT_EQ(log.TakeErrors(), std::vector<std::string>{c.error});
        EXPECT_EQ(prefs->flushes, 0) << c.number;
        EXPECT_TRUE(Effects().empty());
        EXPECT_EQ(item().selected, 5) << "the selection stays";
        EXPECT_EQ(global().positions[0], 5);
        EXPECT_EQ(global().status[5], "got");
        EXPECT_EQ(global().status[0], "");
    }
}

TEST_F(InventoryTest, TakingAnItemTwiceIsOnlyLogged) {
    item().OnGet(3);
    // The first take opened this view. With it gone, a count of 0 at the end shows that the second
    // take opened none.
    world().Find("Item3").Destroy();
    Frames(1);
    ClearRecords();
    item().OnGet(3);
    EXPECT_EQ(log.TakeInfo(), std::vector<std::string>{"アイテム3は、既に取得済みです。"});
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(CountLive("Item3"), 0);
    EXPECT_EQ(prefs->flushes, 0);
    // Slot 1 was the next empty one, so it would hold a 3 if the item had been placed twice.
    EXPECT_EQ(global().positions[1], -1);
}

TEST_F(InventoryTest, ATapSelectsASecondTapOpensTheView) {
    item().OnGet(2);
    item().OnGet(7);
    // Both takes left their views open. Removing them makes the single view counted at the end the
    // one opened by the second tap.
    world().Find("Item2").Destroy();
    world().Find("Item7").Destroy();
    Frames(1);
    TapSlot(1);
    EXPECT_EQ(item().selected, 7);
    EXPECT_EQ(Frame(1), "ui/slot_frame_selected");
    // Tapping the slot that is already selected opens its item's view and drops the selection, so
    // `selected` goes from 7 back to -1.
    TapSlot(1);
    EXPECT_EQ(item().selected, -1);
    EXPECT_EQ(Frame(1), "ui/slot_frame");
    EXPECT_EQ(CountLive("Item7"), 1);
    EXPECT_EQ(Views(), 1);
}

TEST_F(InventoryTest, ATapOnAnotherSlotMovesTheSelection) {
    for (int i : {0, 1, 2, 3})
        item().OnGet(i);
    // The views of the four takes are still open here, and the taps reach the slots all the same.
    TapSlot(0);
    TapSlot(3);
    EXPECT_EQ(item().selected, 3);
    EXPECT_EQ(Frame(0), "ui/slot_frame");
    EXPECT_EQ(Frame(3), "ui/slot_frame_selected");
    // Item 9 goes into slot 4, yet the selection on slot 3 is dropped and its frame restored.
    item().OnGet(9);
    EXPECT_EQ(item().selected, -1) << "a take clears the selection";
    EXPECT_EQ(Frame(3), "ui/slot_frame");
}

TEST_F(InventoryTest, ATakeOpensItsViewOverTheOpenOneAndAnotherViewReplacesBoth) {
    item().OnGet(1);
    item().OnGet(2);
    Frames(1);
    EXPECT_EQ(CountLive("Item1"), 1);
    EXPECT_EQ(CountLive("Item2"), 1);
    // Two views are open, Item1 below and Item2 on top. Viewing item 1 replaces only the top one,
    // so Item2 falls to 0 and Item1 rises from 1 to 2.
    item().OnView(1);
    Frames(1);
    EXPECT_EQ(CountLive("Item2"), 0) << "the view opened last is replaced";
    EXPECT_EQ(CountLive("Item1"), 2) << "the first take's view stays until closed";
}

TEST_F(InventoryTest, TheViewSitsOverTheStageAndClosesWithItsControl) {
    item().OnGet(6);
    Frames(1);
    engine::ObjectRef view = world().Find("Item6");
    ASSERT_TRUE(view.Alive());
    // The view hangs under "About" and not under "stage", so replacing the room does not take it
    // away.
    EXPECT_EQ(view.Parent().Name(), "About");
    move().OnMove("plain2");
    Frames(1);
    EXPECT_TRUE(world().Find("Item6").Alive()) << "a room change leaves the view open";
    // Looked up inside the view itself, so the tap lands on this view's own control.
    engine::ObjectRef close = view.FindChild("Close");
    world().QueueTap(world().PlacementOf(*close.Get()).centre);
    Frames(1);
    EXPECT_EQ(CountLive("Item6"), 0);
    TapSlot(0);
    EXPECT_EQ(item().selected, 6) << "the bar stays tappable";
}

TEST_F(InventoryTest, AnAuthoredCounterSilencesTheFirstTakes) {
    // With a start value of 3, the takes of items 0 and 1 are silent and those of items 2 and 3
    // sound once each.
    item().getCounter = 3;
    audio->TakeEvents();
    item().OnGet(0);
    item().OnGet(1);
    EXPECT_TRUE(Effects().empty());
    item().OnGet(2);
    item().OnGet(3);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"sound/se0", "sound/se0"}));
}

TEST_F(InventoryTest, EnteringTheGameSceneClearsLoad) {
    global().load = true;
    world().LoadScene("GameScene");
    Frames(2);
    EXPECT_FALSE(global().load);
}

TEST_F(InventoryTest, TheBarsOwnSaveWritesItsKeysInOrder) {
    // Set to true so that the stored 1 differs from the 0 that GetInt returns for an absent key.
    global().jpn = true;
    ClearRecords();
    item().OnSave();
    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i)
        keys.push_back("status" + std::to_string(i));
    for (int i = 0; i < 10; ++i)
        keys.push_back("positions" + std::to_string(i));
    // These four close the list after 20 statuses and 10 positions, 34 keys in all. The comparison
    // is by order as well as by content.
    keys.insert(keys.end(), {"se", "bgm", "presentScene", "jpn"});
    EXPECT_EQ(prefs->written, keys);
    EXPECT_EQ(prefs->GetInt("jpn", 0), 1);
    EXPECT_GE(prefs->flushes, 1);
}

TEST_F(InventoryTest, PauseAndQuitSaveTheBarResumeDoesNot) {
    struct Case {
        const char* what;
        bool saves;
    } cases[] = {{"pause", true}, {"resume", false}, {"quit", true}};
    for (const Case& c : cases) {
        ClearRecords();
        std::string what = c.what;
        if (what == "pause")
            app->Pause(true);
        else if (what == "resume")
            app->Pause(false);
        else
            app->Quit();
        EXPECT_EQ(!prefs->written.empty(), c.saves) << what;
        // A resume writes nothing, and reading the last element of an empty list is undefined. The
        // bar's own save ends with "jpn", which is why the last key is the one looked at.
        if (c.saves) {
            EXPECT_EQ(prefs->written.back(), "jpn") << what;
        }
    }
}

TEST_F(InventoryTest, TheBarsOwnLoadUsesItsOwnDefaults) {
    item().OnGet(3);
    // Switched on first, so that finding it off afterwards proves the load applied its own default
    // and did not just leave the value.
    game::AudioManager::instance->se = true;
    prefs->DeleteAll();
    ClearRecords();
    item().OnLoad();
    EXPECT_EQ(log.TakeInfo(), std::vector<std::string>(10, "0"));
    EXPECT_EQ(global().positions, std::vector<int>(10, -1));
    EXPECT_EQ(global().status[3], "");
    EXPECT_FALSE(game::AudioManager::instance->se) << "an absent switch reads as off here";
    EXPECT_FALSE(game::AudioManager::instance->bgm);
    EXPECT_EQ(global().presentScene, "");
    EXPECT_FALSE(SlotShown(0));
    // The load also tries to place the present room. With its key deleted no room is found, and
    // that attempt is logged as an error.
    EXPECT_EQ(log.TakeErrors(),
              std::vector<std::string>{" : ゲームシーンのプレハブが見つかりません"});
}

TEST_F(InventoryTest, AChangedIconLastsUntilTheBarIsRebuilt) {
    item().OnGet(5);
    item().OnChangeIconImage(5, "icon9");
    EXPECT_EQ(Icon(0), "icons/icon9");
    // Item 8 is in no slot, so the call changes no picture.
    item().OnChangeIconImage(8, "icon1");
    EXPECT_EQ(Icon(0), "icons/icon9");
    // Rebuilding picks each icon from the item number in the slot, so the changed picture of item
    // 5 is lost.
    item().CreateItemlist();
    EXPECT_EQ(Icon(0), "icons/icon5");
}

// A saved slot value that names no item hides the slot instead of asking for a missing icon.
struct DamagedSaveTest : InventoryTest {
    // Leaves the scene unstarted, so a test can put damaged values on the disk first. Each test of
    // this fixture has to call Start itself.
    void SetUp() override {}
};

TEST_F(DamagedSaveTest, ASlotWithABadValueIsHiddenAndReported) {
    // Neither 25 nor -7 names an item, and -7 is not the usual empty mark of -1 either. Slot 2
    // gets a sound value to show that one bad slot does not spoil its neighbours.
    disk->values["positions0"] = 25;
    disk->values["positions4"] = -7;
    disk->values["positions2"] = 8;
    disk->values["status8"] = std::string("got");
    disk->values["presentScene"] = std::string("nowhere");
    Start("GameScene");
    EXPECT_FALSE(SlotShown(0));
    EXPECT_FALSE(SlotShown(4));
    EXPECT_TRUE(SlotShown(2));
    auto errors = log.TakeErrors();
    // Fatal, because the three entries are read by index below. The slots are reported in order,
    // before the room.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "アイテム欄0の保存値が間違っています 値：25");
    EXPECT_EQ(errors[1], "アイテム欄4の保存値が間違っています 値：-7");
    EXPECT_EQ(errors[2], "保存された部屋が間違っています 部屋：nowhere");
    EXPECT_EQ(prefs->GetInt("positions0", 0), -1) << "placing room1 instead saved the mended slots";
    // The damaged slot 0 is the first empty one again, so the take lands there and its save
    // overwrites the mended -1.
    item().OnGet(1);
    EXPECT_EQ(global().positions[0], 1) << "the slot counts as empty";
    EXPECT_EQ(prefs->GetInt("positions0", 0), 1);
    EXPECT_EQ(prefs->GetInt("positions4", 0), -1);
}

TEST_F(InventoryTest, AMissingRoomIsLoggedAndChangesNothing) {
    // Kept from before the move, to prove that a failed move leaves this very object alive and not
    // an equal copy.
    engine::ObjectRef before = Room();
    ClearRecords();
    move().OnMove("nowhere");
    Frames(1);
    EXPECT_EQ(log.TakeErrors(),
              std::vector<std::string>{"nowhere : ゲームシーンのプレハブが見つかりません"});
    EXPECT_TRUE(before.Alive());
    EXPECT_EQ(global().presentScene, "plain");
    EXPECT_EQ(prefs->flushes, 0);
}

TEST_F(InventoryTest, MovingRebuildsTheRoomRecordsItAndSaves) {
    engine::ObjectRef before = Room();
    ClearRecords();
    move().OnMove("plain");
    // Checked before a frame runs: the old room is already dead when OnMove returns, even when the
    // target is the same room. The count of live rooms is taken a frame later.
    EXPECT_FALSE(before.Alive()) << "the present room is replaced by a fresh one";
    Frames(1);
    EXPECT_EQ(CountLive("plain"), 1);
    EXPECT_EQ(prefs->flushes, 1);
    move().OnMove("plain2");
    Frames(1);
    EXPECT_EQ(global().presentScene, "plain2");
    EXPECT_EQ(prefs->GetString("presentScene", ""), "plain2");
    EXPECT_EQ(CountLive("plain"), 0);
    EXPECT_EQ(Room().Name(), "plain2");
}

TEST_F(InventoryTest, TheEndingIsPlacedAndSavedButNeverBecomesThePresentRoom) {
    // Gives the present room a known value first, so an ending that overwrote it would show.
    move().OnMove("plain2");
    ClearRecords();
    move().OnMove("ending");
    Frames(1);
    EXPECT_EQ(Room().Name(), "ending");
    EXPECT_EQ(global().presentScene, "plain2");
    EXPECT_EQ(prefs->flushes, 1);
    // The ending does cause a save, but the room written is still the one visited before it.
    EXPECT_EQ(prefs->GetString("presentScene", ""), "plain2");
}

TEST_F(InventoryTest, ARoomIsPlacedAtTheStageCentreWhateverItsTemplateSays) {
    move().OnMove("offset");
    Frames(1);
    engine::SceneObject* room = Room().Get();
    ASSERT_EQ(room->name, "offset");
    EXPECT_EQ(room->parent.Name(), "stage");
    // The position and scale are relative to the stage, so zero and one mean centred and unscaled
    // whatever the template "offset" holds.
    EXPECT_EQ(room->local.position.x, 0);
    EXPECT_EQ(room->local.position.y, 0);
    EXPECT_EQ(room->local.scale.x, 1);
    EXPECT_EQ(room->local.scale.y, 1);
}

} // namespace
