// The drawing's motion, seen through the draw list: what the game sees changes at once, the
// picture eases, and once everything has settled the picture is exactly the still one.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/data/Loader.h"
#include "engine/data/Registry.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::DrawItem;
using engine::Motion;
using engine::ObjectRef;

constexpr float kFrame = 0.1f; // the game's 10 frames a second

class MotionTest : public ::testing::Test {
  protected:
    MotionTest() : loader_(tests::AssetDir(), registry_, nullptr), world_({}, loader_) {
        Box("background", {540, 960}, {1080, 1920});
        world_.Tick(kFrame); // the first frame only takes note
    }

    ObjectRef Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {100, 100},
                  ObjectRef parent = {}) {
        ObjectRef r = world_.CreateObject(name, parent);
        r.Get()->local.position = pos;
        r.Get()->size = size;
        r.Get()->image.emplace();
        r.Get()->image->sprite = name;
        return r;
    }
    ObjectRef Button(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {100, 100}) {
        ObjectRef r = Box(name, pos, size);
        r.Get()->button.emplace();
        r.Get()->button->onClick.object = r;
        r.Get()->button->onClick.controller = 0; // bound; there is no controller to call
        return r;
    }
    // The drawn item of a sprite at `time` (the World's time when absent).
    std::optional<DrawItem> Item(const std::string& sprite, std::optional<double> time = {}) {
        for (const DrawItem& d : engine::BuildDrawList(world_, time.value_or(world_.Time())))
            if (d.sprite == sprite) return d;
        return std::nullopt;
    }
    float Alpha(const std::string& sprite, std::optional<double> time = {}) {
        auto d = Item(sprite, time);
        return d ? d->color.a : 0;
    }
    std::vector<std::string> Sprites() {
        std::vector<std::string> out;
        for (const DrawItem& d : engine::BuildDrawList(world_))
            out.push_back(d.sprite);
        return out;
    }
    uint64_t Hash() { return engine::HashDrawList(engine::BuildDrawList(world_)); }
    void Settle() {
        for (int i = 0; i < 10; ++i)
            world_.Tick(kFrame);
        EXPECT_FALSE(world_.motion().Moving(world_.Time()));
    }

    engine::Registry registry_;
    engine::DataLoader loader_;
    engine::World world_;
};

TEST_F(MotionTest, AShownObjectEasesInAndAHiddenOneOutWhileTheGameSeesTheChangeAtOnce) {
    ObjectRef panel = Box("panel", {540, 700}, {600, 600});
    Box("label", {0, 0}, {100, 40}, panel);
    Settle();
    uint64_t still = Hash();
    panel.Hide();
    world_.Tick(kFrame);
    EXPECT_FALSE(world_.Find("panel").Get()); // hidden for the game now
    EXPECT_FALSE(world_.HitTest({540, 900}) == panel);
    // Drawn going, children with it, in its place among its siblings.
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"background", "panel", "label"}));
    double t0 = world_.Time();
    EXPECT_FLOAT_EQ(Alpha("panel", t0), 1);
    EXPECT_GT(Alpha("panel", t0 + 0.1), 0);
    EXPECT_LT(Alpha("panel", t0 + 0.1), 1);
    EXPECT_LT(Item("panel", t0 + 0.1)->placement.halfSize.x, 300); // shrinks as it goes
    EXPECT_FALSE(Item("panel", t0 + Motion::kShowSeconds));
    Settle();
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"background"}));

    panel.Show();
    world_.Tick(kFrame);
    EXPECT_TRUE(world_.HitTest({540, 900}) == panel);
    t0 = world_.Time();
    EXPECT_EQ(Alpha("panel", t0), 0);
    EXPECT_GT(Alpha("panel", t0 + 0.1), 0.5f);
    EXPECT_FLOAT_EQ(Alpha("label", t0 + 0.1), Alpha("panel", t0 + 0.1)); // the subtree with it
    Settle();
    EXPECT_EQ(Hash(), still); // at rest the picture is exactly the still one
}

