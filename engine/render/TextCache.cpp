/*
 * Turns a string with its size, box width, alignment and wrap flag into a GL texture and keeps it
 * under those values. On a miss Get lays the text out, rasterises its coverage, widens that to
 * RGBA and uploads it; on a hit it only refreshes the block's frame stamp. EndFrame advances the
 * counter the stamps are measured against, so blocks age only as it is called.
 */
#include "engine/render/TextCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/services/Log.h"

namespace engine {

TextCache::~TextCache() {
    for (auto& [key, b] : blocks_)
        if (b.texture.id) glDeleteTextures(1, &b.texture.id);
}

const Texture* TextCache::Get(const std::string& text, float pixelSize, float boxWidth,
                              TextAlign align, bool wrap) {
    // The negated comparison also turns away a NaN size, which would pass a plain `pixelSize < 1`.
    if (!font_.Loaded() || !(pixelSize >= 1) || text.empty()) return nullptr;
    // A block must fit one texture; this also keeps absurd sizes from reaching the layout.
    const int maxSide = MaxTextureSize();
    if (!(pixelSize <= maxSide) || !(boxWidth <= maxSide)) {
        ReportOversize(text, pixelSize);
        return nullptr;
    }
    // Quarter-pixel steps: a resize re-rasterises, sub-pixel jitter does not.
    Key key{text, static_cast<int>(std::lround(pixelSize * 4)),
            static_cast<int>(std::lround(boxWidth * 4)), static_cast<int>(align), wrap};
    // Sizes 24.0 and 24.1 both round to key 96 and share the block made first; 24.2 gives 97 and a
    // new one.
    auto it = blocks_.find(key);
    if (it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.id ? &it->second.texture : nullptr;
    }
    // Entered before the layout, so every early return below leaves a block that answers null on
    // the next call.
    Block& block = blocks_[key];
    block.lastUsed = frame_;
    // Without wrapping the box width still matters later, for alignment.
    TextLayout layout = LayoutText(font_, DecodeUtf8(text), pixelSize, wrap ? boxWidth : 0);
    if (!layout.missing.empty() && log_ && reported_.insert(text).second) {
        std::string codes;
        for (char32_t c : layout.missing) {
            char buf[16];
            std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
            codes += buf;
        }
        log_->Error("text '" + text + "' has characters the game font lacks:" + codes);
    }
    int margin = Margin(pixelSize);
    // Checked again because an unwrapped line can outgrow the box and the height is known only
    // now. At 45 pixels the margin is 6, so a limit of 2048 leaves 2036 for the text.
    if (std::ceil(std::max(boxWidth, layout.width)) + 2 * margin > maxSide ||
        std::ceil(layout.Height()) + 2 * margin > maxSide) {
        ReportOversize(text, pixelSize);
        return nullptr; // kept as a block without a texture: not laid out again
    }
    AlphaBitmap bmp = RasterizeText(font_, layout, align, std::max(boxWidth, 0.0f), margin);
    if (bmp.width <= 0 || bmp.height <= 0) return nullptr;
    // White premultiplied by coverage: the sprite shader tints it like any picture.
    std::vector<unsigned char> rgba(bmp.pixels.size() * 4);
    for (size_t i = 0; i < bmp.pixels.size(); ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = bmp.pixels[i];
    block.texture = {UploadTexture(rgba.data(), bmp.width, bmp.height), bmp.width, bmp.height};
    return &block.texture;
}

void TextCache::ReportOversize(const std::string& text, float pixelSize) {
    if (log_ && oversize_.insert(text).second)
        log_->Error("text '" + text + "' is too large to draw at " +
                    std::to_string(static_cast<double>(pixelSize)) + " pixels");
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // A block stamped 10 goes when the counter reaches 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture.id) glDeleteTextures(1, &it->second.texture.id);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
