/*
 * Checks how text is broken into lines, measured and rasterized with the game's font, how a
 * cut-short font file is refused, and how UTF-8 bytes are decoded. The layout tests share one
 * font, loaded before the first of them runs. They take their wrap widths by measuring a piece of
 * the text itself, then read the lines back as strings from the glyph codes to see where the
 * breaks fell.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::DecodeUtf8;
using engine::Font;
using engine::LayoutText;
using engine::TextLayout;

class TextLayoutTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = new Font;
        ASSERT_TRUE(font_->Load(tests::AssetDir() + "/fonts/game.ttf", error)) << error;
    }
    static void TearDownTestSuite() { delete font_; }

    static std::u32string LineText(const TextLayout& l, size_t i) {
        std::u32string s;
        for (const auto& g : l.lines[i].glyphs)
            s += g.code;
        return s;
    }
    static std::u32string Joined(const TextLayout& l) {
        std::u32string s;
        for (size_t i = 0; i < l.lines.size(); ++i)
            s += LineText(l, i);
        return s;
    }
    // A wrap width of 0 means no limit, so this is the string's natural width on one line. It
    // holds only for layouts at the same size, 40.
    static float Width(const std::u32string& s) { return LayoutText(*font_, s, 40, 0).width; }

    // One font for the whole suite, since gtest builds a new fixture object for each test;
    // SetUpTestSuite creates it and TearDownTestSuite frees it.
    static Font* font_;
};

Font* TextLayoutTest::font_ = nullptr;

TEST_F(TextLayoutTest, LineBreaksAndEmptyLinesAreKept) {
    // The final break opens a line of its own: "one", "", "two", "" make four, and the height
    // counts the empty ones too.
    TextLayout l = LayoutText(*font_, U"one\n\ntwo\n", 40, 0);
    ASSERT_EQ(l.lines.size(), 4u);
    EXPECT_EQ(LineText(l, 0), U"one");
    EXPECT_TRUE(l.lines[1].glyphs.empty());
    EXPECT_EQ(LineText(l, 2), U"two");
    EXPECT_FLOAT_EQ(l.Height(), 4 * l.metrics.lineHeight);
}

TEST_F(TextLayoutTest, LatinWrapsAtSpacesWithinTheWidth) {
    const std::u32string text = U"Tap any areas or objects to search.";
    float max = Width(U"objects to search.");
    TextLayout l = LayoutText(*font_, text, 40, max);
    ASSERT_EQ(l.lines.size(), 2u);
    // The space at the break stays at the end of the first line, so joining the lines gives back
    // the text.
    EXPECT_EQ(LineText(l, 0), U"Tap any areas or ");
    EXPECT_EQ(LineText(l, 1), U"objects to search.");
    for (const auto& line : l.lines)
        EXPECT_LE(line.width, max + 0.01f);
}

TEST_F(TextLayoutTest, AWordLongerThanTheWidthIsBrokenWhereItOverflows) {
    float max = Width(U"abcd");
    TextLayout l = LayoutText(*font_, U"abcdefghij", 40, max);
    // Only the first cut is certain, as the later letters differ in width from "abcd".
    ASSERT_GE(l.lines.size(), 3u);
    EXPECT_EQ(LineText(l, 0), U"abcd");
    EXPECT_EQ(Joined(l), U"abcdefghij");
}

TEST_F(TextLayoutTest, JapaneseWrapsBetweenAnyCharacters) {
    const std::u32string text = U"気になる所や物ををタップで調べてください";
    float max = Width(U"気になる所や");
    TextLayout l = LayoutText(*font_, text, 40, max);
    ASSERT_GT(l.lines.size(), 2u);
    EXPECT_EQ(LineText(l, 0), U"気になる所や");
    EXPECT_EQ(Joined(l), text); // nothing lost or doubled
    for (const auto& line : l.lines)
        EXPECT_LE(line.width, max + 0.01f);
}

TEST_F(TextLayoutTest, ClosingMarksNeverStartALine) {
    // Wrapping after "あいう" would put "。" first on the next line; it stays with its word.
    // (Only characters of the game's texts are in the font subset.)
    float max = Width(U"あいう");
    TextLayout l = LayoutText(*font_, U"あいう。いお", 40, max);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (!l.lines[i].glyphs.empty()) {
            EXPECT_NE(l.lines[i].glyphs[0].code, U'。') << i;
        }
    }
    // The loop above would also pass if the mark were dropped, so the whole text is compared as
    // well.
    EXPECT_EQ(Joined(l), U"あいう。いお");
}

TEST_F(TextLayoutTest, NoWrapWhenTheWidthIsZero) {
    TextLayout l = LayoutText(*font_, U"a long line that would wrap", 40, 0);
    EXPECT_EQ(l.lines.size(), 1u);
}

TEST_F(TextLayoutTest, MissingGlyphsAreListedOnceAndTakeNoRoom) {
    TextLayout l = LayoutText(*font_, U"a\U0001F600b\U0001F600", 40, 0);
    EXPECT_EQ(l.missing, U"\U0001F600");
    EXPECT_EQ(LineText(l, 0), U"ab");
}

TEST_F(TextLayoutTest, RasterizedTextHasInkInsideTheBitmap) {
    TextLayout l = LayoutText(*font_, U"〇選択", 40, 0);
    engine::AlphaBitmap bmp = engine::RasterizeText(*font_, l, engine::TextAlign::Left, 0, 4);
    ASSERT_GT(bmp.width, 8);
    int ink = 0;
    // Counts only pixels more than half covered, so faint edges are not taken for ink.
    for (unsigned char p : bmp.pixels)
        ink += p > 128;
    EXPECT_GT(ink, 100);
}

// A cut-short font file is refused before any glyph is read from past its end.
TEST(FontTest, ATruncatedFontFileIsRefused) {
    std::ifstream in(tests::AssetDir() + "/fonts/game.ttf", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Also keeps each cut below shorter than the file, the longest being half of it.
    ASSERT_GT(whole.size(), 1000u);
    tests::ScratchDir scratch;
    std::string file = (scratch / "cut.ttf").string();
    for (size_t length :
         {size_t{1}, size_t{3}, size_t{11}, size_t{20}, size_t{100}, whole.size() / 2}) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before Load opens it; each pass overwrites the last cut.
        std::ofstream(file, std::ios::binary).write(whole.data(), static_cast<long>(length));
        Font font;
        std::string error;
        EXPECT_FALSE(font.Load(file, error)) << length;
        EXPECT_FALSE(font.Loaded());
        EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
        // Layout still works without a loaded font: each character is listed as missing.
        EXPECT_TRUE(LayoutText(font, U"abc", 40, 0).missing == U"abc");
    }
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    // Each byte of a malformed sequence becomes its own U+FFFD, so the three surrogate bytes give
    // three. The literal is split after \xFF because the hex escape would otherwise take in the
    // "b".
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"abc", U"abc"},
        {"\xE3\x80\x87x", U"〇x"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE3\x80", U"\uFFFD\uFFFD"},           // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

} // namespace