TEST_F(MotionTest, ADestroyedObjectIsGoneAtOnceAndOnlyItsPictureFades) {
    Box("a", {200, 200});
    ObjectRef gone = Box("gone", {200, 200});
    Box("b", {200, 200});
    Settle();
    gone.Destroy();
    world_.Tick(kFrame);
    EXPECT_FALSE(gone.Get()); // removed with the frame, as always
    EXPECT_FALSE(world_.HitTest({200, 200}) == gone);
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"background", "a", "gone", "b"}));
    Settle();
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"background", "a", "b"}));
}

// A lock that opens: the shut lid goes, the open lid comes in its place, and the button that lay
// under the shut lid (the reward) appears only once the lid has moved.
TEST_F(MotionTest, TheRewardUnderALidAppearsAfterTheLidHasMoved) {
    ObjectRef reward = Button("reward", {540, 800}, {120, 120});
    ObjectRef shut = Box("shut", {540, 800}, {400, 300});
    ObjectRef open = Box("open", {540, 600}, {400, 200});
    open.Hide();
    Settle();
    shut.Destroy();
    open.Show();
    world_.Tick(kFrame);
    EXPECT_TRUE(world_.HitTest({540, 800}) == reward); // takes taps at once
    const double t0 = world_.Time(), t = Motion::kShowSeconds;
    struct Case {
        double at;
        float shut, open, reward; // alpha, -1: between 0 and 1
    } cases[] = {
        {0, 1, 0, 0}, {t / 2, -1, -1, 0}, {t, 0, 1, 0}, {t * 1.5, 0, 1, -1}, {t * 2, 0, 1, 1}};
    for (const Case& c : cases) {
        for (auto [sprite, want] : {std::pair{"shut", c.shut}, std::pair{"open", c.open},
                                    std::pair{"reward", c.reward}}) {
            float a = Alpha(sprite, t0 + c.at);
            if (want < 0) {
                EXPECT_GT(a, 0) << sprite << " at " << c.at;
                EXPECT_LT(a, 1) << sprite << " at " << c.at;
            } else {
                EXPECT_NEAR(a, want, 1e-5) << sprite << " at " << c.at;
            }
        }
    }
    Settle();
}

TEST_F(MotionTest, ATapPressesItsButtonAndLeavesARippleThatFade) {
    Button("button", {300, 300}, {200, 100});
    Button("spot", {700, 1200}, {900, 700}); // a spot over a room only darkens
    Settle();
    uint64_t still = Hash();
    world_.QueueTap({310, 300});
    world_.QueueTap({700, 1200});
    world_.QueueTap({540, 1800}); // on nothing: a ripple all the same
    world_.Tick(kFrame);
    DrawItem button = *Item("button");
    EXPECT_LT(button.color.r, 0.8f);
    EXPECT_LT(button.placement.halfSize.x, 100);
    DrawItem spot = *Item("spot");
    EXPECT_LT(spot.color.r, 0.8f);
    EXPECT_FLOAT_EQ(spot.placement.halfSize.x, 450);
    std::vector<engine::Vec2> ripples;
    for (const DrawItem& d : engine::BuildDrawList(world_))
        if (d.sprite == Motion::kRippleSprite) ripples.push_back(d.placement.centre);
    ASSERT_EQ(ripples.size(), 3u);
    EXPECT_FLOAT_EQ(ripples[0].x, 310);
    EXPECT_FLOAT_EQ(ripples[2].y, 1800);
    EXPECT_TRUE(Item("ui/ripple", world_.Time() + 0.3)); // still going, wider
    EXPECT_GT(Item("ui/ripple", world_.Time() + 0.3)->placement.halfSize.x,
              Item("ui/ripple")->placement.halfSize.x);
    EXPECT_TRUE(world_.motion().Moving(world_.Time()));
    Settle();
    EXPECT_EQ(Hash(), still);
}

