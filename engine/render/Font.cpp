/*
 * Wraps stb_truetype: Load reads and checks a whole font file, and the other methods answer from
 * the parsed font in `impl_`, giving zero or drawing nothing while there is none. ScaleFor turns a
 * pixel size into the scale that Metrics, Advance, Kern and DrawGlyph take, so one scale must be
 * used for all of them if measured and drawn text are to agree. DecodeUtf8 needs no font; it
 * yields the code points those methods take one by one.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <stb/stb_truetype.h>

#include "engine/services/FileSystem.h"

namespace engine {

namespace {

// stb_truetype trusts the file: before it reads anything, the table directory and every table it
// names must lie inside the data, so a cut-short file is refused instead of read past its end.
bool TablesInside(const std::vector<unsigned char>& d, size_t offset) {
    // Font files are big-endian. Neither reader checks its position, so the size tests below must
    // come before each use.
    auto u16 = [&](size_t at) { return static_cast<size_t>(d[at] << 8 | d[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    if (offset > d.size() || d.size() - offset < 12) return false;
    size_t tables = u16(offset + 4);
    // Twelve bytes of header, then 16 per table record. Dividing what is left avoids an
    // overflowing product: 100 bytes hold (100 - 12) / 16 = 5 records, so a count of 6 is refused.
    if ((d.size() - offset - 12) / 16 < tables) return false;
    for (size_t i = 0; i < tables; ++i) {
        size_t record = offset + 12 + 16 * i;
        // Table positions count from the start of the file, not from `offset`, which matters in a
        // collection.
        size_t at = u32(record + 8), length = u32(record + 12);
        if (at > d.size() || d.size() - at < length) return false;
    }
    return true;
}

} // namespace

// `info` points into `data`, so the bytes must live as long as it does and never be reallocated.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::string& file, std::string& error) {
    // The old font goes first, so a failed load leaves no font at all.
    impl_.reset();
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) {
        error = "cannot read font '" + file + "'";
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(bytes.begin(), bytes.end());
    // The header of a font collection, the longest stb_truetype reads to find the first font.
    int offset = impl->data.size() < 16 ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !TablesInside(impl->data, static_cast<size_t>(offset)) ||
        !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        error = "'" + file + "' is not a TrueType font";
        return false;
    }
    // Only the pointer moves; the Impl stays where it is, so the address inside `info` remains
    // valid.
    impl_ = std::move(impl);
    return true;
}

bool Font::HasGlyph(char32_t c) const {
    // Index 0 is the font's glyph for missing characters.
    return impl_ && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0;
}

float Font::ScaleFor(float pixelSize) const {
    return impl_ ? stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize) : 0;
}

FontMetrics Font::Metrics(float scale) const {
    if (!impl_) return {};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    // stb_truetype gives descent as a negative number. Ascent 800, descent -200 and gap 100 at
    // scale 0.02 become 16, 4 and a line height of 22.
    return {ascent * scale, -descent * scale, (ascent - descent + gap) * scale};
}

float Font::Advance(char32_t c, float scale) const {
    if (!impl_) return 0;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
    return advance * scale;
}

float Font::Kern(char32_t left, char32_t right, float scale) const {
    if (!impl_) return 0;
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           scale;
}

void Font::DrawGlyph(char32_t c, float scale, float x, float baseline, AlphaBitmap& target) const {
    if (!impl_ || scale <= 0) return;
    int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c));
    if (glyph == 0) return;
    // The whole pixels place the cell and the fraction goes to the rasteriser. Floor keeps the
    // fraction in 0..1 left of zero too: -0.25 splits into -1 and 0.75.
    float ix = std::floor(x), iy = std::floor(baseline);
    float shiftX = x - ix, shiftY = baseline - iy;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBoxSubpixel(&impl_->info, glyph, scale, scale, shiftX, shiftY, &x0, &y0,
                                    &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A space has an empty box and ends here.
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> cell(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmapSubpixel(&impl_->info, cell.data(), w, h, w, scale, scale, shiftX, shiftY,
                                  glyph);
    int ox = static_cast<int>(ix) + x0, oy = static_cast<int>(iy) + y0;
    for (int row = 0; row < h; ++row) {
        int ty = oy + row;
        if (ty < 0 || ty >= target.height) continue;
        for (int col = 0; col < w; ++col) {
            int tx = ox + col;
            if (tx < 0 || tx >= target.width) continue;
            unsigned char& dst = target.pixels[static_cast<size_t>(ty) * target.width + tx];
            dst = std::max(dst, cell[static_cast<size_t>(row) * w + col]);
        }
    }
}

std::u32string DecodeUtf8(const std::string& text) {
    // The smallest code point for each sequence length; anything lower is an overlong form, such
    // as C0 80 for 0, and is refused.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x1F, leaving 2; the next
        // two bytes add six bits each and give U+20AC.
        char32_t c = extra < 0 ? 0 : b & (0x7F >> extra);
        bool ok = extra >= 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (s[i + k] & 0x3F);
        }
        // `ok` must be tested first, since `extra` may be -1 and would index before kMin.
        // Surrogates are refused as well.
        if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD); // resynchronise on the next byte
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

} // namespace engine
