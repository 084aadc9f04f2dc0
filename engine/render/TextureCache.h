#pragma once
#include <map>
#include <string>

namespace engine {

class Log;

/// A GL texture and its size in pixels.
struct Texture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
};

/// Sprite textures by resource path, loaded once from "<asset root>/<path>.png" (premultiplied
/// alpha). A sprite that cannot be loaded is reported once and then draws nothing.
class TextureCache {
  public:
    TextureCache(std::string assetRoot, Log* log) : root_(std::move(assetRoot)), log_(log) {}
    ~TextureCache(); // needs the GL context that made the textures
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a sprite, or null when it is missing or broken.
    const Texture* Get(const std::string& path);
    size_t Size() const { return textures_.size(); }

  private:
    std::string root_;
    Log* log_;
    std::map<std::string, Texture> textures_; // id 0: failed, reported
};

/// Uploads premultiplied RGBA pixels as a linear-filtered, edge-clamped texture.
unsigned UploadTexture(const unsigned char* rgba, int width, int height);
/// The largest width or height of a texture the current GL context takes.
int MaxTextureSize();

} // namespace engine
