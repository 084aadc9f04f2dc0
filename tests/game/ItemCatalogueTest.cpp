// The item catalogue: every real item is packaged, the status tests, and the rules by which
// items turn into others, played on the real inventory bar.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemCatalogue.h"
#include "tests/game/PlaySession.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using game::ItemCatalogue;
using testing_support::PlaySession;

TEST(ItemCatalogue, EveryRealItemHasAnIconAndAView) {
    const fs::path root = tests::AssetDir();
    // The loop below indexes Entries() up to kRealItems - 1, so a shorter table has to end the
    // test here.
    ASSERT_EQ(ItemCatalogue::Entries().size(), static_cast<size_t>(ItemCatalogue::kRealItems));
    for (int n = 0; n < ItemCatalogue::kRealItems; ++n) {
        // An entry's number equals its index, so an item number can be used to look up its entry
        // directly.
        EXPECT_EQ(ItemCatalogue::Entries()[n].number, n);
        // The catalogue's paths carry no extension; it is added here, .png for the icon and .json
        // for the view.
        EXPECT_TRUE(fs::exists(root / (ItemCatalogue::IconPath(n) + ".png"))) << n;
        EXPECT_TRUE(fs::exists(root / (ItemCatalogue::ViewPath(n) + ".json"))) << n;
    }
    EXPECT_FALSE(ItemCatalogue::IsRealItem(ItemCatalogue::kRealItems));
    EXPECT_FALSE(ItemCatalogue::IsRealItem(-1));
}

