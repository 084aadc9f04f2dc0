#pragma once
#include <string>

namespace engine {
class World;
}

namespace app {

/// Renders the World's current frame (with any advert on top) at canvas size, 1080x1920, to a
/// PNG file with the real renderer in an offscreen GL context; needs no display.
bool RenderScreenshot(engine::World& world, const std::string& assetRoot, const std::string& file,
                      std::string& error);

} // namespace app
