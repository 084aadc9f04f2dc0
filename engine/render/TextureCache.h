#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

class Log;
class World;
struct Prefab;

/// A GL texture and its size in pixels.
struct Texture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
};

/// How a sprite is used on screen: the largest size in surface pixels any object draws it at,
/// and whether a shown object draws it now.
struct SpriteUse {
    int width = 0;
    int height = 0;
    bool shown = false;
};
using SpriteUses = std::map<std::string, SpriteUse>;

/// Every sprite the objects of a World use, hidden ones included (a close-up the room shows
/// later), sized for `pixelsPerUnit` surface pixels per canvas unit.
SpriteUses SpritesOf(const World& world, float pixelsPerUnit);

/// Every sprite the objects of a template would use once its roots are placed at scale 1 under
/// an object of accumulated scale `scale`, sized for `pixelsPerUnit` surface pixels per canvas
/// unit; those the template shows (itself and its parents shown) count as shown, though its
/// controllers may change that once it is built.
SpriteUses SpritesOfTemplate(const Prefab& prefab, Vec2 scale, float pixelsPerUnit);

/// Sprite textures by resource path, premultiplied alpha. The desktop and headless builds load
/// "<asset root>/<path>.png" when a sprite is first drawn. The web build has the browser
/// rasterise "<asset root>/<path>.svg" at the size the sprite is drawn at, in the background,
/// once Prepare has asked for it. A sprite that cannot be loaded is reported once and then draws
/// nothing.
class TextureCache {
  public:
    TextureCache(std::string assetRoot, Log* log);
    ~TextureCache(); // needs the GL context that made the textures
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a sprite, or null when it is missing, broken or not rasterised yet.
    const Texture* Get(const std::string& path);
    /// Asks for every sprite in `uses` at its size, shown ones first; a texture far from its
    /// size is made again (the old one draws meanwhile). Loads nothing where Get loads.
    void Prepare(const SpriteUses& uses);
    /// True when every sprite of the list has a texture or is known to be broken: drawing it
    /// shows no picture missing.
    bool Complete(const DrawList& list) const;
    /// Has the pictures of the list not yet rasterised made before any other asked for.
    void Hurry(const DrawList& list);
    /// The same for the shown sprites of `uses` already asked for (the room a finger is about
    /// to enter).
    void Hurry(const SpriteUses& uses);
    /// Releases the textures, and drops the requests, of every sprite not in `keep`.
    void ReleaseExcept(const SpriteUses& keep);
    /// Textures held.
    size_t Size() const;
    /// Requests the browser is still working on.
    size_t Pending() const { return pending_.size(); }
    /// Times Get had no texture yet for a sprite that is not broken: a picture drawn missing.
    size_t Misses() const { return misses_; }

    /// Called after each answer the browser gives to a request of this cache (a picture made,
    /// or one it cannot draw), so that a frame held for its pictures is drawn as soon as they are.
    void OnDelivered(std::function<void()> then) { onDelivered_ = std::move(then); }

    /// The web shell's answer to a request: a GL texture name (0 when the browser could not draw
    /// the picture) and its size.
    static void Delivered(int request, unsigned id, int width, int height);

  private:
    struct Entry {
        Texture texture;
        bool failed = false;
        int request = 0; // > 0 while the browser rasterises it
        int wantWidth = 0, wantHeight = 0;
    };
    void Request(const std::string& path, Entry& e, int width, int height);
    void HurryOne(const std::string& path);
    void Accept(int request, unsigned id, int width, int height);
    bool LoadPng(const std::string& path, Entry& e);

    std::string root_;
    Log* log_;
    std::map<std::string, Entry> textures_;
    std::map<int, std::string> pending_; // request -> sprite
    size_t misses_ = 0;
    std::function<void()> onDelivered_;
};

/// Uploads premultiplied RGBA pixels as a linear-filtered, edge-clamped texture.
unsigned UploadTexture(const unsigned char* rgba, int width, int height);
/// The largest width or height of a texture the current GL context takes.
int MaxTextureSize();

} // namespace engine
