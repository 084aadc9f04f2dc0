// What the solver counts as visible, checked against the real renderer: in a few states of the
// game, hiding an object counted visible changes the picture, and hiding one counted covered
// (under an opaque panel) does not.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/desktop/Screenshot.h"
#include "app/headless/Driver.h"
#include "engine/scene/World.h"
#include "tests/support/TestPaths.h"
#include "tools/solve/Sight.h"

namespace {

class SightScreenshotTest : public ::testing::Test {
  protected:
    SightScreenshotTest() {
        app::AppOptions o;
        o.headless = true;
        o.memoryStore = true;
        o.lang = "en";
        o.noMotion = true;
        o.assetDir = tests::AssetDir();
        driver_ = std::make_unique<app::Driver>(o, sink_);
    }
    ~SightScreenshotTest() override { std::filesystem::remove(file_); }

    void Play(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            std::string error;
            ASSERT_TRUE(driver_->Execute(l, error)) << l << ": " << error;
        }
    }

    std::vector<unsigned char> Picture() {
        std::string error;
        EXPECT_TRUE(app::RenderScreenshot(world(), tests::AssetDir(), file_, error)) << error;
        int w = 0, h = 0, c = 0;
        unsigned char* p = stbi_load(file_.c_str(), &w, &h, &c, 3);
        if (!p) return {};
        std::vector<unsigned char> pixels(p, p + static_cast<size_t>(w) * h * 3);
        stbi_image_free(p);
        return pixels;
    }

    // Every object of the frame with a picture, its picture hidden in turn: one counted
    // covered must leave the picture as it is, one counted visible must change it, unless a
    // picture drawn later lies over it (the solver cannot tell a sprite's clear parts, so only
    // opaque panels cover). Returns how many were counted visible and covered.
    std::pair<int, int> CheckAgainstPictures() {
        engine::World& w = world();
        const auto seen = solve::VisibleObjects(w);
        const std::set<const engine::SceneObject*> visible(seen.begin(), seen.end());
        const std::vector<unsigned char> base = Picture();
        std::vector<engine::SceneObject*> drawn;
        w.Walk([&](engine::SceneObject& o) {
            if (!o.destroyed && o.self.IsShownInHierarchy() && o.tag != engine::World::kCueTag &&
                o.image && o.image->color.a > 0.01f && !o.image->sprite.empty())
                drawn.push_back(&o);
        });
        // At most about 30 of them, spread over the draw order: each costs a picture.
        const size_t step = std::max<size_t>(1, drawn.size() / 30);
        int shown = 0, covered = 0;
        for (size_t i = 0; i < drawn.size(); i += step) {
            engine::SceneObject* o = drawn[i];
            const bool counted = visible.count(o) > 0;
            const float alpha = o->image->color.a;
            o->image->color.a = 0;
            const bool changes = Picture() != base;
            o->image->color.a = alpha;
            (counted ? shown : covered) += 1;
            if (!counted) {
                EXPECT_FALSE(changes) << o->name << " counted covered, but it shows";
            } else if (!changes) {
                EXPECT_TRUE(UnderLaterPicture(drawn, i))
                    << o->name << " counted visible, but hiding it changes nothing";
            }
        }
        return {shown, covered};
    }

    bool UnderLaterPicture(const std::vector<engine::SceneObject*>& drawn, size_t i) {
        const engine::Placement a = world().PlacementOf(*drawn[i]);
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const engine::Placement b = world().PlacementOf(*drawn[j]);
            if (std::abs(a.centre.x - b.centre.x) < a.halfSize.x + b.halfSize.x &&
                std::abs(a.centre.y - b.centre.y) < a.halfSize.y + b.halfSize.y)
                return true;
        }
        return false;
    }

    engine::World& world() { return driver_->game().world(); }

    std::ostringstream sink_;
    std::unique_ptr<app::Driver> driver_;
    std::string file_ = (std::filesystem::temp_directory_path() /
                         ("tenrooms_sight_" + std::to_string(getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                            .string();
};

const std::vector<std::string> kIntoTheGame = {"fps 10", "wait 4.5",
                                               "press TitleManager.PushStartButton", "wait 4.5",
                                               "press Opening2SceneManager.Startbutton"};

TEST_F(SightScreenshotTest, TheRoomIsVisibleAndAnOpenCloseUpCoversIt) {
    Play(kIntoTheGame);
    auto [roomShown, roomCovered] = CheckAgainstPictures();
    EXPECT_GT(roomShown, 3);
    // The sofa's close-up: an opaque panel over the room.
    Play({"press Room1Manager.Sofabutton"});
    auto [shown, covered] = CheckAgainstPictures();
    EXPECT_GT(shown, 0);
    EXPECT_GT(covered, 2) << "the room behind the close-up should count as covered";
    (void)roomCovered;
}

TEST_F(SightScreenshotTest, ALockViewWithItsKeyUnderTheLid) {
    Play(kIntoTheGame);
    Play({"press MoveMethod.Gotoroom1_table"});
    EXPECT_GT(CheckAgainstPictures().first, 3);
}

} // namespace
