// The scale of the printed window: 0.47, or less where the window would not
// fit the printable area.
#include <gtest/gtest.h>

#include "print_fit.h"

namespace {

TEST(PrintScale, FitsTheWholeWindowOnThePage)
{
    const struct {
        const char* what;
        int windowW, windowH, pageW, pageH;
        float scale;
    } cases[] = {
        {"start-up window on A4 is limited by the width", 1234, 800, 559, 806, 559.0f / 1234},
        {"start-up window fits Letter at 0.47", 1234, 800, 588, 768, 0.47f},
        {"a small window keeps 0.47", 1000, 700, 559, 806, 0.47f},
        {"a tall window is limited by the height", 1000, 2000, 559, 806, 806.0f / 2000},
        {"no printable area reported keeps 0.47", 1234, 800, 0, 0, 0.47f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float scale = printScale(c.windowW, c.windowH, c.pageW, c.pageH);
        EXPECT_FLOAT_EQ(scale, c.scale);
        if (c.pageW > 0) {
            EXPECT_LE(c.windowW * scale, c.pageW);
            EXPECT_LE(c.windowH * scale, c.pageH);
        }
    }
}

}  // namespace

namespace {

// The window opens at its designed 800 px where the work area holds it and
// its title bar, otherwise as high as the work area allows, never below its
// least height.
TEST(OpeningHeight, FitsTheWorkArea)
{
    const struct {
        const char* what;
        int workAreaH, height;
    } cases[] = {
        {"a tall screen", 1040, 800},
        {"exactly room for the window and its title bar", 840, 800},
        {"one pixel short", 839, 799},
        {"1366x768 under a 27 px top bar", 741, 701},
        {"1366x768 with no panel", 768, 728},
        {"smaller than the least height", 600, 700},
        {"no work area reported", 0, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openingHeight(c.workAreaH, 800, 700, 40), c.height);
    }
}

}  // namespace
