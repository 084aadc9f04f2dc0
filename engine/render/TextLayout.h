#pragma once
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/scene/Components.h"

namespace engine {

/// One character placed on a line: its horizontal pen position from the line's start, in pixels.
struct PlacedGlyph {
    char32_t code = 0;
    float x = 0;
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0; // without trailing spaces
};

/// Lines of a text at one pixel size.
struct TextLayout {
    std::vector<TextLine> lines;
    FontMetrics metrics;
    float scale = 0;        // font units to pixels
    float width = 0;        // of the widest line
    std::u32string missing; // characters the font has no glyph for, each once

    float Height() const { return metrics.lineHeight * static_cast<float>(lines.size()); }
};

/// Lays out a text: '\n' breaks lines; with maxWidth > 0 a line is wrapped at the last space
/// that fits, or between any two Japanese characters (a closing bracket or small kana never
/// starts a line); a word longer than the width is broken where it overflows. Characters the
/// font lacks take no room and are listed in `missing`.
TextLayout LayoutText(const Font& font, const std::u32string& text, float pixelSize,
                      float maxWidth);

/// Draws a layout into a bitmap of `boxWidth` (or the widest line, if wider) plus `margin` on
/// every side; each line is aligned within that width.
AlphaBitmap RasterizeText(const Font& font, const TextLayout& layout, TextAlign align,
                          float boxWidth, int margin);

} // namespace engine
