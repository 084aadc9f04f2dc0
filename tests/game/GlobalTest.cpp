// The game state and its save record: defaults, key names and order, flags read as non-zero,
// the wipe, the shared instance, the debug reset.
#include "tests/game/GameFixture.h"

#include <limits>

#include "engine/services/Prefs.h"

namespace {

using testgame::GameTest;
using testgame::GlobalSaveKeys;
using testgame::kFlagNames;

// Searches the game's own flag table and reads the field through its member pointer, so a flag is
// checked under the same name that the table gives it.
bool FlagValue(const game::Global& g, const std::string& name) {
    for (const auto& f : game::Global::Flags())
        if (name == f.name) return g.*f.member;
    // Without this failure a misspelt name would come back as false and slip through the
    // EXPECT_FALSE checks that use this helper.
    ADD_FAILURE() << "no flag " << name;
    return false;
}

TEST_F(GameTest, FirstStartIsANewGameAtTenFramesPerSecond) {
    // Both settings begin at values other than the expected ones, so the checks for 0 and 10 at
    // the end show that starting the game changed them.
    device.SetVSyncCount(1);
    device.SetTargetFrameRate(60);
    Start("SplashScene");
    game::Global& g = global();
    EXPECT_EQ(g.status, std::vector<std::string>(20, ""));
    // An empty slot is -1 and not 0, because 0 is itself an item number.
    EXPECT_EQ(g.positions, std::vector<int>(10, -1));
    EXPECT_EQ(g.presentScene, "room1");
    EXPECT_EQ(g.totalItems, 20);
    EXPECT_EQ(g.num_answer, std::vector<int>(4, 0));
    EXPECT_EQ(g.room9num_answer, std::vector<int>(6, 0));
    EXPECT_FALSE(g.load);
    EXPECT_FALSE(g.jpn) << "the device speaks English";
    for (const auto& name : kFlagNames)
        EXPECT_FALSE(FlagValue(g, name)) << name;
    EXPECT_EQ(device.VSyncCount(), 0);
    EXPECT_EQ(device.TargetFrameRate(), 10);
    EXPECT_TRUE(prefs->written.empty()) << "starting up writes nothing";
}

TEST_F(GameTest, JapaneseDeviceSetsJpn) {
    // The device has to be swapped before Start: the test expects the language to be picked up
    // while the game starts, with no later call to set it.
    engine::HeadlessDevice ja("ja");
    device = ja;
    Start("SplashScene");
    EXPECT_TRUE(global().jpn);
}

// The keys are the save format: old saves must load, so the list in GameFixture.h is kept by
// hand and grows only at its end.
TEST_F(GameTest, SaveWritesEveryKeyOfTheRecordInOrderAndFlushesOnce) {
    Start("SplashScene");
    // Drops whatever was recorded during the start, so the key list and the flush count below
    // belong to this one OnSave.
    ClearRecords();
    global().OnSave();
    EXPECT_EQ(prefs->written, GlobalSaveKeys());
    EXPECT_EQ(prefs->flushes, 1);
    EXPECT_FALSE(prefs->HasKey("jpn")) << "only the inventory bar writes jpn";
}

TEST_F(GameTest, SavedRecordComesBackAfterARestart) {
    Start("SplashScene");
    game::Global& g = global();
    g.status[3] = "got";
    g.status[0] = "used";
    g.positions[4] = 3;
    g.presentScene = "room2";
    g.room4lamp_on = true;
    g.room9num_ok = true;
    g.num_answer[1] = 7;
    // The sound switch lives in AudioManager, not in Global, yet OnSave stores it with the rest,
    // which the "se" checks below rely on.
    game::AudioManager::instance->se = false;
    g.OnSave();
    // A second Start stands for closing and reopening the app. The state is built anew, so it is
    // fetched again as r and the old reference g must not be used from here on.
    Start("SplashScene");
    game::Global& r = global();
    EXPECT_EQ(r.status[3], "got");
    EXPECT_EQ(r.status[0], "used");
    EXPECT_EQ(r.positions[4], 3);
    EXPECT_EQ(r.presentScene, "room2");
    EXPECT_TRUE(r.room4lamp_on);
    EXPECT_TRUE(r.room9num_ok);
    EXPECT_FALSE(r.room1box_ok);
    EXPECT_EQ(r.num_answer[1], 0) << "digits live only while the app runs";
    EXPECT_FALSE(game::AudioManager::instance->se);
    // The fallback of -1 tells a stored 0 from a missing key; with a fallback of 0 this check
    // would pass even if nothing had been written.
    EXPECT_EQ(prefs->GetInt("se", -1), 0);
    EXPECT_EQ(prefs->GetInt("room4lamp_on", -1), 1);
}

// Flags are kept as integers. On loading, 5 and -1 both count as set and only 0 as clear; the next
// save turns the odd values into a plain 1.
TEST_F(GameTest, AnyNonZeroFlagReadsTrueAndIsWrittenBackAsOne) {
    // Values go straight onto the disk before Start, which is how these tests hand the game a
    // record that its own save code would not produce.
    disk->values["room1box_ok"] = 5;
    disk->values["open_memo"] = -1;
    disk->values["veranda_open"] = 0;
    Start("SplashScene");
    EXPECT_TRUE(global().room1box_ok);
    EXPECT_TRUE(global().open_memo);
    EXPECT_FALSE(global().veranda_open);
    global().OnSave();
    EXPECT_EQ(prefs->GetInt("room1box_ok", 0), 1);
    EXPECT_EQ(prefs->GetInt("open_memo", 0), 1);
}

// The run's summary: a save from before it (no such keys) loads with nothing counted and the rest
// of the record as it was; a counted run comes back after a restart; a new game starts afresh.
TEST_F(GameTest, TheRunSummaryIsOptionalInASaveAndComesBack) {
    disk->values["room4lamp_on"] = 1;
    disk->values["presentScene"] = std::string("room4");
    Start("SplashScene");
    EXPECT_EQ(global().playSeconds, 0);
    EXPECT_EQ(global().hintsWatched, 0);
    EXPECT_TRUE(global().room4lamp_on);
    EXPECT_EQ(global().presentScene, "room4");
    // The time played carries a fraction while the stored count is whole seconds: 754.6 is cut,
    // not rounded, and returns as 754.
    global().playSeconds = 754.6;
    // No OnSave follows, because counting a hint writes the summary by itself, including the
    // seconds played so far.
    global().CountHintWatched();
    Start("SplashScene");
    EXPECT_EQ(global().playSeconds, 754);
    EXPECT_EQ(global().hintsWatched, 1);
    global().SaveDataDelete();
    EXPECT_EQ(global().playSeconds, 0);
    EXPECT_EQ(global().hintsWatched, 0);
}

// Counts at the ends of what the store holds: the largest stays the largest while the run goes
// on counting (no overflow, never written back negative), a negative one reads as 0.
TEST_F(GameTest, TheRunSummaryCountsStayWithinTheirRange) {
    constexpr int kMost = std::numeric_limits<int>::max();
    const struct {
        int stored, loaded;
    } cases[] = {{kMost, kMost}, {std::numeric_limits<int>::min(), 0}, {-1, 0}};
    // Each pass sets both keys again before starting, since the previous pass left its own counts
    // on the disk.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        disk->values["play_seconds"] = c.stored;
        disk->values["hints_watched"] = c.stored;
        Start("SplashScene");
        EXPECT_EQ(global().playSeconds, c.loaded);
        EXPECT_EQ(global().hintsWatched, c.loaded);
        // At the top of the range this takes the running time past what an int can hold, so
        // writing it back has to clamp: 2147483647 + 5000 is stored as 2147483647, while a start
        // from 0 stores 5000.
        global().playSeconds += 5000; // an hour and more played on
        global().CountHintWatched();
        // A negative count was loaded as 0, so one more hint makes 1; the largest count has no
        // room for another and stays put.
        const int counted = c.loaded == kMost ? kMost : 1;
        EXPECT_EQ(std::get<int>(disk->values["hints_watched"]), counted);
        EXPECT_EQ(std::get<int>(disk->values["play_seconds"]), c.loaded == kMost ? kMost : 5000);
        Start("SplashScene");
        EXPECT_EQ(global().hintsWatched, counted);
    }
}

