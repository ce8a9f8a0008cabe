// Odemark's formula on its own: the worked bearings, the cap at six times the
// bearing below, and what counts as absent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "bearing_formula.h"

namespace {

// Formats through printf's "%.2f" rounding so that each bearing compares as the exact text in the
// table's bearing column, not as a float, as in "100.29" for the thick layer.
std::string twoDecimals(float v)
{
    // Big enough for any float in "%.2f": the largest finite float prints about 43 characters, and
    // infinity or NaN print as short words.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

const float nan_ = std::numeric_limits<float>::quiet_NaN();
const float inf_ = std::numeric_limits<float>::infinity();

// cap is read only when capped is true, so the uncapped rows leave it 0.
struct Case {
    const char* what;
    float Ea, E1, h;
    const char* bearing;  // as the table shows it
    bool capped;
    float cap;
};

// The cap is six times Ea, so 300 for Ea 50: with a thickness it binds at exactly 300, but with no
// thickness only above it, at 301.
const Case cases[] = {
    {"thick layer", 50, 200, 250, "100.29", false, 0},
    {"thin layer", 50, 200, 50, "54.74", false, 0},
    {"modulus above the cap", 50, 400, 250, "119.43", true, 300},
    {"modulus exactly at the cap", 50, 300, 250, "119.43", true, 300},
    {"no thickness, above the cap", 50, 301, 0, "50.00", true, 300},
    {"no thickness, exactly at the cap", 50, 300, 0, "50.00", false, 0},
    {"no thickness, no modulus", 50, 0, 0, "50.00", false, 0},
    {"nothing below", 0, 200, 100, "0.00", false, 0},
    {"no modulus", 50, 0, 100, "0.00", false, 0},
    {"negative thickness passes through", 50, 200, -100, "50.00", false, 0},
    {"negative modulus", 50, -200, 100, "0.00", false, 0},
    {"negative bearing below", -50, 200, 100, "0.00", false, 0},
    {"not a number below", nan_, 200, 100, "0.00", false, 0},
    {"infinite bearing below counts as absent", inf_, 200, 100, "0.00", false, 0},
    {"thickness not a number passes through", 50, 200, nan_, "50.00", false, 0},
    {"infinite thickness counts as absent", 50, 200, inf_, "50.00", false, 0},
    {"infinite modulus without thickness is not capped", 50, inf_, 0, "50.00", false, 0},
    {"infinite modulus counts as absent", 50, inf_, 100, "0.00", false, 0},
    {"a bearing that cannot be computed is none", 1e38f, 1e-9f, 1e30f, "0.00", false, 0},
};

TEST(OdemarkBearing, TableOfCases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BearingResult r = odemarkBearing(c.Ea, c.E1, c.h);
        EXPECT_EQ(twoDecimals(r.bearing), c.bearing);
        // Every result must be finite, even when the inputs overflow the formula, as in the last
        // case.
        EXPECT_TRUE(std::isfinite(r.bearing));
        EXPECT_EQ(r.capped, c.capped);
        if (c.capped) {
            EXPECT_EQ(r.cap, c.cap);
        }
    }
}

// A capped modulus stored back stays at the cap, so the second computation
// caps it again and gives the same bearing.
TEST(OdemarkBearing, CapIsStableOnRecomputation)
{
    const BearingResult first = odemarkBearing(50, 400, 250);
    // The first cap is fed back as the modulus, so the cap itself must count as capped.
    const BearingResult again = odemarkBearing(50, first.cap, 250);
    EXPECT_TRUE(again.capped);
    EXPECT_EQ(again.bearing, first.bearing);
}

}  // namespace