// Any non-empty status counts as taken, while carried needs exactly "got" and used exactly "used".
// So "used " with its trailing space is taken but neither of the other two.
TEST(ItemCatalogue, StatusTestsCompareTheWholeString) {
    game::Global g;
    // Twenty entries put item 25 outside the array, and items 12, 14 and 16 used below inside it.
    g.status.assign(20, "");
    g.status[1] = "got";
    g.status[2] = "used";
    g.status[3] = "used "; // not a status the game writes: neither carried nor spent
    struct Case {
        int item;
        bool notTaken, taken, carried, used;
    } cases[] = {{0, true, false, false, false},  {1, false, true, true, false},
                 {2, false, true, false, true},   {3, false, true, false, false},
                 {25, true, false, false, false}, // outside the array: never taken
                 {-1, true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(ItemCatalogue::NotTaken(g, c.item), c.notTaken);
        EXPECT_EQ(ItemCatalogue::Taken(g, c.item), c.taken);
        EXPECT_EQ(ItemCatalogue::Carried(g, c.item), c.carried);
        EXPECT_EQ(ItemCatalogue::Used(g, c.item), c.used);
    }
    g.status[12] = g.status[14] = "used";
    g.status[16] = "got";
    // Items 12 and 14 are used but 16 is only carried, and carrying a sun item isn't enough.
    EXPECT_FALSE(ItemCatalogue::AllSunItemsUsed(g));
    g.status[16] = "used";
    EXPECT_TRUE(ItemCatalogue::AllSunItemsUsed(g));
    EXPECT_TRUE(ItemCatalogue::IsSunItem(14));
    EXPECT_FALSE(ItemCatalogue::IsSunItem(13));
}

// Plays from the title into the game scene before each test, so the rules run against the live
// inventory bar and the current Global.
class ItemRules : public ::testing::Test {
  protected:
    void SetUp() override {
        s_.Do("wait 4.5\ncall TitleManager.OnLoadBtn\nframes 1\nexpect scene \"GameScene\"");
        bar_ = engine::GetController<game::Item>(s_.world().Find("Item"));
        // A fatal failure in SetUp skips the test body, so no test uses a null bar_.
        ASSERT_NE(bar_, nullptr);
    }
    game::Global& G() { return *game::Global::instance; }

    PlaySession s_;
    game::Item* bar_ = nullptr;
};

TEST_F(ItemRules, TheSecondHalfTakenMakesTheJoinedItemInEitherOrder) {
    for (int first : {ItemCatalogue::kHalfA, ItemCatalogue::kHalfB}) {
        SCOPED_TRACE(first);
        int second = first == ItemCatalogue::kHalfA ? ItemCatalogue::kHalfB : ItemCatalogue::kHalfA;
        // Without this reset the second order would start with both halves used and item 3 already
        // in the bar.
        G().SaveDataDelete();
        ItemCatalogue::TakeHalf(*bar_, G(), first);
        EXPECT_EQ(G().status[first], "got");
        EXPECT_EQ(G().positions[0], first);
        ItemCatalogue::TakeHalf(*bar_, G(), second);
        EXPECT_EQ(G().status[1], "used");
        EXPECT_EQ(G().status[2], "used");
        EXPECT_EQ(G().status[3], "got");
        // The first half's slot is freed; the second half never had one.
        EXPECT_EQ(G().positions[0], -1);
        // The joined item stands in slot 1 although slot 0 is now free; the first half's old place
        // isn't reused for it.
        EXPECT_EQ(G().positions[1], 3);
        EXPECT_EQ(G().positions[2], -1);
        EXPECT_TRUE(s_.world().Find("Item3").Alive()) << "the view of item 3 opens";
    }
}

TEST_F(ItemRules, TheBackShelfTradesOnlyItem8) {
    // The items fill the bar in the order they are got: 5 in slot 0 and 8 in slot 1.
    bar_->OnGet(5);
    bar_->OnGet(8);
    // Carrying item 8 isn't enough; it must be the selected item.
    EXPECT_FALSE(ItemCatalogue::TradeAtBackShelf(*bar_)) << "nothing selected";
    bar_->selected = 5;
    EXPECT_FALSE(ItemCatalogue::TradeAtBackShelf(*bar_));
    EXPECT_EQ(G().status[9], "");
    EXPECT_EQ(bar_->selected, 5) << "a refused trade keeps the selection";
    bar_->selected = 8;
    EXPECT_TRUE(ItemCatalogue::TradeAtBackShelf(*bar_));
    EXPECT_EQ(G().status[9], "got");
    EXPECT_EQ(G().status[8], "used");
    EXPECT_EQ(G().positions[1], -1) << "item 8 left the bar";
    // Item 9 goes into the next slot, 2, and leaves a gap at 1 where item 8 was.
    EXPECT_EQ(G().positions[2], 9);
}

TEST_F(ItemRules, TakingFromTheBoxSpendsTheBox) {
    bar_->OnGet(10);
    ItemCatalogue::TakeFromBox(*bar_);
    EXPECT_EQ(G().status[10], "used");
    EXPECT_EQ(G().status[11], "got");
    EXPECT_EQ(G().positions[0], -1);
    // As with the other exchanges, the new item takes the slot after the old one, not the slot
    // just emptied.
    EXPECT_EQ(G().positions[1], 11);
}

// The bar draws the box as its view does: shut, then open once its lock is solved, also after
// the app starts again on the save.
TEST_F(ItemRules, TheBoxShowsOpenInTheBarOnceItsLockIsOpen) {
    // Finds the icon anew on every call, so the same helper still works after the restart below.
    // The fallback text makes a missing image show up as a plain mismatch.
    auto slotIcon = [this] {
        engine::Image* image = s_.world().Find("icon0").FindChild("Image").GetImage();
        return image ? image->sprite : std::string("no image");
    };
    // The bar is empty at this point, so the box lands in slot 0, the slot that slotIcon reads.
    bar_->OnGet(ItemCatalogue::kBox);
    EXPECT_EQ(slotIcon(), "icons/icon10");
    // Solves the lock through its button handlers instead of setting open_item10 directly, so the
    // bar has to pick up the change as it would in play.
    s_.Do("press Item10Manager.Onclick_w1\npress Item10Manager.Onclick_w4\n"
          "press Item10Manager.Onclick_w0\npress Item10Manager.Onclick_w5\n"
          "press Item10Manager.Onclick_w2\nexpect flags.open_item10 true");
    EXPECT_EQ(slotIcon(), "icons/icon10_open");
    // The sprite name alone doesn't prove that the picture is packaged, so the file is checked
    // too.
    EXPECT_TRUE(fs::exists(fs::path(tests::AssetDir()) / "icons/icon10_open.png"));
    // Goes back in through the title's load button, as SetUp does, so the open icon must come from
    // the saved state and not from the earlier presses.
    s_.Do("restart\nwait 4.5\ncall TitleManager.OnLoadBtn\nframes 1");
    EXPECT_EQ(slotIcon(), "icons/icon10_open");
}

} // namespace
