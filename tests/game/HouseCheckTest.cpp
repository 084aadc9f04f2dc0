// What the class tables declare about items and rooms, and the whole-house check over them.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "game/HouseCheck.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/rooms/parts/RoomClass.h"
#include "game/rooms/parts/RoomController.h"
#include "tests/support/TestPaths.h"

namespace {

using Kind = engine::ProgressFact::Kind;
using game::ItemCatalogue;

// A house whose every real item is placed once and spent once, and whose one doorway leads to
// "room1".
engine::ClassInfo SoundHouse() {
    engine::ClassInfo house;
    house.name = "House";
    // Item numbers run from 0 to kRealItems - 1. The handler names carry the number, so a problem
    // found below can be traced to its fact: item 4 is placed by 'OnGet4' and spent by 'Use4'.
    for (int n = 0; n < ItemCatalogue::kRealItems; ++n) {
        house.facts.push_back({Kind::Places, "OnGet" + std::to_string(n), "", n});
        house.facts.push_back({Kind::Spends, "Use" + std::to_string(n), "", n});
    }
    // For a Moves fact the third field is the target room and no item is given. The check turns
    // "room1" into the template path GameScenes/room1.json.
    house.facts.push_back({Kind::Moves, "Gotoroom1", "room1"});
    return house;
}

// Runs the check over a single house. Every path counts as present except those listed in missing,
// so no case depends on the files on disk, and a case withholds an asset just by naming its path.
std::vector<std::string> Check(const engine::ClassInfo& house,
                               std::vector<std::string> missing = {}) {
    auto present = [&](const std::string& path) {
        for (const auto& m : missing)
            if (m == path) return false;
        return true;
    };
    // The text paired with the house is the prefix the problems quote, so the expected strings
    // below have to repeat it exactly. The same predicate answers both of the check's questions
    // about presence.
    return game::CheckHouseFacts({{"GameScenes/house.json: object 'house'", &house}}, present,
                                 present);
}

// Removes every fact of this kind for the item and leaves its facts of other kinds. Dropping
// Places for item 9 keeps 'Use9', so the item is still spent but no longer has a source.
void Drop(engine::ClassInfo& house, Kind kind, int item) {
    std::erase_if(house.facts, [&](const auto& f) { return f.kind == kind && f.item == item; });
}

TEST(HouseCheck, EachItemPlacedOnceSpentSomewhereWithPicturesAndEveryRoomAuthored) {
    // The unedited house must give no problem at all; otherwise the single problem expected in
    // each case below could not be put down to its edit.
    EXPECT_TRUE(Check(SoundHouse()).empty());
    struct Case {
        const char* what;
        std::function<void(engine::ClassInfo&)> edit;
        std::vector<std::string> missing;
        const char* wants; // a part of the one problem, "" for none
    };
    const int side = 6; // spending item 6 opens nothing
    const std::vector<Case> cases = {
        {"a second pickup",
         [](auto& h) {
             // Item 4 already has 'OnGet4' from SoundHouse, so this makes two Places facts. The
             // problem lists the handlers in the order of the facts, 'OnGet4' before 'Again'.
             h.facts.push_back({Kind::Places, "Again", "", 4});
         },
         {},
         "item 4 is placed 2 times, where one pickup may hold it: "
         "GameScenes/house.json: object 'house': House handler 'OnGet4'; "
         "GameScenes/house.json: object 'house': House handler 'Again'"},
        {"no pickup",
         [](auto& h) { Drop(h, Kind::Places, 9); },
         {},
         "item 9 is in the item catalogue, but no pickup"},
        {"made, not picked up",
         [](auto& h) {
             // With its Places fact gone, item 3 has only the Makes fact as its source, while
             // 'Use3' still spends it. Making an item therefore counts as a way to get it, and no
             // problem is expected.
             Drop(h, Kind::Places, 3);
             h.facts.push_back({Kind::Makes, "OnGet1", "", 3});
         },
         {},
         ""},
        {"spent nowhere",
         [](auto& h) { Drop(h, Kind::Spends, 2); },
         {},
         "item 2 (placed by GameScenes/house.json: object 'house': House handler 'OnGet2') is "
         "spent nowhere"},
        // A side branch needs a spot that spends it like any other item: the solver refuses an
        // item carried and never spent.
        {"a side branch spent nowhere",
         [side](auto& h) { Drop(h, Kind::Spends, side); },
         {},
         "is spent nowhere: no use spot or handler of the house's files spends it (every item "
         "needs one, a side branch too)"},
        {"no icon", nullptr, {"icons/icon7"}, "icons/icon7: item 7 (placed by"},
        {"no item view", nullptr, {"about/Item7.json"}, "about/Item7.json: item 7 (placed by"},
        {"a doorway to no room",
         nullptr,
         {"GameScenes/room1.json"},
         "GameScenes/house.json: object 'house': House handler 'Gotoroom1' moves to room 'room1', "
         "which has no template GameScenes/room1.json"},
    };
    for (const Case& c : cases) {
        // Each case edits a fresh house, so one case's dropped or added facts can't leak into the
        // next.
        engine::ClassInfo house = SoundHouse();
        // A null edit leaves the std::function empty, and calling an empty one would throw. Those
        // cases vary only the missing paths.
        if (c.edit) c.edit(house);
        std::vector<std::string> p = Check(house, c.missing);
        // An empty wants means no problem is expected. The continue is needed because the checks
        // below require exactly one.
        if (!*c.wants) {
            EXPECT_TRUE(p.empty()) << c.what << ": " << p.front();
            continue;
        }
        // This must stop the test rather than go on, since p[0] is read next. Exactly one problem
        // also shows that a single mistake isn't reported twice under different rules.
        ASSERT_EQ(p.size(), 1u) << c.what;
        EXPECT_NE(p[0].find(c.wants), std::string::npos) << c.what << ": " << p[0];
    }
}

// A small room whose fields the class tables below bind to pickups and a sequence lock, and whose
// steps stand in for a room's own code.
struct Trial : game::room::RoomController {
    engine::ObjectRef Item0;
    engine::ObjectRef Item1;
    std::string buffer, solution;
    std::vector<std::string> seen; // what the room's own steps saw of the record, in order