// A record the game could not have written is mended where it is wrong, one error line per
// repair, and the rest of it is kept.
TEST_F(GameTest, ALoadedRecordIsMendedIntoOneTheGameCanWrite) {
    struct Case {
        const char* what;
        engine::PrefMap stored;
        std::vector<int> positions; // the first four slots after the load
        std::string room;
        std::vector<std::string> errors;
    };
    // The first item number past the real ones, and the last number the status keeps.
    const int past = game::ItemCatalogue::kRealItems, last = game::ItemCatalogue::kItemNumbers - 1;
    // An item number past the real ones may still have a status, so "got" here raises no error;
    // only its place in the bar is refused.
    const std::string status = "status" + std::to_string(past);
    // Errors are expected in the order of the checks: statuses first, then bar slots by number,
    // then the room. One bad value can cause two repairs: item 2 with status "broken" is reset to
    // not taken, and slot 0, which holds item 2, is then emptied as well. For a duplicate the
    // lower slot wins, so item 5 stays in slot 1 and leaves slot 3. Quoted values are cut after 64
    // characters.
    const Case cases[] = {
        {"a valid record",
         {{"status5", "got"}, {"status6", "used"}, {"positions1", 5}, {"presentScene", "room9"}},
         {-1, 5, -1, -1},
         "room9",
         {}},
        {"item numbers past the real items in the bar",
         {{status, "got"},
          {"positions0", past},
          {"positions2", last},
          {"positions3", 16},
          {"status16", "got"}},
         {-1, -1, -1, 16},
         "room1",
         {"アイテム欄0の保存値が間違っています 値：" + std::to_string(past),
          "アイテム欄2の保存値が間違っています 値：" + std::to_string(last)}},
        {"one item in two slots",
         {{"status5", "got"}, {"positions1", 5}, {"positions3", 5}},
         {-1, 5, -1, -1},
         "room1",
         {"アイテム欄3のアイテムは他の欄と重複しています 値：5"}},
        {"bar items not taken or spent",
         {{"status6", "used"}, {"positions0", 6}, {"positions1", 7}},
         {-1, -1, -1, -1},
         "room1",
         {"アイテム欄0のアイテムは取得済みではありません 値：6",
          "アイテム欄1のアイテムは取得済みではありません 値：7"}},
        {"a status the game never writes",
         {{"status2", "broken"}, {"positions0", 2}},
         {-1, -1, -1, -1},
         "room1",
         {"アイテム2の保存状態が間違っています 値：broken",
          "アイテム欄0のアイテムは取得済みではありません 値：2"}},
        {"a room with no template",
         {{"presentScene", "nowhere"}},
         {-1, -1, -1, -1},
         "room1",
         {"保存された部屋が間違っています 部屋：nowhere"}},
        {"the ending",
         {{"presentScene", "ending"}},
         {-1, -1, -1, -1},
         "room1",
         {"保存された部屋が間違っています 部屋：ending"}},
        {"a path out of the rooms",
         {{"presentScene", "../scenes/TitleScene"}},
         {-1, -1, -1, -1},
         "room1",
         {"保存された部屋が間違っています 部屋：../scenes/TitleScene"}},
        {"huge damaged values, quoted short",
         {{"presentScene", std::string(900000, 'x')}, {"status3", std::string(200, 'y')}},
         {-1, -1, -1, -1},
         "room1",
         {"アイテム3の保存状態が間違っています 値：" + std::string(64, 'y') + "…",
          "保存された部屋が間違っています 部屋：" + std::string(64, 'x') + "…"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk->values = c.stored;
        // Added after the assignment above, which replaces the whole map. This flag is sound in
        // every case and shows that a repair does not throw away its neighbours.
        disk->values["room4lamp_on"] = 1;
        Start("SplashScene");
        const game::Global& g = global();
        EXPECT_EQ(std::vector<int>(g.positions.begin(), g.positions.begin() + 4), c.positions);
        EXPECT_EQ(g.presentScene, c.room);
        // Comparing the whole list also fails on an extra error, so the valid record must load
        // without a single line.
        EXPECT_EQ(log.TakeErrors(), c.errors);
        for (int i = 0; i < 20; ++i) {
            const std::string& st = g.status[i];
            EXPECT_TRUE(st.empty() || st == "got" || st == "used") << i << ": " << st;
        }
        EXPECT_TRUE(g.room4lamp_on) << "the rest of the record is kept";
        Stop();
    }
}

// A save that could not be written is written again by itself once the disk takes it, and a
// disk that keeps failing is asked less and less often.
TEST_F(GameTest, AFailedSaveIsRetriedWithoutAnotherSave) {
    Start("SplashScene");
    global().presentScene = "room2";
    // Makes just the next flush fail, so the first retry can succeed.
    prefs->failFlushes = 1;
    global().OnSave();
    // The new room is known to the running game but has not reached the disk.
    EXPECT_FALSE(disk->values.count("presentScene"));
    // At ten frames per second this is 3 seconds, enough to pass the first retry 2 seconds after
    // the failure.
    Frames(30);
    EXPECT_EQ(std::get<std::string>(disk->values["presentScene"]), "room2");
    int flushes = prefs->flushes;
    Frames(600);
    EXPECT_EQ(prefs->flushes, flushes) << "nothing is retried once the save is written";

    // More failures than the test can use up, so every retry in the next minute fails too.
    prefs->failFlushes = 1000;
    global().OnSave();
    // Read after OnSave, so the save's own failed flush is left out and only the retries are
    // counted.
    flushes = prefs->flushes;
    Frames(600);
    // The waits double: 2, 4, 8 and 16 seconds. Another doubling would put the fifth retry at 62
    // seconds, just beyond the 60 seconds run here.
    EXPECT_EQ(prefs->flushes - flushes, 4) << "retries 2, 6, 14 and 30 seconds after the failure";
}

TEST_F(GameTest, SaveDataDeleteWipesTheStoreButKeepsDigitsAndSwitches) {
    Start("SplashScene");
    game::Global& g = global();
    g.status[5] = "got";
    g.positions[0] = 5;
    g.presentScene = "room2";
    g.unbutton_ok = true;
    g.num_answer = {1, 2, 3, 4};
    g.room9num_answer = {9, 8, 7, 6, 5, 4};
    game::AudioManager::instance->bgm = false;
    // Saved first so that the store has keys for the wipe to remove.
    g.OnSave();
    ClearRecords();
    g.SaveDataDelete();
    EXPECT_TRUE(prefs->values().empty()) << "no key at all until the next save";
    EXPECT_EQ(prefs->flushes, 0) << "the wipe does not flush";
    EXPECT_EQ(log.TakeInfo(), std::vector<std::string>{"保存データ消去"});
    EXPECT_EQ(g.status[5], "");
    EXPECT_EQ(g.positions[0], -1);
    EXPECT_EQ(g.presentScene, "room1");
    EXPECT_FALSE(g.unbutton_ok);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(g.num_answer, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(g.room9num_answer, (std::vector<int>{9, 8, 7, 6, 5, 4}));
    // The wipe removes the switch's stored key but not the running value in AudioManager, so the
    // music stays off.
    EXPECT_FALSE(game::AudioManager::instance->bgm);
}

TEST_F(GameTest, ASecondGlobalLeavesTheSharedInstanceAlone) {
    Start("SplashScene");
    game::Global* first = game::Global::instance;
    first->presentScene = "plain";
    first->status[1] = "got";
    first->num_answer[0] = 4;
    world().LoadScene("GameScene"); // carries a Global of its own
    Frames(2);
    // An assertion, because the checks below would pass without proving anything if the scene had
    // never changed and no second Global had appeared.
    ASSERT_EQ(world().ActiveSceneName(), "GameScene");
    EXPECT_EQ(game::Global::instance, first);
    EXPECT_EQ(first->status[1], "got");
    EXPECT_EQ(first->num_answer[0], 4);
    EXPECT_EQ(CountLive("Global"), 1) << "the copy removed its own object";
    EXPECT_EQ(first->presentScene, "plain") << "the game scene placed the present room";
}

TEST_F(GameTest, RestartStartsWithoutAStaleInstance) {
    Start("SplashScene");
    Stop();
    // The instance pointers are static and outlive the game's objects, so a stop has to clear them
    // or they would dangle into the next start.
    EXPECT_EQ(game::Global::instance, nullptr);
    EXPECT_EQ(game::AudioManager::instance, nullptr);
    Start("SplashScene");
    EXPECT_NE(game::Global::instance, nullptr);
    EXPECT_NE(game::AudioManager::instance, nullptr);
}

// The switch is static and so shared by all tests in the process. Its value is taken when the
// fixture is built and put back in TearDown, so a test here cannot leave the reset enabled for
// others.
struct DebugResetTest : GameTest {
    bool saved = game::Global::debugResetEnabled;
    void TearDown() override {
        game::Global::debugResetEnabled = saved;
        GameTest::TearDown();
    }
    // Shift goes down before the key and up after it, so it is held in the frame that sees the key
    // pressed. The second frame handles the releases, leaving no key down for the next press.
    void Key(engine::Key k, bool shift) {
        if (shift) world().QueueKey(engine::Key::LeftShift, true);
        world().QueueKey(k, true);
        Frames(1);
        world().QueueKey(k, false);
        if (shift) world().QueueKey(engine::Key::LeftShift, false);
        Frames(1);
    }
};

TEST_F(DebugResetTest, LeftShiftAndCWipesOnlyWhenSwitchedOn) {
    struct Case {
        bool enabled;
        engine::Key key;
        bool shift;
        bool wipes;
    } cases[] = {{true, engine::Key::C, true, true},
                 {true, engine::Key::C, false, false},
                 {true, engine::Key::D, true, false},
                 {false, engine::Key::C, true, false}};
    for (const Case& c : cases) {
        game::Global::debugResetEnabled = c.enabled;
        // Otherwise the "got" saved by an earlier case that did not wipe would be loaded into this
        // one.
        disk->values.clear();
        Start("SplashScene");
        global().status[2] = "got";
        global().OnSave();
        // Discards the lines logged so far, so the count at the end of the loop covers the key
        // press alone: one line for a wipe, none otherwise.
        log.TakeInfo();
        Key(c.key, c.shift);
        EXPECT_EQ(prefs->values().empty(), c.wipes) << c.enabled << c.shift;
        EXPECT_EQ(global().status[2], c.wipes ? "" : "got");
        EXPECT_EQ(log.TakeInfo().size(), c.wipes ? 1u : 0u);
    }
}

TEST_F(DebugResetTest, ResetDoesNotRedrawTheBar) {
    game::Global::debugResetEnabled = true;
    Start("GameScene");
    // Taking an item through the inventory, rather than setting the fields, also draws its icon,
    // which the last check needs.
    item().OnGet(4);
    Key(engine::Key::C, true);
    EXPECT_EQ(global().positions[0], -1);
    EXPECT_TRUE(world().Find("icon0").IsShown()) << "the bar is redrawn only when next created";
}

} // namespace
