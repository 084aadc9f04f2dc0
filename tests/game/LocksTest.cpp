// The shared lock mechanisms over real scene objects: the colour grid's rows and cycles, the
// five-position dials, and the sequence lock's final-token test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "engine/scene/World.h"
#include "game/rooms/ColorGridLock.h"
#include "game/rooms/DialLock.h"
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

// Two rows of six pictures in a given field order, as a controller would hold them.
struct Grid : ::testing::Test {
    NoAssets assets;
    engine::World world{engine::Services{}, assets};
    std::vector<std::vector<engine::ObjectRef>> pictures{2, std::vector<engine::ObjectRef>(6)};
    std::string answers[2] = {"?", "?"};

    std::unique_ptr<game::ColorGridLock> Make(const std::string& order, const std::string& cycle) {
        std::vector<game::ColorGridLock::Row> rows;
        for (int r = 0; r < 2; ++r) {
            game::ColorGridLock::Row row;
            for (auto& p : pictures[r]) {
                p = world.CreateObject("pic");
                row.pictures.push_back(&p);
            }
            row.answer = &answers[r];
            rows.push_back(row);
        }
        return std::make_unique<game::ColorGridLock>(rows, order, cycle);
    }

    // The symbols of the shown pictures of a row, in field order.
    std::string Shown(int row, const std::string& order) {
        std::string s;
        for (int i = 0; i < 6; ++i)
            if (pictures[row][i].IsShown()) s += order[i];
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
        lock->ResetRow(0);
        lock->ResetRow(1);
        EXPECT_EQ(Shown(0, c.order), "w");
        EXPECT_EQ(answers[0], "w");
        for (const char* s = c.steps; *s; ++s) {
            lock->Advance(0, answers[0][0]);
            EXPECT_EQ(Shown(0, c.order), std::string(1, *s)) << c.cycle;
            EXPECT_EQ(answers[0], std::string(1, *s));
        }
        EXPECT_EQ(Shown(1, c.order), "w") << "a tap moves only its own row";
        EXPECT_EQ(answers[1], "w");
    }
}

TEST_F(Grid, ShowStartLeavesAnswersAndMatchesStopsAtTheFirstDifference) {
    auto lock = Make("wprybg", "wprybg");
    lock->Set(0, 'r');
    lock->ShowStartAll();
    EXPECT_EQ(Shown(0, "wprybg"), "w");
    EXPECT_EQ(answers[0], "r");
    lock->ResetAnswers();
    EXPECT_EQ(answers[0], "w");
    lock->Set(0, 'b');
    lock->Set(1, 'g');
    EXPECT_TRUE(lock->Matches("bg"));
    EXPECT_FALSE(lock->Matches("bw"));
    EXPECT_FALSE(lock->Matches("b")) << "a solution of the wrong length never matches";
}

TEST_F(Grid, DialsWriteRowLetterAndPositionAndWrapAfterFive) {
    std::vector<engine::ObjectRef> faces(10);
    for (auto& f : faces)
        f = world.CreateObject("face");
    std::string a, b;
    game::DialLock dials("ab", {{{&faces[0], &faces[1], &faces[2], &faces[3], &faces[4]}, &a},
                                {{&faces[5], &faces[6], &faces[7], &faces[8], &faces[9]}, &b}});
    dials.ResetRow(0);
    dials.ResetRow(1);
    EXPECT_EQ(a, "a1");
    EXPECT_TRUE(faces[0].IsShown());
    EXPECT_FALSE(faces[1].IsShown());
    dials.Advance(1, '5');
    EXPECT_EQ(b, "b1") << "after 5 comes 1";
    dials.Advance(0, '1');
    dials.Advance(0, '2');
    EXPECT_EQ(a, "a3");
    EXPECT_TRUE(faces[2].IsShown());
    EXPECT_TRUE(dials.Matches("31"));
    EXPECT_FALSE(dials.Matches("13"));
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

} // namespace
