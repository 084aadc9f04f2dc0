// The shared lock mechanisms over real scene objects: the colour grid's rows and cycles, the
// five-position dials, and the sequence lock's final-token test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "engine/scene/World.h"
#include "game/rooms/ColorGridLock.h"
#include "game/rooms/SequenceLock.h"

namespace {

struct NoAssets : engine::AssetSource {
    std::shared_ptr<const engine::Prefab> LoadPrefab(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<const engine::Prefab> LoadScenePrefab(const std::string&) override {
        return nullptr;
    }
    std::vector<engine::ObjectRef> Build(engine::World&, const engine::Prefab&,
                                         engine::ObjectRef) override {
        return {};
    }
    bool Call(engine::Controller&, const std::string&, const engine::Arg&) override {
        return false;
    }
};

// A lock of two rows of six pictures, bound as the class table binds them.
struct Grid : ::testing::Test {
    NoAssets assets;
    engine::World world{engine::Services{}, assets};

    game::ColorGridLock Make(const std::string& order, const std::string& cycle) {
        game::ColorGridLock lock({.rows = "ab", .order = order, .cycle = cycle});
        for (auto& row : lock.pictures)
            for (auto& p : row)
                p = world.CreateObject("pic");
        return lock;
    }

    // The symbols of the shown pictures of a row, in field order.
    static std::string Shown(const game::ColorGridLock& lock, int row) {
        std::string s;
        for (std::size_t i = 0; i < lock.pictures[row].size(); ++i)
            if (lock.pictures[row][i].IsShown()) s += lock.layout().order[i];
        return s;
    }
};

TEST_F(Grid, EachCycleStepsThroughItsOrderAndWraps) {
    struct Case {
        const char* order;
        const char* cycle;
        const char* steps; // what the row shows after each tap from the start
    };
    for (const Case& c : {Case{"wprybg", "wprybg", "prybgw"}, Case{"wbgpry", "wbgpry", "bgpryw"}}) {
        auto lock = Make(c.order, c.cycle);
        lock.ResetAll();
        EXPECT_EQ(Shown(lock, 0), "w");
        EXPECT_EQ(lock.answers[0], "w");
        for (const char* s = c.steps; *s; ++s) {
            lock.Advance(0, lock.answers[0][0]);
            EXPECT_EQ(Shown(lock, 0), std::string(1, *s)) << c.cycle;
            EXPECT_EQ(lock.answers[0], std::string(1, *s));
        }
        EXPECT_EQ(Shown(lock, 1), "w") << "a tap moves only its own row";
        EXPECT_EQ(lock.answers[1], "w");
    }
}

TEST_F(Grid, MatchesComparesEveryRowAndTheLength) {
    auto lock = Make("wprybg", "wprybg");
    lock.Set(0, 'b');
    lock.Set(1, 'g');
    EXPECT_TRUE(lock.Matches("bg"));
    EXPECT_FALSE(lock.Matches("bw"));
    EXPECT_FALSE(lock.Matches("b")) << "a solution of the wrong length never matches";
    lock.ResetAll();
    EXPECT_EQ(Shown(lock, 0), "w");
    EXPECT_EQ(lock.answers[0], "w");
}

TEST_F(Grid, DialsWriteRowLetterAndPositionAndWrapAfterFive) {
    game::ColorGridLock dials(game::GridLayout::Dials("ab"));
    for (auto& row : dials.pictures)
        for (auto& f : row)
            f = world.CreateObject("face");
    dials.ResetAll();
    EXPECT_EQ(dials.answers[0], "a1");
    EXPECT_TRUE(dials.pictures[0][0].IsShown());
    EXPECT_FALSE(dials.pictures[0][1].IsShown());
    dials.Advance(1, '5');
    EXPECT_EQ(dials.answers[1], "b1") << "after 5 comes 1";
    dials.Advance(0, '1');
    dials.Advance(0, '2');
    EXPECT_EQ(dials.answers[0], "a3");
    EXPECT_TRUE(dials.pictures[0][2].IsShown());
    EXPECT_TRUE(dials.Matches("31"));
    EXPECT_FALSE(dials.Matches("13"));
}

TEST(GridLayout, NamesFillInRowAndSymbol) {
    game::GridLayout l{.rows = "abc", .order = "wb", .cycle = "wb"};
    EXPECT_EQ(l.Name("%r_%s", 1, 'w'), "b_w");
    EXPECT_EQ(l.Name("u%r_answer", 2), "uc_answer");
    EXPECT_EQ(l.Name(l.tapOp, 0, 'b'), "Onclick_ab");
}

TEST(SequenceLock, OnlyTheFinalTokenTestsAndTheRunMayStartAnywhere) {
    game::SequenceLock lock({"lu", "ld", "rd"});
    EXPECT_EQ(lock.Solution(), "luldrd");
    std::string buffer = "rd"; // an authored starting value
    EXPECT_FALSE(lock.Press(buffer, "ru"));
    EXPECT_FALSE(lock.Press(buffer, "lu"));
    EXPECT_FALSE(lock.Press(buffer, "ld"));
    EXPECT_TRUE(lock.Press(buffer, "rd"));
    EXPECT_EQ(buffer, "rdrululdrd") << "the buffer is never cleared";
    // A wrong token inside the run means entering it again in full.
    std::string b2;
    for (const char* t : {"lu", "ru", "rd"})
        EXPECT_FALSE(lock.Press(b2, t));
    // A buffer that holds the solution tests only on the final token's press.
    std::string b3 = "luldrd";
    EXPECT_FALSE(lock.Press(b3, "lu"));
    EXPECT_TRUE(lock.Press(b3, "rd"));
}

// A press of the final token that does not open is wrong unless its latest presses may be the
// start of the solution (the final token may also come earlier in it).
TEST(SequenceLock, AFinalPressIsWrongUnlessThePlayerMayBePartwayThrough) {
    using Tokens = std::vector<std::string>;
    const game::SequenceLock lamp(game::SequenceLock::Letters("acbcab"));
    struct Case {
        Tokens entered;
        bool wrong;
    } cases[] = {
        {{"b"}, true},
        {{"a", "b"}, true},
        {{"a", "c", "b"}, false},           // the solution's first three
        {{"c", "c", "a", "c", "b"}, false}, // after other presses
        {{"a", "c", "b", "a", "a", "b"}, true},
        {{"c", "a", "b", "c", "c", "b"}, true},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& t : c.entered)
            joined += t;
        EXPECT_EQ(lamp.Wrong(c.entered), c.wrong) << joined;
    }
    EXPECT_EQ(lamp.Length(), 6u);
    EXPECT_TRUE(game::SequenceLock({"rd"}).Wrong({"rd"})) << "a one-press solution has no start";
}

TEST(SequenceLock, SplitFindsTheButtonsTokensOrNothing) {
    using Tokens = std::vector<std::string>;
    const Tokens dirs = {"lu", "ld", "ru", "rd"};
    EXPECT_EQ(game::SequenceLock::Split("luldrdru", dirs), (Tokens{"lu", "ld", "rd", "ru"}));
    EXPECT_EQ(game::SequenceLock::Split("luxd", dirs), std::nullopt);
    EXPECT_EQ(game::SequenceLock::Split("lul", dirs), std::nullopt) << "a token cut short";
    EXPECT_EQ(game::SequenceLock::Split("", dirs), std::nullopt);
    // Where tokens overlap, a split that uses the whole text is found.
    EXPECT_EQ(game::SequenceLock::Split("abc", Tokens{"ab", "a", "bc"}), (Tokens{"a", "bc"}));
}

} // namespace
