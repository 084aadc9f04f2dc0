/*
 * Draws a World's present picture without a window and writes it to a PNG. The context and
 * renderer are made on first use and kept for later calls; one that fails to initialise is not
 * kept, so the next call tries again. Each call builds the draw list, adds the overlay of the ads
 * service in use, draws at canvas size and reads the pixels back.
 */
#include "app/desktop/Screenshot.h"

#include <memory>
#include <vector>

#include <stb/stb_image_write.h>

#include "app/desktop/OffscreenContext.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/HouseAdOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/HouseAds.h"
#include "engine/services/Log.h"
#include "engine/services/SimulatedAds.h"
#include "game/screens/HintCard.h"

namespace app {

namespace {

// The renderer outlives the World that asked for a picture (the driver restarts the game), so
// its log lines go through this to the current World's log.
class ForwardLog : public engine::Log {
  public:
    // Borrowed, and set again by each RenderScreenshot call; lines are dropped while it is null.
    engine::Log* target = nullptr;
    void Info(const std::string& line) override {
        if (target) target->Info(line);
    }
    void Error(const std::string& line) override {
        if (target) target->Error(line);
    }
};

// One offscreen context and renderer for the whole process: the textures stay cached between
// screenshots.
struct Offscreen {
    ForwardLog log;
    std::string root;
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    ~Offscreen() {
        // The renderer is destroyed with its context current, so the context goes last.
        if (context) context->Bind();
        renderer.reset();
        context.reset();
    }
};

} // namespace

bool RenderScreenshot(engine::World& world, const std::string& assetRoot, const std::string& file,
                      std::string& error) {
    static Offscreen off;
    const int w = static_cast<int>(engine::kCanvasWidth),
              h = static_cast<int>(engine::kCanvasHeight);
    off.log.target = world.services().log;
    if (!off.context) {
        auto context = std::make_unique<OffscreenContext>();
        if (!context->Create(w, h, error)) return false;
        off.context = std::move(context);
    }
    off.context->Bind();
    // A renderer serves one asset root, so another root replaces it. The root is recorded only
    // after Init succeeds.
    if (!off.renderer || off.root != assetRoot) {
        off.renderer.reset();
        auto renderer = std::make_unique<engine::Renderer>(assetRoot, &off.log);
        if (!renderer->Init(error)) return false;
        off.renderer = std::move(renderer);
        off.root = assetRoot;
    }
    engine::DrawList list = engine::BuildDrawList(world);
    // The cast gives null for another kind of ads service or for none, and the overlay is then
    // skipped.
    if (auto* ads = dynamic_cast<engine::SimulatedAds*>(world.services().ads))
        engine::AdOverlay(*ads).Append(list);
    const engine::Device* device = world.services().device;
    if (auto* ads = dynamic_cast<engine::HouseAds*>(world.services().ads))
        engine::HouseAdOverlay(*ads,
                               game::HintCardTexts(device && device->SystemLanguageIsJapanese()))
            .Append(list);
    off.renderer->Draw(list, w, h, {0, 0, w, h});
    std::vector<unsigned char> rgba = off.context->ReadPixels();
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    // Drops alpha: pixel 2 copies bytes 8 to 10 into 6 to 8 and leaves byte 11.
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = rgba[i * 4 + c];
    if (!stbi_write_png(file.c_str(), w, h, 3, rgb.data(), w * 3)) {
        error = "cannot write screenshot '" + file + "'";
        return false;
    }
    return true;
}

} // namespace app
