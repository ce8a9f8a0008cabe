// Cross-section geometry and layer band areas, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "section_geometry.h"

namespace {

// The crossfall used by every section here, both through the helper below and directly in the
// invalid cases. A slope counts only if it is steeper than this.
const double crossfall = 0.05;

// Passes the slope as k = 1/n, so the default n = 2 gives k = 0.5. The other test cases use a
// width of 2.0.
SectionGeometry section(LayerThicknesses t, double W = 2.0, double n = 2.0)
{
    return crossSection(t, W, crossfall, 1.0 / n);
}

TEST(SectionGeometry, WorkedExample)
{
    // Thicknesses are in millimetres. The sums come out in metres: lower = (200+300+500)/1000 =
    // 1.0 and top = 50/1000 = 0.05. D agrees with thickness/(k − crossfall) = 1.05/0.45 =
    // 2.333333.
    const SectionGeometry g = section({50, 200, 300, 500});
    ASSERT_TRUE(g.valid);
    EXPECT_NEAR(g.lower, 1.0, 1e-12);
    EXPECT_NEAR(g.top, 0.05, 1e-12);
    EXPECT_NEAR(g.D, 2.333333, 1e-6);
    EXPECT_NEAR(g.z0, 1.266667, 1e-6);
    EXPECT_NEAR(g.X1, 2.222222, 1e-6);
    EXPECT_NEAR(g.X2, 1.777778, 1e-6);
    EXPECT_NEAR(g.X3, 1.111111, 1e-6);
}

struct AreaCase {
    const char* what;
    LayerThicknesses t;
    double W;
    double area[4];
    double total;
};

const AreaCase areaCases[] = {
    {"worked example", {50, 200, 300, 500}, 2, {0.205556, 0.933333, 1.733333, 3.777778}, 6.65},
    {"no wearing course", {0, 200, 300, 500}, 2, {0, 0.888889, 1.666667, 3.666667}, 6.222222},
    {"no sub-base", {50, 200, 0, 500}, 2, {0.205556, 0.933333, 0, 3.111111}, 4.25},
    {"pavement width 0", {50, 200, 300, 500}, 0, {0.005556, 0.133333, 0.533333, 1.777778}, 2.45},
};

TEST(LayerAreas, TableOfSections)
{
    for (const AreaCase& c : areaCases) {
        SCOPED_TRACE(c.what);
        const SectionGeometry g = section(c.t, c.W);
        const LayerAreas a = layerAreas(g, c.t, c.W);
        EXPECT_NEAR(a.area1, c.area[0], 1e-6);
        EXPECT_NEAR(a.area2, c.area[1], 1e-6);
        EXPECT_NEAR(a.area3, c.area[2], 1e-6);
        EXPECT_NEAR(a.area4, c.area[3], 1e-6);
        EXPECT_NEAR(a.areaTotal, c.total, 1e-6);
        // The layers together fill the band between surface and formation.
        const double thickness = (c.t.t1 + c.t.t2 + c.t.t3 + c.t.t4) / 1000.0;
        // The other rows fit too. With no wearing course, 1.0·(4 + 1.0/0.45) = 6.222222. With no
        // sub-base, 0.75·(4 + 0.75/0.45) = 4.25.
        EXPECT_NEAR(a.areaTotal, thickness * (2 * c.W + g.D), 1e-9);
    }
}

// A layer whose field reads 0 has no area at all, not the rounding residue
// of the derived heights (which would show as -0.00).
TEST(LayerAreas, EmptyLayersHaveExactlyZeroArea)
{
    const LayerThicknesses designs[] = {{50, 100, 170, 0}, {50, 80, 100, 0}, {50, 100, 170, 0},
                                        {0, 0, 0, 0}, {50, 0, 0, 0}};
    for (const LayerThicknesses& t : designs) {
        const LayerAreas a = layerAreas(section(t), t, 2.0);
        const double areas[] = {a.area1, a.area2, a.area3, a.area4};
        const float thick[] = {t.t1, t.t2, t.t3, t.t4};
        for (int row = 0; row < 4; ++row) {
            // The exact comparison is meant: only thicknesses typed as 0 are checked.
            if (thick[row] == 0.0f) {
                EXPECT_EQ(areas[row], 0.0) << "row " << row + 1;
                // EXPECT_EQ alone would pass −0.0, because −0.0 == 0.0. The sign bit is what shows
                // as −0.00.
                EXPECT_FALSE(std::signbit(areas[row])) << "row " << row + 1;
            }
        }
    }
}

TEST(SectionGeometry, ThicknessSums)
{
    double lower = 0;
    double top = 0;
    // The results come back through the two reference arguments. lower is the three lower layers
    // in metres and top is the wearing course.
    kerrospaksuudet({50, 200, 300, 500}, lower, top);
    EXPECT_DOUBLE_EQ(lower, 1.0);
    EXPECT_DOUBLE_EQ(top, 0.05);
}

struct InvalidCase {
    const char* what;
    LayerThicknesses t;
    double W;
    double k;
};

TEST(SectionGeometry, NoSectionWithoutASlopeSteeperThanTheCrossfall)
{
    const double inf = std::numeric_limits<double>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // k = 1/20 equals the crossfall, and k = 1/25 is flatter. Besides those, the list holds an
    // infinite and a negative slope, and a non-finite thickness or width. Every one of these must
    // give an invalid section.
    const InvalidCase cases[] = {
        {"slope 1:20 runs parallel to the formation", {50, 200, 300, 500}, 2, 1.0 / 20},
        {"slope 1:25 never meets it", {50, 200, 300, 500}, 2, 1.0 / 25},
        {"slope 1:0", {50, 200, 300, 500}, 2, inf},
        {"negative slope", {50, 200, 300, 500}, 2, -0.5},
        {"thickness not a number", {50, nan, 300, 500}, 2, 0.5},
        {"infinite thickness", {50, 200, std::numeric_limits<float>::infinity(), 500}, 2, 0.5},
        {"infinite width", {50, 200, 300, 500}, inf, 0.5},
    };
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(crossSection(c.t, c.W, crossfall, c.k).valid);
    }
    // n = 19.9 gives k ≈ 0.05025, just steeper than the 0.05 crossfall, and that is enough for a
    // valid section.
    EXPECT_TRUE(section({50, 200, 300, 500}, 2, 19.9).valid);
}

}  // namespace
