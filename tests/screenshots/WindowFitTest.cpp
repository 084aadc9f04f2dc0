/*
 * Checks the window's opening size from two sides: the rectangle FitWindow computes from a usable
 * area and an optional size, and the --window text that ParseOptions reads into a width and
 * height. The placement table is compared with exact rectangles first and with general rules
 * after, so an expected value that breaks a rule fails too. The two tests share no state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/desktop/WindowFit.h"

namespace {

using app::FitWindow;
using app::ScreenRect;
using app::WindowSize;

// The window opened on common displays (usable areas, panels already taken off) and for sizes
// asked for: always inside the usable area, never above its top edge.
TEST(FitWindow, OpensInsideTheUsableAreaOfTheDisplay) {
    struct Case {
        const char* display;
        ScreenRect usable;
        std::optional<WindowSize> request;
        ScreenRect expected;
    };
    // Empty braces in the third field mean no size was asked for. The expected size is then the
    // largest multiple of 9x16 within 90% of both sides, centred: 741 high allows 666, which is 41
    // steps of 16, so 369x656 at x = (1366 - 369) / 2 = 498 and y = 27 + 42 = 69.
    const std::vector<Case> cases = {
        {"1280x900", {0, 0, 1280, 900}, {}, {415, 50, 450, 800}},
        {"1366x768 with a 27 px top panel", {0, 27, 1366, 741}, {}, {498, 69, 369, 656}},
        {"1920x1080 with a bottom dock", {0, 0, 1920, 1040}, {}, {699, 56, 522, 928}},
        {"4K", {0, 0, 3840, 2160}, {}, {1375, 112, 1089, 1936}},
        {"a portrait display", {0, 0, 1080, 1920}, {}, {54, 96, 972, 1728}},
        {"a narrow, short strip", {0, 0, 300, 2000}, {}, {15, 760, 270, 480}},
        {"the second display, right of the first", {1920, 0, 1280, 1024}, {}, {2303, 56, 513, 912}},
        {"a display smaller than the smallest window", {0, 0, 80, 120}, {}, {0, 0, 90, 160}},
        {"a size that fits", {0, 0, 1920, 1080}, WindowSize{540, 960}, {690, 60, 540, 960}},
        {"a wide size that fits", {0, 0, 1920, 1080}, WindowSize{1000, 500}, {460, 290, 1000, 500}},
        {"a size taller than the display",
         {0, 30, 1366, 738},
         WindowSize{540, 960},
         {413, 30, 540, 738}},
        {"a size below the smallest window",
         {0, 0, 1920, 1080},
         WindowSize{10, 10},
         {915, 460, 90, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        ScreenRect r = FitWindow(c.usable, c.request);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_GE(r.y, c.usable.y) << "above the top edge";
        // The 80x120 display gets a 90x160 window, which must overhang, so there only the top edge
        // is held.
        if (c.usable.width >= 90 && c.usable.height >= 160) {
            EXPECT_LE(r.x + r.width, c.usable.x + c.usable.width);
            EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height);
        }
        if (!c.request && c.usable.height >= 160) {
            // Cross-multiplying keeps the 9:16 test in whole numbers: 369 * 16 = 656 * 9 = 5904.
            EXPECT_EQ(r.width * 16, r.height * 9) << "the canvas's shape";
            EXPECT_LE(r.height, c.usable.height * 0.9 + 1);
        }
    }
}

TEST(WindowOption, TakesASizeAndRefusesWhatIsNotOne) {
    std::string error;
    auto o = app::ParseOptions({"--window", "720x1280"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(app::ParseOptions({}, error)->windowWidth, 0) << "fitted to the display by default";
    for (const char* bad : {"720", "720x", "x1280", "0x100", "-5x100", "720x1280x3", "720 x1280",
                            "abc", "720X1280", "100001x100", "99999999999x1"}) {
        SCOPED_TRACE(bad);
        // Without this, the message left by the previous bad value could satisfy the search below.
        error.clear();
        EXPECT_FALSE(app::ParseOptions({"--window", bad}, error));
        EXPECT_NE(error.find("--window wants a size"), std::string::npos) << error;
    }
    EXPECT_FALSE(app::ParseOptions({"--window"}, error));
    EXPECT_NE(error.find("--window needs a value"), std::string::npos) << error;
}

} // namespace
