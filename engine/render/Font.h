#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A bitmap of coverage values (0..255), row-major, top row first.
struct AlphaBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

/// Vertical metrics of a font at one pixel size.
struct FontMetrics {
    float ascent = 0;  // above the baseline, positive
    float descent = 0; // below the baseline, positive
    float lineHeight = 0;
};

/// A TrueType font read with stb_truetype: glyph lookup, advances, kerning and glyph drawing.
class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads a font file; false with a reason when it cannot be read or is not a font.
    bool Load(const std::string& file, std::string& error);
    bool Loaded() const { return impl_ != nullptr; }

    bool HasGlyph(char32_t c) const;
    /// Pixels per font unit for an em of `pixelSize` pixels.
    float ScaleFor(float pixelSize) const;
    FontMetrics Metrics(float scale) const;
    /// Horizontal advance of a character, in pixels.
    float Advance(char32_t c, float scale) const;
    /// Kerning to add between two neighbouring characters, in pixels.
    float Kern(char32_t left, char32_t right, float scale) const;
    /// Draws a character with its origin at (x, baseline) into `target`, keeping the larger
    /// coverage where glyphs overlap.
    void DrawGlyph(char32_t c, float scale, float x, float baseline, AlphaBitmap& target) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

} // namespace engine