    // Reads the record through Global::instance, so a test must point that at a live Global before
    // invoking the handler.
    void Look() { seen.push_back(game::Global::instance->open_memo ? "set" : "clear"); }
    // A planted fault: a step that changes the progress by hand instead of declaring it.
    void SetsByHand() { game::Global::instance->open_ceiling = true; }
};

// Runs the class's load checks in order against an object with no authored values, each adding its
// problems to the same list. An empty result means that no check objected.
std::vector<std::string> LoadProblems(const engine::ClassInfo& info) {
    std::map<std::string, engine::FieldValue> values;
    engine::AuthoredController a{values, [](const std::string&) { return true; }};
    std::vector<std::string> problems;
    for (const auto& check : info.checks)
        check(a, problems);
    return problems;
}

TEST(HouseCheck, PartsDeclareWhatTheyPlaceSpendAndSetAndRefuseWhatTheGameCannotKeep) {
    using namespace game::room;
    using C = Trial;
    engine::ClassInfo info =
        RoomClass<C>("Trial")
            .Pickup(ROOM_FIELD(Item0), "OnGetItem0", 0)
            .UseSpot("Useitem0", 0, kTap, nullptr)
            .Sequence(ROOM_FIELD(buffer), ROOM_FIELD(solution), LetterButtons<C>("ab"),
                      {.sets = &game::Global::room1box_ok})
            .Build();
    // The three facts follow the order of the builder calls: pickup, use spot, lock. The size is
    // asserted first because the lines below index up to 2.
    ASSERT_EQ(info.facts.size(), 3u);
    EXPECT_EQ(info.facts[0].kind, Kind::Places);
    EXPECT_EQ(info.facts[0].op, "OnGetItem0");
    EXPECT_EQ(info.facts[1].kind, Kind::Spends);
    EXPECT_EQ(info.facts[2].kind, Kind::Sets);
    // The flag was given as a member pointer, yet the fact carries its name as text. byLock marks
    // that solving the lock sets it, not a handler's declared effect.
    EXPECT_EQ(info.facts[2].name, "room1box_ok");
    EXPECT_TRUE(info.facts[2].byLock);

    // An item beyond the catalogue, and a flag no save keeps, are load errors of every file
    // that authors the class.
    engine::ClassInfo bad =
        RoomClass<C>("Bad")
            .Pickup(ROOM_FIELD(Item1), "OnGetItem1", ItemCatalogue::kRealItems)
            .Sequence(ROOM_FIELD(buffer), ROOM_FIELD(solution), LetterButtons<C>("ab"),
                      {.sets = &game::Global::num_input})
            .Build();
    // The problems are joined so that the searches below don't depend on their order or on other
    // problems being present.
    std::string all;
    for (const auto& p : LoadProblems(bad))
        all += p + "\n";
    // kRealItems is the first number past the catalogue, which makes it the smallest number that
    // must be refused.
    EXPECT_NE(all.find("handler 'OnGetItem1' names item " +
                       std::to_string(ItemCatalogue::kRealItems) +
                       ", which is not in the item catalogue"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("the lock's opening sets a flag that is not one of Global's progress flags"),
              std::string::npos)
        << all;
}

// Keeps the error lines in order and drops the information lines, so a test can count exactly what
// was reported.
struct Lines : engine::Log {
    std::vector<std::string> errors;
    void Info(const std::string&) override {}
    void Error(const std::string& line) override { errors.push_back(line); }
};

// The framework performs what a handler declares, after the room's own steps and in the declared
// order, only while its guard holds; a step that changes the progress itself is reported.
TEST(HouseCheck, AHandlerChangesTheProgressOnlyThroughTheEffectsItDeclares) {
    using namespace game::room;
    using game::Global;
    using C = Trial;
    engine::ClassInfo info =
        RoomClass<C>("Trial")
            .Op("Memo", &C::Look,
                Does<C>{.when = !IsSet(&Global::clock_ok),
                        .effects = {SetFlag(&Global::open_memo), ClearFlag(&Global::room1box_ok)},
                        .cue = !IsSet(&Global::clock_ok) && Taken(3)})
            .Op("Fault", &C::SetsByHand)
            .Build();
    // Both facts come from Memo, in the order its effects are listed. Fault adds none, because the
    // tables can't see what its step does by hand.
    ASSERT_EQ(info.facts.size(), 2u);
    EXPECT_EQ(info.facts[0].kind, Kind::Sets);
    EXPECT_EQ(info.facts[0].name, "open_memo");
    EXPECT_EQ(info.facts[1].kind, Kind::Clears);
    EXPECT_EQ(info.facts[1].name, "room1box_ok");

    engine::Registry registry;
    // Declared before the world that receives its address, so it is destroyed after that world.
    Lines log;
    engine::DataLoader loader(tests::DataDir() + "/smoke", registry, nullptr);
    engine::World world(engine::Services{.log = &log}, loader);
    engine::ObjectRef object = world.CreateObject("Trial");
    auto& c = static_cast<Trial&>(*world.AddController(object, info.create()));
    Global g;
    // Every item starts with an empty status, which means not taken, and the array is long enough
    // for status[3] below.
    g.status.assign(ItemCatalogue::kItemNumbers, "");
    // Puts the previous instance back on every way out, including a failed assertion. It is
    // declared after g and so destroyed before it, which keeps the instance from pointing at a
    // dead Global.
    struct Current {
        Global* kept = Global::instance;
        ~Current() { Global::instance = kept; }
    } current;
    // This has to follow the construction of current, which reads the old instance at that moment.
    Global::instance = &g;
    // Starts set so that the ClearFlag effect has something visible to do.
    g.room1box_ok = true;

    const engine::OpInfo* memo = info.FindOp("Memo");
    EXPECT_FALSE(memo->available(c)) << "the cue reads the record: item 3 not taken";
    g.status[3] = "got";
    EXPECT_TRUE(memo->available(c));
    memo->invoke(c, {});
    EXPECT_EQ(c.seen, std::vector<std::string>{"clear"}) << "the steps run before the effects";
    EXPECT_TRUE(g.open_memo);
    EXPECT_FALSE(g.room1box_ok);
    // Clearing open_memo makes a second run visible, and setting clock_ok makes the guard
    // !IsSet(clock_ok) false. If the guard were ignored, open_memo would be set again.
    g.open_memo = false;
    g.clock_ok = true;
    memo->invoke(c, {});
    EXPECT_FALSE(g.open_memo) << "the guard holds the handler back";
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    // Fault declares no effects, so the change to open_ceiling must produce one error naming the
    // class, the handler and the flag. Memo's declared changes produced none.
    info.FindOp("Fault")->invoke(c, {});
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Trial.Fault changed the saved progress by itself (flag "
                                 "'open_ceiling' set)"),
              std::string::npos)
        << log.errors[0];
}

TEST(HouseCheck, AGuardKeepsItsExpression) {
    using namespace game::room;
    using game::Global;
    const Cond c = (IsSet(&Global::room4button_ok) && !Taken(4)) || !(Spent(5) || Spent(6));
    // The text keeps the brackets that show the grouping and writes flags by name and items by
    // number.
    EXPECT_EQ(c.Text(), "(IsSet(room4button_ok) && !Taken(4)) || !(Spent(5) || Spent(6))");
    EXPECT_EQ(c.kind(), Cond::Kind::Or);
    // The path goes from the Or to its left side, the And, then to that side's right operand
    // !Taken(4), and then inside the negation to Taken(4).
    EXPECT_EQ(c.a().b().a().item(), 4);
}

} // namespace
