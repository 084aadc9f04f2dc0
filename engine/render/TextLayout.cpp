/*
 * Breaks UTF-32 text into lines of positioned glyphs, then paints such a layout into an alpha
 * bitmap. LayoutText splits the text at newlines, measures each paragraph to find where it
 * overflows, and emits one line per piece. RasterizeText takes that result with the same font,
 * since the glyph positions and metrics hold only for the scale stored in the layout.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces between words: a line may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || c == 0x3007 ||
           c == 0x25CB;
}

// Characters that may not begin a line (closing marks, small kana, prolonged sound mark).
bool NoLineStart(char32_t c) {
    static const std::u32string kSet =
        U"、。，．・：；？！ー）」』】〕〉》〙〗ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"…‥）］｝〜’”,.;:!?)]}";
    return kSet.find(c) != std::u32string::npos;
}

// Characters that may not end a line (opening brackets).
bool NoLineEnd(char32_t c) {
    static const std::u32string kSet = U"（「『【〔〈《〘〖［｛‘“([{";
    return kSet.find(c) != std::u32string::npos;
}

// A break never falls before a space, so spaces stay at the end of the line they follow. After a
// space any other character may start a line, even a closing mark, because that test returns
// before the bracket rules. One CJK neighbour is enough to allow a break between Latin and
// Japanese.
bool CanBreakBefore(const std::u32string& s, size_t i) {
    if (i == 0 || IsSpace(s[i])) return false;
    char32_t prev = s[i - 1], cur = s[i];
    if (IsSpace(prev)) return true;
    if (!IsCjk(prev) && !IsCjk(cur)) return false;
    return !NoLineStart(cur) && !NoLineEnd(prev);
}

} // namespace

TextLayout LayoutText(const Font& font, const std::u32string& text, float pixelSize,
                      float maxWidth) {
    TextLayout out;
    out.scale = font.ScaleFor(pixelSize);
    out.metrics = font.Metrics(out.scale);
    const float scale = out.scale;

    for (char32_t c : text) {
        if (c != U'\n' && c != U'\r' && c != U'\t' && !font.HasGlyph(c) &&
            out.missing.find(c) == std::u32string::npos)
            out.missing.push_back(c);
    }
    auto advance = [&](char32_t c) {
        return c == U'\t' ? font.Advance(U' ', scale) * 4 : font.Advance(c, scale);
    };

    // Places the characters of [from, to). The first gets no kerning, as its neighbour is on
    // another line. Width is taken only after a non-space, so trailing spaces move the pen but do
    // not shift aligned text.
    auto emit = [&](const std::u32string& para, size_t from, size_t to) {
        TextLine line;
        float x = 0;
        for (size_t i = from; i < to; ++i) {
            char32_t c = para[i];
            if (!font.HasGlyph(c) && c != U'\t') continue;
            if (i > from) x += font.Kern(para[i - 1], c, scale);
            line.glyphs.push_back({c, x});
            x += advance(c);
            if (!IsSpace(c)) line.width = x;
        }
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
    };

    size_t start = 0;
    // The `<=` gives the text after a final newline its own line: "a\n" yields two lines and an
    // empty text one.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string para = text.substr(start, end - start);
        if (!para.empty() && para.back() == U'\r') para.pop_back();

        size_t lineStart = 0;
        while (true) {
            float x = 0;
            size_t lastBreak = 0, i = lineStart, breakAt = para.size();
            for (; i < para.size(); ++i) {
                char32_t c = para[i];
                // Noted before the glyph test, so a character the font lacks can still mark a
                // break.
                if (i > lineStart && CanBreakBefore(para, i)) lastBreak = i;
                if (!font.HasGlyph(c) && c != U'\t') continue;
                float w = advance(c) + (i > lineStart ? font.Kern(para[i - 1], c, scale) : 0);
                // Spaces may overhang the width, and the first character is always accepted, so
                // each pass moves forward. The 0.01 absorbs float rounding. With a width of 50 and
                // 10 per character, "abc defg" overflows at 'e' and breaks before 'd'; "abcdefg"
                // has no break point and is cut before 'f'.
                if (maxWidth > 0 && i > lineStart && !IsSpace(c) && x + w > maxWidth + 0.01f) {
                    breakAt = lastBreak > lineStart ? lastBreak : i;
                    break;
                }
                x += w;
            }
            emit(para, lineStart, breakAt);
            if (breakAt >= para.size()) break;
            lineStart = breakAt;
            while (lineStart < para.size() && IsSpace(para[lineStart]))
                ++lineStart;
            if (lineStart >= para.size()) break;
        }
        start = end + 1;
    }
    return out;
}

AlphaBitmap RasterizeText(const Font& font, const TextLayout& layout, TextAlign align,
                          float boxWidth, int margin) {
    AlphaBitmap bmp;
    // At least the widest line, so no offset below is negative. With 100 inside and a 60-wide
    // line, centring shifts by 20 and right alignment by 40.
    float inner = std::max(boxWidth, layout.width);
    bmp.width = static_cast<int>(std::ceil(inner)) + 2 * margin;
    bmp.height = static_cast<int>(std::ceil(layout.Height())) + 2 * margin;
    bmp.pixels.assign(static_cast<size_t>(bmp.width) * bmp.height, 0);
    float baseline = static_cast<float>(margin) + layout.metrics.ascent;
    for (const TextLine& line : layout.lines) {
        float offset = align == TextAlign::Left    ? 0
                       : align == TextAlign::Right ? inner - line.width
                                                   : (inner - line.width) / 2;
        // Tabs count as spaces here, so they are never drawn, whether or not the font has a glyph
        // for them.
        for (const PlacedGlyph& g : line.glyphs)
            if (!IsSpace(g.code))
                font.DrawGlyph(g.code, layout.scale, margin + offset + g.x, baseline, bmp);
        baseline += layout.metrics.lineHeight;
    }
    return bmp;
}

} // namespace engine