// A refused tap: the object and its subtree are drawn shaking side to side, dimmed, and come to
// rest where they stand; the object itself never moves. The shake is seen on every frame of the
// game's 10 a second until it ends (a player stepping through frames sees it), and with motion
// off the thing stands still in its dimmed "no" look for as long.
TEST_F(MotionTest, ARefusalShowsOnEveryFrameUntilItEndsAndStandsStillWithMotionOff) {
    ObjectRef door = Box("door", {300, 300});
    Box("knob", {30, 0}, {20, 20}, door);
    Settle();
    const uint64_t still = Hash();
    const float white = Item("door")->color.r;
    for (bool on : {true, false}) {
        world_.motion().SetEnabled(on);
        const double t0 = world_.Time();
        world_.motion().Shake(door, t0);
        for (double at = kFrame; at < Motion::kShakeSeconds; at += kFrame) {
            auto d = Item("door", t0 + at), k = Item("knob", t0 + at);
            ASSERT_TRUE(d && k);
            const float shift = std::abs(d->placement.centre.x - 300);
            if (on) {
                EXPECT_GT(shift, 4) << "shaking at " << at;
            } else {
                EXPECT_EQ(shift, 0) << "still at " << at;
            }
            EXPECT_LT(d->color.r, white * 0.95f) << "dimmed at " << at << " motion " << on;
            EXPECT_FLOAT_EQ(k->placement.centre.x - d->placement.centre.x, 30) << "with its knob";
            EXPECT_FLOAT_EQ(d->placement.centre.y, 300);
            EXPECT_TRUE(world_.motion().Moving(t0 + at));
        }
        EXPECT_FLOAT_EQ(door.Get()->local.position.x, 300) << "only the drawing moves";
        for (int i = 0; i < 5; ++i)
            world_.Tick(kFrame);
        EXPECT_FALSE(world_.motion().Moving(world_.Time()));
        EXPECT_EQ(Hash(), still) << "at rest exactly as before, motion " << on;
    }
}

TEST_F(MotionTest, AFingerDownPressesAtOnceAndItsTapDoesNotPressAgain) {
    Button("button", {300, 300}, {200, 100});
    Settle();
    auto ripples = [this] {
        int n = 0;
        for (const DrawItem& d : engine::BuildDrawList(world_))
            n += d.sprite == Motion::kRippleSprite;
        return n;
    };
    world_.PressAt({310, 300});
    EXPECT_LT(Item("button")->color.r, 0.8f) << "pressed before any frame";
    EXPECT_EQ(ripples(), 1);
    world_.QueueTap({315, 305}); // the finger lifts where it went down
    world_.Tick(kFrame);
    EXPECT_EQ(ripples(), 1);
    world_.QueueTap({800, 1500}); // a later tap elsewhere is pressed as usual
    world_.Tick(kFrame);
    EXPECT_EQ(ripples(), 2);
    Settle();
}

TEST_F(MotionTest, AnObjectCreatedUnderOneThatExistsEasesIn) {
    ObjectRef view = Box("view", {540, 700}, {800, 800});
    Box("item", {0, 0}, {200, 200}, view);
    world_.Tick(kFrame);
    EXPECT_EQ(Alpha("view"), 0);
    EXPECT_EQ(Alpha("view", world_.Time() + Motion::kShowSeconds), 1);
    EXPECT_EQ(Alpha("item", world_.Time() + 0.1), Alpha("view", world_.Time() + 0.1));
}

TEST_F(MotionTest, ContentReplacedInOneFrameIsDrawnAtOnce) {
    ObjectRef stage = Box("stage", {540, 700}, {1080, 1190});
    ObjectRef room = Box("room1", {0, 0}, {1080, 1190}, stage);
    Settle();
    room.Destroy();
    Box("room2", {0, 0}, {1080, 1190}, stage);
    world_.Tick(kFrame);
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"background", "stage", "room2"}));
    EXPECT_FLOAT_EQ(Alpha("room2"), 1);
}

TEST_F(MotionTest, TurnedOffEverythingIsDrawnAsItStands) {
    world_.motion().SetEnabled(false);
    ObjectRef a = Box("a", {200, 200});
    Button("button", {600, 600});
    world_.Tick(kFrame);
    a.Hide();
    world_.QueueTap({600, 600});
    world_.Tick(kFrame);
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"background", "button"}));
    EXPECT_FLOAT_EQ(Item("button")->color.r, 1);
    EXPECT_FALSE(world_.motion().Moving(world_.Time()));
}

} // namespace
