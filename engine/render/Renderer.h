#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Letterbox.h"

namespace engine {

class Log;
class TextureCache;
class TextCache;

/// Draws draw lists with OpenGL ES 2.0 (also WebGL 1): sprites tinted by colour and alpha,
/// turned about their centre, and text, rasterised at the size it is shown at, aligned within
/// its object's width and centred on the object vertically. Every GL call needs the context
/// that was current at Init.
class Renderer {
  public:
    /// Sprites and "fonts/game.ttf" come from `assetRoot`; problems go to `log` (may be null).
    Renderer(std::string assetRoot, Log* log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Compiles the shaders and loads the font; false with a reason when GL fails. A missing
    /// font is reported on the log and only leaves texts undrawn.
    bool Init(std::string& error);
    /// Clears the bound framebuffer (surfaceWidth x surfaceHeight) to black and draws the list
    /// onto its canvas rect. Where the surface reaches past the canvas, each unturned quad that
    /// spans the canvas and touches that edge is extended to the surface's edge with its
    /// outermost pixels (the scene's background fills a tall phone's screen, not black bars).
    void Draw(const DrawList& list, int surfaceWidth, int surfaceHeight, const Viewport& canvas);

    const Font& font() const { return font_; }
    size_t CachedTextures() const;
    /// The sprite textures (once Init has succeeded).
    TextureCache& textures() { return *textures_; }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Span4 {
        float x0, y0, x1, y1;
    };
    void Quad(const Placement& p, const Color& c, unsigned texture);
    // An unturned rect (canvas units) with its own texture coordinates.
    void Span(const Span4& xy, const Span4& uv, const Color& c, unsigned texture);
    void FillBars(const DrawList& list, int surfaceWidth, int surfaceHeight,
                  const Viewport& canvas);
    void Flush();

    std::string root_;
    Log* log_;
    Font font_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    unsigned program_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    unsigned white_ = 0;
    int uTransform_ = -1;
    int uTexture_ = -1;
    int aPos_ = -1, aUV_ = -1, aColor_ = -1;
    unsigned batchTexture_ = 0;
    std::vector<Vertex> batch_;
};

} // namespace engine
