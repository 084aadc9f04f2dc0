#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL2/SDL_keycode.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/desktop/DesktopDevice.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/KeyMap.h"
#include "app/desktop/OffscreenContext.h"
#include "app/desktop/Screenshot.h"
#include "engine/data/Loader.h"
#include "engine/data/Registry.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"
#include "engine/services/CapturingLog.h"
#include "engine/services/HeadlessDevice.h"
#include "engine/services/SimulatedAds.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(FramePacerTest, IntervalFollowsTheDeviceSettings) {
    struct Case {
        int fps, vsync, hz;
        double want;
    } cases[] = {
        {10, 0, 60, 0.1},        // the game's own setting
        {60, 1, 60, 1.0 / 60},   // vsync wins over the target
        {10, 2, 120, 2.0 / 120}, // every second refresh
        {-1, 0, 60, 1.0 / 60},   // no target: the default
        {30, 1, 0, 1.0 / 60},    // unknown refresh rate
    };
    for (const auto& c : cases)
        EXPECT_NEAR(app::FrameInterval(c.fps, c.vsync, c.hz), c.want, 1e-9)
            << c.fps << "/" << c.vsync;
}

TEST(KeyMapTest, MapsTheKeysTheGameReads) {
    engine::Key k;
    ASSERT_TRUE(app::KeyFromSdl(SDLK_LSHIFT, k));
    EXPECT_EQ(k, engine::Key::LeftShift);
    ASSERT_TRUE(app::KeyFromSdl(SDLK_c, k));
    EXPECT_EQ(k, engine::Key::C);
    ASSERT_TRUE(app::KeyFromSdl(SDLK_z, k));
    EXPECT_EQ(k, engine::Key::Z);
    EXPECT_FALSE(app::KeyFromSdl(SDLK_F1, k));
}

TEST(DesktopDeviceTest, RefusesAnythingButWebLinks) {
    app::DesktopDevice device("ja", true);
    EXPECT_TRUE(device.SystemLanguageIsJapanese());
    EXPECT_EQ(device.InternetReachability(), engine::Reachability::NotReachable);
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenURL("https://example.com/\n; rm -rf ~"));
    EXPECT_FALSE(device.OpenURL("--help"));
}

// After a room change the shells keep only the textures the present objects use: memory does
// not grow with the rooms visited, and a picture released comes back when it is drawn again.
TEST(TextureCacheTest, ReleasesWhatIsNotKeptAndLoadsItAgainWhenDrawn) {
    app::OffscreenContext context;
    std::string error;
    ASSERT_TRUE(context.Create(64, 64, error)) << error;
    context.Bind();
    engine::CapturingLog log;
    engine::TextureCache cache(tests::AssetDir(), &log);
    ASSERT_NE(cache.Get("ui/arrow_left"), nullptr);
    ASSERT_NE(cache.Get("ui/close_button"), nullptr);
    EXPECT_EQ(cache.Get("no/such/sprite"), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
    cache.ReleaseExcept({{"ui/close_button", {}}});
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Get("ui/arrow_left"), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Get("no/such/sprite"), nullptr); // released with the rest, reported once
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    EXPECT_EQ(cache.Misses(), 0u);
}

// The renderer in an offscreen context, through the screenshot path the tests and the driver use.
class OffscreenRenderTest : public ::testing::Test {
  protected:
    OffscreenRenderTest()
        : loader_(tests::AssetDir(), registry_, nullptr), ads_(device_),
          world_({nullptr, nullptr, &ads_, &device_, &log_}, loader_) {}

    engine::ObjectRef Rect(engine::Vec2 pos, engine::Vec2 size, engine::Color c, float angle = 0) {
        engine::ObjectRef r = world_.CreateObject("rect");
        r.Get()->local.position = pos;
        r.Get()->local.angle = angle;
        r.Get()->size = size;
        r.Get()->image.emplace();
        r.Get()->image->color = c;
        return r;
    }
    // Renders and returns the pixel (x, y) of the picture as RGB.
    bool Render() {
        std::string error;
        bool ok = app::RenderScreenshot(world_, tests::AssetDir(), file_, error);
        EXPECT_TRUE(ok) << error;
        if (!ok) return false;
        int w, h, c;
        unsigned char* p = stbi_load(file_.c_str(), &w, &h, &c, 3);
        if (!p) {
            ADD_FAILURE() << "cannot read " << file_;
            return false;
        }
        EXPECT_EQ(w, 1080);
        EXPECT_EQ(h, 1920);
        pixels_.assign(p, p + static_cast<size_t>(w) * h * 3);
        stbi_image_free(p);
        std::filesystem::remove(file_);
        return true;
    }
    std::array<int, 3> At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * 1080 + x) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // A folder per test: ctest runs the tests side by side.
    tests::ScratchDir scratch_;
    std::string file_ = (scratch_ / "offscreen.png").string();
    engine::Registry registry_;
    engine::DataLoader loader_;
    engine::CapturingLog log_;
    engine::HeadlessDevice device_{"en"};
    engine::SimulatedAds ads_;
    engine::World world_;
    std::vector<unsigned char> pixels_;
};

