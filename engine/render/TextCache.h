#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/Font.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Components.h"

namespace engine {

class Log;

/// Text blocks rasterised once into textures at the pixel size they are shown at. Blocks not
/// used for a while are dropped, so texts that change every frame do not pile up.
class TextCache {
  public:
    TextCache(Font& font, Log* log) : font_(font), log_(log) {}
    ~TextCache(); // needs the GL context that made the textures
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// A texture holding the text laid out in a box of `boxWidth` pixels (wrapped when `wrap`),
    /// vertically the text's lines; null when nothing can be drawn.
    const Texture* Get(const std::string& text, float pixelSize, float boxWidth, TextAlign align,
                       bool wrap);
    /// Ends a frame: drops blocks unused for the last `kKeepFrames` frames.
    void EndFrame();
    size_t Size() const { return blocks_.size(); }

    /// Empty space around each block, in pixels, for glyphs that reach past their advance.
    static int Margin(float pixelSize) { return static_cast<int>(pixelSize * 0.1f) + 2; }
    static constexpr uint64_t kKeepFrames = 120;

  private:
    void ReportOversize(const std::string& text, float pixelSize);

    using Key = std::tuple<std::string, int, int, int, bool>;
    struct Block {
        Texture texture;
        uint64_t lastUsed = 0;
    };
    Font& font_;
    Log* log_;
    std::map<Key, Block> blocks_;
    std::set<std::string> reported_;
    std::set<std::string> oversize_; // texts reported as too large to draw
    uint64_t frame_ = 0;
};

} // namespace engine
