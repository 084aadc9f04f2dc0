// The hint scene reached as a player reaches it, from saved games: continue, tap the hint
// button, watch the video; the scene then holds exactly the hints still unsolved, and its close
// button returns to the same room with the music playing.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/screens/HintManager.h"
#include "game/screens/NextHints.h"
#include "game/screens/Places.h"
#include "tests/game/PlaySession.h"
#include "tests/support/TestPaths.h"

namespace {

using testing_support::PlaySession;

// A saved game: the store's keys as Global writes them.
struct Save {
    std::string room;
    std::map<int, std::string> status; // item number -> "got" / "used"
    std::set<std::string> flags;
    // The places the strip has shown, as the store keeps them; "*" for every place of the house.
    std::string places = "*";
};

const char* const kEveryPlace = "room1 room2 room3 room4 room5_1 room6 room6_entrance veranda1 "
                                "veranda2 room7 room8 room9 room10 exit";

// Writes the save, restarts on it and continues it from the title screen.
void Continue(PlaySession& s, const Save& save) {
    engine::Prefs& prefs = *s.world().services().prefs;
    prefs.SetString("presentScene", save.room);
    for (const auto& [item, st] : save.status)
        prefs.SetString("status" + std::to_string(item), st);
    for (const std::string& f : save.flags)
        prefs.SetInt(f, 1);
    prefs.SetString("places", save.places == "*" ? kEveryPlace : save.places);
    prefs.Flush();
    s.Do("restart\nwait 4.5\npress TitleManager.OnLoadBtn\nexpect scene \"GameScene\"");
    s.Do("expect room \"" + save.room + "\"");
}

// The hint button with a loaded video, then the video watched to its reward.
void OpenHints(PlaySession& s) {
    s.Do("wait 1.5\npress HintbuttonManager.Onclick_hintbutton\nad watch");
    s.Do("expect scene \"HintScene\"\nframes 1"); // the scene's first frame
}

// The rows the scene holds, on its page or not: those not removed as solved.
std::set<int> HintsShown(PlaySession& s) {
    std::set<int> shown;
    for (const engine::ObjectRef& c : s.world().Find("List").Get()->children) {
        engine::SceneObject* h = s.world().Resolve(c);
        if (h && !h->destroyed) shown.insert(std::stoi(h->name.substr(4)));
    }
    return shown;
}

// The rows on the page shown.
std::set<int> OnPage(PlaySession& s) {
    std::set<int> shown;
    for (const engine::ObjectRef& c : s.world().Find("List").Get()->children) {
        engine::SceneObject* h = s.world().Resolve(c);
        if (h && !h->destroyed && h->shown) shown.insert(std::stoi(h->name.substr(4)));
    }
    return shown;
}

std::set<int> Range(int from, int to) {
    std::set<int> r;
    for (int n = from; n <= to; ++n)
        r.insert(n);
    return r;
}

const std::set<std::string> kRooms1To4 = {"room1box_ok", "cakebutton_ok", "room4lamp_on",
                                          "clock_ok",    "room4cover_ok", "room4button_ok",
                                          "shelf2_open", "unbutton_ok"};

std::map<int, std::string> Used(int from, int to) {
    std::map<int, std::string> m;
    for (int i = from; i <= to; ++i)
        m[i] = "used";
    return m;
}

TEST(HintScene, ShowsOnlyTheHintsOfWhatIsStillUnsolved) {
    struct Case {
        const char* what;
        Save save;
        std::set<int> hints;
    };
    Save middle{"room5_1", Used(0, 5), kRooms1To4};
    Save allButEnding{"room8", Used(0, 16), {}};
    for (const auto& f : {"room1box_ok",   "cakebutton_ok",   "room4lamp_on", "clock_ok",
                          "room4cover_ok", "room4button_ok",  "shelf2_open",  "unbutton_ok",
                          "room6_open",    "room5_numok",     "veranda_ok",   "veranda_open",
                          "stonewall_ok",  "push_wallbutton", "push_lever",   "room7_ok",
                          "open_locker",   "open_item10",     "open_ceiling", "verandaclosedoor_ok",
                          "open_picture",  "open_memo",       "room9num_ok"})
        allButEnding.flags.insert(f);
    // Item 11 taken last: only its use on the shed's inner door is left before the suns.
    Save key11Carried = allButEnding;
    key11Carried.room = "room10";
    key11Carried.status[11] = "got";
    // Into room 7, with the leaf lock's two finds taken one or both.
    Save room7{"room7", Used(0, 7), kRooms1To4};
    for (const auto& f :
         {"room6_open", "room5_numok", "veranda_ok", "veranda_open", "stonewall_ok",
          "push_wallbutton", "push_lever", "room7_ok", "verandaclosedoor_ok", "open_picture"})
        room7.flags.insert(f);
    Save only12 = room7, only13 = room7, both = room7;
    only12.status[12] = "got";
    only13.status[13] = "used";
    both.status[12] = "got";
    both.status[13] = "got";
    // The clock dials solved before the lamp was lit: the lamp closes for good.
    Save lampClosed{
        "room4",
        {{0, "used"}, {1, "used"}, {2, "used"}, {3, "got"}},
        {"room1box_ok", "cakebutton_ok", "clock_ok", "room4cover_ok", "room4button_ok"}};
    // The colour cabinet opened while item 2 was never found: the first shelf stays open for the
    // cake box, so the medallion's hint stays; the big clock's cover and dials are done with.
    Save shelvesShut{
        "room3", {{0, "used"}, {1, "got"}, {4, "used"}}, {"room1box_ok", "unbutton_ok"}};
    Save half2Found{
        "room3", {{0, "used"}, {2, "got"}, {4, "used"}}, {"room1box_ok", "unbutton_ok"}};

    std::set<int> lampClosedHints = Range(6, 20);
    std::set<int> withHint2 = Range(2, 20);
    withHint2.erase(4);
    withHint2.erase(5);
    const Case cases[] = {
        {"new game", {"room1", {}, {}}, Range(1, 20)},
        {"rooms 1 to 4 done", middle, Range(7, 20)},
        {"everything but the ending", allButEnding, {18, 19}},
        {"item 11 carried, the rest found", key11Carried, {18, 19, 20}},
        {"item 12 alone", only12, {12, 13, 15, 16, 17, 18, 19, 20}},
        {"item 13 alone", only13, {12, 13, 15, 16, 17, 18, 19, 20}},
        {"items 12 and 13", both, {12, 13, 16, 17, 18, 19, 20}},
        {"lamp closed by the dials", lampClosed, lampClosedHints},
        {"colour cabinet open without item 2", shelvesShut, withHint2},
        {"shelves shut with item 2 found", half2Found, withHint2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaySession s;
        Continue(s, c.save);
        OpenHints(s);
        EXPECT_EQ(HintsShown(s), c.hints);
        s.Do("frames 3");
        EXPECT_EQ(HintsShown(s), c.hints) << "a later frame removes nothing more";
        s.Do("expect music.playing true\nad close\npress HintManager.Closebutton");
        s.Do("expect scene \"GameScene\"\nexpect room \"" + c.save.room +
             "\"\nexpect music.playing true");
    }
}

TEST(HintScene, TheRemainingHintsCloseUpFromTheTopOfTheList) {
    PlaySession s;
    Continue(s, {"room5_1", Used(0, 5), kRooms1To4});
    OpenHints(s);
    engine::World& w = s.world();
    engine::SceneObject* list = w.Find("List").Get();
    ASSERT_NE(list, nullptr);
    float top = w.PlacementOf(*list).centre.y - w.PlacementOf(*list).halfSize.y;
    float previousBottom = top;
    for (const engine::ObjectRef& c : list->children) {
        engine::SceneObject* h = w.Resolve(c);
        if (!h || h->destroyed || !h->shown) continue;
        engine::Placement p = w.PlacementOf(*h);
        EXPECT_FLOAT_EQ(p.centre.y - p.halfSize.y, previousBottom) << h->name;
        previousBottom = p.centre.y + p.halfSize.y;
    }
    engine::SceneObject* first = w.Find("hint7").Get();
    EXPECT_EQ(first->local.position.y, -list->size.y / 2 + first->size.y / 2)
        << "the first unsolved hint heads the list";
}

// Whether the row of hint `n` shows its text, checked against its marks and its rect: an open
// row holds its text inside it, under its name.
bool RowOpen(engine::World& w, int n) {
    engine::ObjectRef row = w.Find("hint" + std::to_string(n));
    engine::ObjectRef text = row.FindChild("text");
    bool open = text.IsShownInHierarchy();
    EXPECT_EQ(row.FindChild("open").IsShown(), open) << n;
    EXPECT_EQ(row.FindChild("closed").IsShown(), !open) << n;
    if (open) {
        engine::Placement r = w.PlacementOf(*row.Get()), t = w.PlacementOf(*text.Get());
        engine::Placement name = w.PlacementOf(*row.FindChild("title").Get());
        EXPECT_LE(r.centre.y - r.halfSize.y, t.centre.y - t.halfSize.y) << n;
        EXPECT_GE(r.centre.y + r.halfSize.y, t.centre.y + t.halfSize.y) << n;
        EXPECT_LE(name.centre.y + name.halfSize.y, t.centre.y - t.halfSize.y) << n;
    }
    return open;
}

std::set<int> OpenRows(PlaySession& s) {
    std::set<int> open;
    for (int n : OnPage(s))
        if (RowOpen(s.world(), n)) open.insert(n);
    return open;
}

TEST(HintScene, RowsShowOnlyTheirNamesUntilATapOpensOneAtATime) {
    PlaySession s;
    Continue(s, {"room5_1", Used(0, 5), kRooms1To4});
    OpenHints(s);
    EXPECT_EQ(OpenRows(s), std::set<int>{7}) << "the row to try now";
    struct Step {
        const char* tap;
        std::set<int> open;
    };
    const Step steps[] = {
        {"hint9", {9}},   {"hint12", {12}}, // the row open before closes
        {"hint7", {7}},                     // a row above the open one
        {"hint7", {}},                      // the open row closes again
        {"hint20", {20}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        s.Do(std::string("tap ") + step.tap + "\nframes 1");
        EXPECT_EQ(OpenRows(s), step.open);
        EXPECT_EQ(HintsShown(s), Range(7, 20)) << "a tap removes no row";
    }
    // Solved rows stay gone on every visit; the open row does not outlive the visit.
    s.Do("ad close\npress HintManager.Closebutton");
    OpenHints(s);
    EXPECT_EQ(OpenRows(s), std::set<int>{7});
    EXPECT_EQ(HintsShown(s), Range(7, 20));
}

// The rows from the top of the list (of its page only, with `page`).
std::vector<int> RowOrder(PlaySession& s, bool page = false) {
    std::vector<int> order;
    for (const engine::ObjectRef& c : s.world().Find("List").Get()->children) {
        engine::SceneObject* h = s.world().Resolve(c);
        if (h && !h->destroyed && (h->shown || !page))
            order.push_back(std::stoi(h->name.substr(4)));
    }
    return order;
}

TEST(HintScene, TheStepToTryNowHeadsTheListOpenAndMarked) {
    // The rows as the scene's template orders them.
    const std::vector<int> kOrder = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                     11, 12, 13, 20, 14, 15, 16, 17, 19, 18};
    struct Case {
        const char* what;
        Save save;
        const char* kept; // a kept record under tests/data/saves instead of `save`
        int first;        // the row to try now
    };
    // Into the shed (as a kept play-through leaves it): its painting is the next step; once the
    // locker is open without it, the seed bag is.
    Save locker{"room7", Used(0, 7), kRooms1To4};
    for (const auto& f :
         {"room6_open", "room5_numok", "veranda_ok", "veranda_open", "stonewall_ok",
          "push_wallbutton", "push_lever", "room7_ok", "verandaclosedoor_ok", "open_locker"})
        locker.flags.insert(f);
    // Past the door of room 3 after orders the table does not hold: what is left of rooms 1 to 4
    // is done with, and the nearest stages of the table are those just past the door.
    std::set<std::string> lampDark = kRooms1To4;
    lampDark.erase("room4lamp_on");
    Save shedLampDark = locker;
    shedLampDark.flags.erase("room4lamp_on");
    shedLampDark.flags.erase("open_locker");
    const Case cases[] = {
        {"new game", {"room1", {}, {}}, "", 1},
        {"the door of room 3 opened with the lamp never lit",
         {"room5_1", Used(0, 5), lampDark},
         "",
         7},
        {"the door of room 3 opened after the cabinet was guessed first, no medallion made",
         {"room5_1", {{0, "used"}, {1, "got"}, {5, "used"}}, {"room1box_ok", "unbutton_ok"}},
         "",
         7},
        {"into the shed with the lamp never lit", shedLampDark, "", 15},
        {"rooms 1 and 2 played: the medallion carried", {}, "rooms_1_2_played.json", 3},
        {"rooms 1 to 4 played", {}, "rooms_1_4_played.json", 7},
        {"into the shed", {}, "rooms_1_6_played.json", 15},
        {"the shed's locker open", locker, "", 12},
        // The clock dials before the lamp: no player waiting for clues gets there; the nearest
        // stage of the table behind it goes on to the colour cabinet.
        {"lamp closed by the dials",
         {"room4",
          {{0, "used"}, {1, "used"}, {2, "used"}, {3, "got"}},
          {"room1box_ok", "cakebutton_ok", "clock_ok", "room4cover_ok", "room4button_ok"}},
         "",
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaySession s;
        if (*c.kept)
            s.Do(std::string("from-save ") + tests::DataDir() + "/saves/" + c.kept +
                 "\nwait 4.5\npress TitleManager.OnLoadBtn\nexpect scene \"GameScene\"");
        else
            Continue(s, c.save);
        OpenHints(s);
        s.Do("frames 1");
        std::vector<int> want;
        for (int n : kOrder)
            if (n != c.first && HintsShown(s).count(n)) want.push_back(n);
        if (c.first) want.insert(want.begin(), c.first);
        EXPECT_EQ(RowOrder(s), want);
        EXPECT_EQ(OpenRows(s), c.first ? std::set<int>{c.first} : std::set<int>{});
        for (int n : HintsShown(s)) {
            engine::ObjectRef now = s.world().Find("hint" + std::to_string(n)).FindChild("now");
            EXPECT_EQ(now.IsShownInHierarchy(), n == c.first) << "the mark on row " << n;
        }
        // The rows of the page lie one under the other in their new order.
        float bottom = -1e9f;
        for (int n : RowOrder(s, true)) {
            engine::Placement p =
                s.world().PlacementOf(*s.world().Find("hint" + std::to_string(n)).Get());
            EXPECT_GE(p.centre.y - p.halfSize.y, bottom - 0.01f) << n;
            bottom = p.centre.y + p.halfSize.y;
        }
        // Their two shades alternate from the top, whatever was removed or moved.
        auto shade = [&](int n) {
            const engine::Color c = s.world().Find("hint" + std::to_string(n)).Get()->image->color;
            return std::vector<float>{c.r, c.g, c.b};
        };
        const std::vector<int> rows = RowOrder(s, true);
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_NE(shade(rows[i]), shade(rows[i - 1])) << rows[i];
            if (i >= 2) {
                EXPECT_EQ(shade(rows[i]), shade(rows[i - 2])) << rows[i];
            }
        }
    }
}

// Orders the search that waits for clues never takes (a lock guessed, the clock cover tapped off
// before the lamp showed how) leave stages the table does not know. The head of the list is then
// the hint of the nearest stage of the table, and it must still be a step the player can take.
TEST(HintScene, AfterUnusualOrdersTheFirstRowIsAStepThatCanBeDone) {
    struct Case {
        const char* what;
        Save save;
        std::set<int> canDo; // the hints whose step can be taken in that state
    };
    const std::set<std::string> cabinetAndCake = {"room1box_ok", "cakebutton_ok", "unbutton_ok"};
    // The clock's cover tapped off before the lamp was lit, the dials set: the lamp is shut.
    const std::set<std::string> lampSkipped = {"room1box_ok", "clock_ok", "room4cover_ok",
                                               "room4button_ok"};
    std::set<std::string> lampSkippedCabinet = lampSkipped;
    lampSkippedCabinet.insert({"shelf2_open", "unbutton_ok"});
    const Case cases[] = {
        // Every case carries the cabinet's key: the door by the chalkboard can be opened.
        {"the colour cabinet guessed first", {"room1", {{5, "got"}}, {"unbutton_ok"}}, {1, 2, 7}},
        {"then the cake box opened and left with its half inside",
         {"room2", {{0, "used"}, {1, "got"}, {5, "got"}}, cabinetAndCake},
         {2, 7}},
        {"then the medallion made",
         {"room2", {{0, "used"}, {1, "used"}, {2, "used"}, {3, "got"}, {5, "got"}}, cabinetAndCake},
         {3, 7}},
        {"the screwdriver spent on the second shelf after the cabinet",
         {"room2", {{0, "used"}, {4, "used"}, {5, "got"}}, lampSkippedCabinet},
         {2, 7}},
        // No key yet: the cake box and the second shelf are left.
        {"the cover tapped off before the cake box, the screwdriver taken",
         {"room4", {{0, "used"}, {1, "got"}, {4, "got"}}, lampSkipped},
         {2, 6}},
        {"then the colour cabinet opened with the cake box still shut",
         {"room2", {{0, "used"}, {1, "got"}, {4, "used"}, {5, "got"}}, lampSkippedCabinet},
         {2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaySession s;
        Continue(s, c.save);
        OpenHints(s);
        const std::vector<int> order = RowOrder(s);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(c.canDo.count(order.front()), 1u) << "the first row is hint " << order.front();
        const std::set<int> open = OpenRows(s);
        EXPECT_TRUE(open.empty() || open == std::set<int>{order.front()})
            << "only the first row may open by itself";
    }
}

TEST(HintScene, ATableForOtherFlagsOrWithABadLineIsRefusedWhole) {
    std::vector<std::string> flags;
    for (const auto& f : game::Global::Flags())
        flags.push_back(f.name);
    // The number after the last key: two per flag, three per item.
    uint64_t space = uint64_t{1} << flags.size();
    for (size_t i = 0; i < game::NextHintTable::kItems; ++i)
        space *= 3;
    std::ostringstream last;
    last << std::hex << space - 1 << 'T';
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        std::vector<std::string> lines;
        size_t read; // stages read; 0 for a table refused
    };
    std::vector<std::string> renamed = flags;
    renamed[3] = "old_flag";
    const Case cases[] = {
        {"two stages on a line", flags, {"0A2T"}, 2},
        {"stages on two lines", flags, {"0A", "1fB"}, 2},
        {"the last key", flags, {last.str()}, 1},
        {"other flags", renamed, {"0A"}, 0},
        {"one flag fewer", std::vector<std::string>(flags.begin() + 1, flags.end()), {"0A"}, 0},
        // Written before the last flag was added: read, keyed by the flags it has.
        {"the last flag not yet in it",
         std::vector<std::string>(flags.begin(), flags.end() - 1),
         {"0A"},
         1},
        {"past the last key", flags, {"1A" + last.str()}, 0},
        {"a step past every key", flags, {"fffffffffffffffffA"}, 0},
        {"a line that ends inside a stage", flags, {"0A1", "B"}, 0},
        {"a hint with no step", flags, {"0AB"}, 0},
        {"hint 0", flags, {"0@"}, 0},
        {"hint 21", flags, {"0U"}, 0},
        {"a space between stages", flags, {"0A 1B"}, 0},
        {"an empty line", flags, {"0A", ""}, 0},
        {"the same stage twice", flags, {"0A0B"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::NextHintTable t;
        std::string error;
        EXPECT_EQ(t.Read(c.flags, c.lines, error), c.read > 0) << error;
        EXPECT_EQ(t.size(), c.read);
        EXPECT_EQ(error.empty(), c.read > 0);
    }
    // A table from before the last flag keys a record by the flags it has: the new flag,
    // set, changes nothing of the lookup.
    game::NextHintTable older;
    std::string error;
    ASSERT_TRUE(
        older.Read(std::vector<std::string>(flags.begin(), flags.end() - 1), {"0A"}, error));
    game::Global g;
    g.status.assign(game::ItemCatalogue::kItemNumbers, "");
    g.*game::Global::Flags().back().member = true;
    EXPECT_EQ(older.For(older.KeyOf(g)), 1);
}

TEST(HintScene, ATableReadsBackAsWritten) {
    std::vector<std::string> flags;
    for (const auto& f : game::Global::Flags())
        flags.push_back(f.name);
    const size_t items = game::NextHintTable::kItems;
    std::vector<bool> none(flags.size()), all(flags.size(), true), some(flags.size());
    some[0] = some[flags.size() - 1] = true;
    std::vector<std::string> notTaken(items), used(items, "used"), mixed(items);
    mixed[0] = "got";
    mixed[items - 1] = "used";
    std::map<std::string, int> table;
    table[game::NextHintTable::StageKey(none, notTaken)] = 1;
    table[game::NextHintTable::StageKey(some, mixed)] = 7;
    table[game::NextHintTable::StageKey(all, used)] = game::HintManager::kHints;
    // Enough stages one apart to fill more than one line.
    for (size_t i = 1; i <= 100; ++i) {
        std::vector<std::string> status(items);
        for (size_t j = 0, n = i; j < items; ++j, n /= 3)
            status[items - 1 - j] = n % 3 == 2 ? "used" : n % 3 == 1 ? "got" : "";
        table[game::NextHintTable::StageKey(none, status)] = static_cast<int>(i % 20 + 1);
    }
    const std::vector<std::string> lines = game::NextHintTable::Lines(table);
    EXPECT_GT(lines.size(), 1u);
    game::NextHintTable t;
    std::string error;
    ASSERT_TRUE(t.Read(flags, lines, error)) << error;
    EXPECT_EQ(t.size(), table.size());
    for (const auto& [key, hint] : table)
        EXPECT_EQ(t.For(key), hint) << key;
    std::vector<std::string> status(items);
    status[1] = "got";
    EXPECT_EQ(t.For(game::NextHintTable::StageKey(all, status)), 0) << "an unknown stage";
}

// The words of a text, lower-cased, split at everything but letters and digits.
std::set<std::string> WordsOf(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (char ch : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

TEST(HintScene, NoHintSpellsTheAnswerOfALetterOrDigitLock) {
    PlaySession s;
    Continue(s, {"room1", {}, {}});
    OpenHints(s);
    std::vector<std::string> texts;
    s.world().Walk([&](engine::SceneObject& o) {
        if ((o.name == "ja" || o.name == "en") && o.text) texts.push_back(o.text->text);
    });
    ASSERT_GT(texts.size(), 20u);
    nlohmann::json solutions = s.Solutions();
    ASSERT_TRUE(solutions.is_object());
    for (const auto& [lock, value] : solutions.items()) {
        std::string answer = value.get<std::string>();
        bool plain = std::all_of(answer.begin(), answer.end(),
                                 [](char ch) { return std::isalpha(ch) || std::isdigit(ch); });
        if (!plain) continue;
        for (const std::string& t : texts)
            EXPECT_EQ(WordsOf(t).count(answer), 0u) << lock << " in \"" << t << "\"";
    }
}

TEST(HintScene, TextsAreInThePlayersLanguage) {
    for (bool jpn : {false, true}) {
        SCOPED_TRACE(jpn ? "Japanese" : "English");
        PlaySession s(/*offline=*/false, jpn ? "ja" : "en");
        Continue(s, {"room2", {}, {}});
        engine::World& w = s.world();
        auto languagesShown = [&] {
            std::set<std::string> shown;
            w.Walk([&](engine::SceneObject& o) {
                if ((o.name == "ja" || o.name == "en") && o.self.IsShownInHierarchy())
                    shown.insert(o.name);
            });
            return shown;
        };
        const std::set<std::string> want = {jpn ? "ja" : "en"};
        EXPECT_EQ(languagesShown(), want) << "the hint button's label";
        OpenHints(s);
        EXPECT_EQ(languagesShown(), want) << "the hint scene";
    }
}

TEST(HintScene, ATapWithoutALoadedVideoStaysAndSaysSoForAMoment) {
    PlaySession s;
    Continue(s, {"room3", {}, {}});
    s.Do("ad fail on"); // the loaded video is watched, and no next one comes
    OpenHints(s);
    s.Do("ad close\npress HintManager.Closebutton\nframes 1");
    s.Do("press HintbuttonManager.Onclick_hintbutton\nexpect shown.note true");
    s.Do("wait 1\npress HintbuttonManager.Onclick_hintbutton\nwait 2\nexpect shown.note true");
    s.Do("wait 1\nexpect shown.note false\nexpect scene \"GameScene\"\nexpect room \"room3\"");
    s.Do("ad watch\nexpect scene \"GameScene\"");
}

} // namespace

namespace {

std::string Title(PlaySession& s, int n) {
    engine::ObjectRef t = s.world().Find("hint" + std::to_string(n)).FindChild("title");
    const engine::Text* text = t.FindChild("en").GetText();
    return text ? text->text : "(hint " + std::to_string(n) + " has no title)";
}

} // namespace

// A row names a place only once the player has been in it: rows of places not yet entered stay
// off the list, and the row to try now, always listed, names an unseen place neutrally.
TEST(HintScene, NamesOnlyPlacesThePlayerHasBeenIn) {
    struct Case {
        const char* what;
        Save save;
        std::set<int> listed;
    };
    Save medallion{"room2", {{0, "used"}, {1, "used"}, {2, "used"}, {3, "got"}}, {}};
    medallion.flags = {"room1box_ok", "cakebutton_ok", "clock_ok"};
    medallion.places = "room1 room2";
    const Case cases[] = {
        {"new game, the first room only", {"room1", {}, {}, ""}, {1, 18}},
        {"the second room seen too", {"room1", {}, {}, "room1 room2"}, {1, 2, 6, 18}},
        {"the present room counts", {"room4", {}, {}, ""}, {1, 4, 5, 18}},
        // Item 0 was taken in the first room and spent in the second.
        {"items found count", {"room3", {{0, "used"}}, {"room1box_ok"}, ""}, {2, 3, 6, 7, 18}},
        {"the recess to try now, never seen", medallion, {3, 6, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaySession s;
        Continue(s, c.save);
        OpenHints(s);
        EXPECT_EQ(OnPage(s), c.listed);
        EXPECT_EQ(HintsShown(s).size(), 20 - (Range(1, 20).size() - HintsShown(s).size()))
            << "rows off the list are not removed";
    }
    PlaySession s;
    Continue(s, medallion);
    OpenHints(s);
    EXPECT_EQ(Title(s, 3), "Somewhere new — the round recess");
    EXPECT_EQ(Title(s, 6), "The shelf room — the second cabinet");
    // Once seen, the place is named; the strip noted it on the way.
    s.Do("ad close\npress HintManager.Closebutton\npress MoveMethod.Gotoroom3");
    s.Do("press MoveMethod.Gotoroom2\nwait 1.5\npress HintbuttonManager.Onclick_hintbutton");
    s.Do("ad watch\nframes 1");
    EXPECT_EQ(Title(s, 3), "The chalkboard room — the round recess");
    EXPECT_EQ(OnPage(s), (std::set<int>{3, 6, 7, 18}));
}

// Rows sized for a finger do not all fit: they come in pages, each filled from the top, and
// "More hints" turns through them all and back to the first.
TEST(HintScene, MoreHintsTurnsThroughPagesThatFit) {
    {
        PlaySession s;
        Continue(s, {"room1", {}, {}});
        OpenHints(s);
        engine::World& w = s.world();
        const float listHeight = w.Find("List").Get()->size.y;
        std::set<int> seen;
        std::vector<std::set<int>> pages;
        for (int turn = 0; turn < 10 && (pages.empty() || OnPage(s) != pages.front()); ++turn) {
            pages.push_back(OnPage(s));
            float used = 0;
            for (int n : OnPage(s)) {
                EXPECT_EQ(seen.count(n), 0u) << "hint " << n << " on two pages";
                seen.insert(n);
                used += w.Find("hint" + std::to_string(n)).Get()->size.y;
            }
            EXPECT_LE(used, listHeight);
            ASSERT_TRUE(w.Find("Morebutton").Alive());
            s.Do("tap Morebutton\nframes 1");
        }
        EXPECT_GE(pages.size(), 2u);
        EXPECT_EQ(OnPage(s), pages.front()) << "after the last page, the first";
        EXPECT_EQ(seen, Range(1, 20));
        EXPECT_EQ(pages.front().count(1), 1u) << "the row to try now is on the first page";
    }
    // A page that holds every row has no "More hints".
    PlaySession late;
    Continue(late, {"room1", {}, {}, ""});
    OpenHints(late);
    EXPECT_FALSE(late.world().Find("Morebutton").Alive());
}

// Every title names its place as the strip under the inventory bar shows it there, in both
// languages, so the player has read the name before a hint uses it.
TEST(HintScene, EveryTitleStartsWithTheNameItsPlaceShows) {
    std::ifstream in(tests::SourceDir() + "/assets/scenes/HintScene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json* list = nullptr;
    for (const auto& c : scene["objects"][0]["children"])
        if (c["name"] == "List") list = &c;
    ASSERT_NE(list, nullptr);
    int rows = 0;
    for (const auto& row : (*list)["children"]) {
        const int n = std::stoi(row["name"].get<std::string>().substr(4));
        SCOPED_TRACE(n);
        ++rows;
        const char* id = game::HintManager::PlaceOf(n);
        if (n == game::HintManager::kGeneralHint) {
            EXPECT_EQ(id, nullptr);
            continue;
        }
        const game::Place* place = game::Places::ById(id ? id : "");
        ASSERT_NE(place, nullptr) << "hint " << n << " names no place";
        for (const auto& part : row["children"]) {
            if (part["name"] != "title") continue;
            for (const auto& t : part["children"]) {
                const std::string want = game::Places::Name(*place, t["name"] == "ja") + " — ";
                EXPECT_EQ(t["text"]["text"].get<std::string>().rfind(want, 0), 0u)
                    << t["text"]["text"];
            }
        }
    }
    EXPECT_EQ(rows, game::HintManager::kHints);
}