TEST_F(OffscreenRenderTest, ColoursAlphaAndTurnsLandWhereTheCanvasSaysSo) {
    Rect({100, 100}, {100, 100}, {1, 0, 0, 1});
    Rect({400, 100}, {100, 100}, {1, 1, 1, 0.5f});
    // 200x20 turned a quarter: covers x 390..410, y 500..700.
    Rect({400, 600}, {200, 20}, {0, 1, 0, 1}, 90);
    ASSERT_TRUE(Render());
    EXPECT_EQ(At(100, 100), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(At(200, 200), (std::array<int, 3>{0, 0, 0})); // cleared to black
    EXPECT_NEAR(At(400, 100)[0], 128, 2);
    EXPECT_EQ(At(400, 520), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(At(480, 600), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(OffscreenRenderTest, AMissingSpriteDrawsNothingAndIsReportedOnce) {
    engine::ObjectRef r = Rect({540, 960}, {300, 300}, {1, 1, 1, 1});
    r.Get()->image->sprite = "no/such/sprite";
    Rect({100, 100}, {50, 50}, {0, 0, 1, 1});
    ASSERT_TRUE(Render());
    ASSERT_TRUE(Render());
    EXPECT_EQ(At(540, 960), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(At(100, 100), (std::array<int, 3>{0, 0, 255})); // the rest still draws
    std::vector<std::string> errors = log_.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no/such/sprite"), std::string::npos);
}

TEST_F(OffscreenRenderTest, TextWithACharacterTheFontLacksIsReportedAndTheRestDrawn) {
    engine::ObjectRef t = world_.CreateObject("t");
    t.Get()->local.position = {540, 300};
    t.Get()->size = {1000, 200};
    t.Get()->text.emplace();
    t.Get()->text->text = "IIIIIIII \xF0\x9F\x98\x80";
    t.Get()->text->size = 150;
    t.Get()->text->color = {1, 1, 1, 1};
    ASSERT_TRUE(Render());
    int ink = 0;
    for (int x = 0; x < 1080; ++x)
        ink += At(x, 300)[0] > 200;
    EXPECT_GT(ink, 40);
    std::vector<std::string> errors = log_.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("U+1F600"), std::string::npos);
}

// A text or sprite too large for one GL texture is reported and skipped: no huge bitmap, no
// blank (incomplete) texture drawn over the game, the rest of the picture intact.
TEST_F(OffscreenRenderTest, AnOversizeTextOrSpriteIsReportedAndNotDrawn) {
    Rect({540, 960}, {1080, 1920}, {1, 0, 0, 1});
    int maxSize = 0;
    {
        ASSERT_TRUE(Render()); // makes the offscreen context current
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        ASSERT_GT(maxSize, 0);
    }
    std::filesystem::path wide = scratch_ / "wide";
    std::vector<unsigned char> row(static_cast<size_t>(maxSize + 1) * 4, 255);
    ASSERT_TRUE(stbi_write_png((wide.string() + ".png").c_str(), maxSize + 1, 1, 4, row.data(), 0));
    engine::ObjectRef sprite = Rect({300, 300}, {400, 400}, {1, 1, 1, 1});
    sprite.Get()->image->sprite = std::filesystem::relative(wide, tests::AssetDir()).string();
    for (auto [text, size] : {std::pair{"Huge", 1e30f}, std::pair{"Big", 8000.0f}}) {
        engine::ObjectRef t = world_.CreateObject("t");
        t.Get()->local.position = {540, 1200};
        t.Get()->size = {1000, 200};
        t.Get()->text.emplace();
        t.Get()->text->text = text;
        t.Get()->text->size = size;
        t.Get()->text->color = {1, 1, 1, 1};
    }
    bool rendered = Render();
    std::filesystem::remove(wide.string() + ".png");
    ASSERT_TRUE(rendered);
    EXPECT_EQ(At(300, 300), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(At(540, 1200), (std::array<int, 3>{255, 0, 0}));
    std::vector<std::string> errors = log_.TakeErrors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find(wide.filename().string()), std::string::npos);
    EXPECT_NE(errors[1].find("too large"), std::string::npos);
}

TEST_F(OffscreenRenderTest, BannerAndVideoAreDrawnOverTheGame) {
    Rect({540, 960}, {1080, 1920}, {1, 1, 1, 1});
    auto banner = ads_.CreateBanner("b", engine::AdSize::SmartBanner, engine::AdPosition::Bottom);
    banner->LoadAd({});
    ASSERT_TRUE(Render());
    EXPECT_NE(At(5, 1915), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(At(5, 1700), (std::array<int, 3>{255, 255, 255}));
    ads_.RewardBasedVideo().LoadAd({}, "v");
    ads_.Tick(engine::SimulatedAds::kLoadSeconds);
    ads_.RewardBasedVideo().Show();
    ASSERT_TRUE(Render());
    EXPECT_LT(At(5, 1000)[0], 40); // the video covers the screen
}

// A screen taller than 9:16: the canvas keeps its shape and place, and the scene's background
// (each unturned quad spanning the canvas and touching an edge) reaches the screen's edges with
// its outermost pixels, not stretched and not as black bars.
TEST(TallScreenTest, TheBackgroundFillsTheSpaceAboveAndBelowTheCanvas) {
    const int w = 540, h = 1200; // canvas 540 x 960 at y 120
    app::OffscreenContext context;
    std::string error;
    ASSERT_TRUE(context.Create(w, h, error)) << error;
    context.Bind();
    engine::CapturingLog log;
    engine::Renderer renderer(tests::AssetDir(), &log);
    ASSERT_TRUE(renderer.Init(error)) << error;
    engine::Viewport canvas = engine::FitCanvas(w, h);
    ASSERT_EQ(canvas.y, 120);
    auto quad = [](engine::Vec2 c, engine::Vec2 half, engine::Color colour, std::string sprite) {
        engine::DrawItem d;
        d.placement = {c, half, 0};
        d.color = colour;
        d.sprite = std::move(sprite);
        return d;
    };
    auto pixel = [&](const std::vector<unsigned char>& px, int x, int y) {
        size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
    };
    using RGB = std::array<int, 3>;

    renderer.Draw({quad({540, 960}, {540, 960}, {1, 0, 0, 1}, ""),  // background
                   quad({540, 75}, {540, 75}, {0, 1, 0, 1}, ""),    // a bar along the top
                   quad({540, 960}, {100, 100}, {0, 0, 1, 1}, ""),  // touches no edge
                   quad({540, 1900}, {300, 20}, {1, 1, 1, 1}, "")}, // not the full width
                  w, h, canvas);
    std::vector<unsigned char> px = context.ReadPixels();
    EXPECT_EQ(pixel(px, 270, 5), (RGB{0, 255, 0}));
    EXPECT_EQ(pixel(px, 5, 115), (RGB{0, 255, 0}));
    EXPECT_EQ(pixel(px, 270, 1195), (RGB{255, 0, 0}));
    EXPECT_EQ(pixel(px, 270, 600), (RGB{0, 0, 255})); // the canvas as it always was
    EXPECT_EQ(pixel(px, 270, 1075), (RGB{255, 255, 255}));
    EXPECT_EQ(pixel(px, 270, 1085), (RGB{255, 0, 0}));

    // A picture: its top row of pixels goes up to the screen's top, its bottom row down.
    renderer.Draw({quad({540, 960}, {540, 960}, {1, 1, 1, 1}, "screens/backdrop")}, w, h, canvas);
    px = context.ReadPixels();
    auto near = [](RGB a, RGB b) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(a[c] - b[c]) > 3) return false;
        return true;
    };
    for (int x : {10, 200, 400, 530}) {
        EXPECT_TRUE(near(pixel(px, x, 0), pixel(px, x, 120))) << x;
        EXPECT_TRUE(near(pixel(px, x, 60), pixel(px, x, 120))) << x;
        EXPECT_TRUE(near(pixel(px, x, 1199), pixel(px, x, 1079))) << x;
    }
    EXPECT_NE(pixel(px, 270, 0), (RGB{0, 0, 0}));
    EXPECT_TRUE(log.TakeErrors().empty());
}

} // namespace
