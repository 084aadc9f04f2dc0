/*
 * Checks how a scene tree becomes a flat draw list, which pictures a tree or a prefab needs and at
 * what pixel size, and how the canvas is fitted into a window. The fixture's tests fill a small
 * world, change fields through the ObjectRef, and then ask for the list, its hash or the sprite
 * sizes. None of them ticks the world, so destroyed objects are still in the tree when the list is
 * built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/Loader.h"
#include "engine/data/Prefab.h"
#include "engine/data/Registry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::DrawItem;
using engine::ObjectRef;

class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() : loader_(tests::AssetDir(), registry_, nullptr), world_({}, loader_) {}

    ObjectRef Box(const std::string& name, engine::Vec2 pos, ObjectRef parent = {}) {
        ObjectRef r = world_.CreateObject(name, parent);
        r.Get()->local.position = pos;
        r.Get()->size = {100, 50};
        r.Get()->image.emplace();
        r.Get()->image->sprite = name;
        return r;
    }
    std::vector<std::string> Sprites() {
        std::vector<std::string> out;
        for (const DrawItem& d : engine::BuildDrawList(world_))
            out.push_back(d.sprite);
        return out;
    }

    // Built in this order: the loader takes the registry and the world takes the loader, so moving
    // a field up would hand over an object not yet constructed.
    engine::Registry registry_;
    engine::DataLoader loader_;
    engine::World world_;
};

TEST_F(DrawListTest, TreeOrderWithoutHiddenOrDestroyedObjects) {
    ObjectRef a = Box("a", {0, 0});
    Box("a1", {0, 0}, a);
    ObjectRef hidden = Box("hidden", {0, 0}, a);
    Box("under_hidden", {0, 0}, hidden);
    // Hiding one object takes its subtree with it: under_hidden keeps its own shown flag and must
    // still be missing.
    hidden.Get()->shown = false;
    ObjectRef gone = Box("gone", {0, 0});
    world_.Destroy(gone); // marked: still in the tree until the frame ends, never drawn
    Box("b", {0, 0});
    ObjectRef clear = Box("clear", {0, 0});
    clear.Get()->image->color.a = 0;
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"a", "a1", "b"}));
}

TEST_F(DrawListTest, ChildPlacementFollowsTheParentsTurnAndScale) {
    ObjectRef arm = Box("arm", {500, 500});
    arm.Get()->local.angle = 90;
    arm.Get()->local.scale = {2, 2};
    // The offset of 100 is doubled by the arm's scale to 200 and turned to point up, so the hand's
    // centre is at 500 - 200 = 300; y grows down the screen.
    ObjectRef hand = Box("hand", {100, 0}, arm);
    hand.Get()->text.emplace();
    hand.Get()->text->text = "hi";
    hand.Get()->text->size = 30;
    engine::DrawList list = engine::BuildDrawList(world_);
    ASSERT_EQ(list.size(), 3u);
    const DrawItem& h = list[1];
    // Turned a quarter counter-clockwise on screen: +x of the arm points up the screen.
    EXPECT_NEAR(h.placement.centre.x, 500, 1e-3);
    EXPECT_NEAR(h.placement.centre.y, 300, 1e-3);
    EXPECT_NEAR(h.placement.halfSize.x, 100, 1e-3);
    EXPECT_NEAR(h.placement.angle, 90, 1e-3);
    const DrawItem& t = list[2];
    EXPECT_EQ(t.kind, DrawItem::Kind::Text);
    // Text keeps its own box width of 100 and carries the scale of 2 apart, whereas a picture's
    // half size has it multiplied in: 100 / 2 * 2 = 100.
    EXPECT_NEAR(t.textScale, 2, 1e-5);
    EXPECT_FLOAT_EQ(t.boxWidth, 100);
}

// Pictures are prepared for hidden objects too (a close-up shown later), at the largest size
// any object draws them, and marked shown only where a shown object draws them now.
TEST_F(DrawListTest, SpritesOfAWorldIncludeHiddenOnesAtTheirLargestSize) {
    ObjectRef panel = Box("panel", {500, 500});
    panel.Get()->shown = false;
    Box("closeup", {0, 0}, panel).Get()->local.scale = {3, 2}; // 300 x 100
    Box("closeup", {0, 0}).Get()->size = {120, 10};
    ObjectRef gone = Box("gone", {0, 0});
    world_.Destroy(gone);
    Box("plain", {0, 0}).Get()->image->sprite = "";
    engine::SpriteUses uses = engine::SpritesOf(world_, 0.5f);
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[engine::Motion::kRippleSprite].width, 120) << "a tap's ripple is kept ready";
    EXPECT_FALSE(uses["panel"].shown);
    EXPECT_EQ(uses["panel"].width, 50);
    // Two objects share this entry: the flag comes from the shown one, the size from the hidden
    // one, 300 * 0.5 = 150 by 100 * 0.5 = 50, against 60 by 5.
    EXPECT_TRUE(uses["closeup"].shown);
    EXPECT_EQ(uses["closeup"].width, 150);
    EXPECT_EQ(uses["closeup"].height, 50);
}

TEST(SpritesOfTemplateTest, ScalesDownTheTreeAndShowsWhatTheTemplateShows) {
    // root > panel (hidden, scale 2) > panelDoor, door; root > bg, door.
    engine::Prefab prefab;
    // Relies on push order: parent is the index of a node already added, -1 for the root, so
    // inserting a node earlier shifts the numbers passed below.
    auto node = [&](int parent, const char* sprite, engine::Vec2 size, bool shown) {
        engine::PrefabNode n;
        n.parent = parent;
        n.shown = shown;
        n.size = size;
        if (*sprite) {
            n.image.emplace();
            n.image->sprite = sprite;
        }
        prefab.nodes.push_back(n);
    };
    node(-1, "", {}, true);
    node(0, "", {}, false);
    prefab.nodes[1].local.scale = {2, 2};
    node(1, "panelDoor", {10, 20}, true);
    node(0, "bg", {100, 50}, true);
    // This door comes to 40 * 1.5 * 2 * 0.5 = 60 pixels and the one at the root to 10 * 1.5 * 0.5
    // = 7.5, so the hidden one sets the size.
    node(1, "door", {40, 40}, true);
    node(0, "door", {10, 10}, true);
    engine::SpriteUses uses = engine::SpritesOfTemplate(prefab, {1.5f, 1.5f}, 0.5f);
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_FALSE(uses["panelDoor"].shown) << "under a hidden parent";
    EXPECT_EQ(uses["panelDoor"].width, 15); // 10 * 1.5 * 2 * 0.5
    EXPECT_EQ(uses["panelDoor"].height, 30);
    EXPECT_TRUE(uses["bg"].shown);
    EXPECT_EQ(uses["bg"].width, 75);
    EXPECT_TRUE(uses["door"].shown) << "shown at the root, though hidden in the panel";
    EXPECT_EQ(uses["door"].width, 60) << "at its largest use";
}

TEST_F(DrawListTest, HashFollowsWhatIsOnScreen) {
    ObjectRef a = Box("a", {10, 10});
    uint64_t before = engine::HashDrawList(engine::BuildDrawList(world_));
    EXPECT_EQ(before, engine::HashDrawList(engine::BuildDrawList(world_)));
    a.Get()->image->color.a = 0.5f;
    uint64_t faded = engine::HashDrawList(engine::BuildDrawList(world_));
    EXPECT_NE(faded, before);
    a.Get()->local.angle = 1;
    EXPECT_NE(engine::HashDrawList(engine::BuildDrawList(world_)), faded);
    a.Get()->shown = false;
    EXPECT_EQ(engine::HashDrawList(engine::BuildDrawList(world_)), engine::HashDrawList({}));
}

TEST_F(DrawListTest, SliderGetsATrackAndAKnobAtItsValue) {
    ObjectRef s = world_.CreateObject("s");
    s.Get()->local.position = {540, 100};
    s.Get()->size = {400, 40};
    s.Get()->slider.emplace();
    s.Get()->slider->value = 0.25f;
    engine::DrawList list = engine::BuildDrawList(world_);
    ASSERT_EQ(list.size(), 3u); // track, fill, knob
    // The track's left edge is at 540 - 200 = 340, and a value of 0.25 puts the knob 0.25 * 400 =
    // 100 further on, at 440.
    EXPECT_NEAR(list[2].placement.centre.x, 540 - 200 + 100, 1e-3);
}

TEST(LetterboxTest, FitsTheCanvasAndMapsPointsBack) {
    struct Case {
        int w, h;
        engine::Viewport want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1000, 960, {230, 0, 540, 960}}, // bars left and right
        {540, 1200, {0, 120, 540, 960}}, // bars top and bottom
        {0, 100, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The canvas keeps 9:16: in 1000 x 960 the height limits it, giving 960 * 9 / 16 = 540
        // wide and (1000 - 540) / 2 = 230 on each side. A window without width gives an empty
        // viewport.
        engine::Viewport v = engine::FitCanvas(c.w, c.h);
        EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.want.height) << c.w << "x" << c.h;
    }
    engine::Viewport v = engine::FitCanvas(1000, 960);
    // 270 pixels into a viewport 540 wide is half way, which is 540 on a canvas 1080 wide.
    engine::Vec2 p = engine::SurfaceToCanvas(v, 230 + 270, 480);
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 960, 1e-3);
    EXPECT_FALSE(engine::OnCanvas(engine::SurfaceToCanvas(v, 100, 480))); // on the bar
}

} // namespace
