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
