// Layer areas, volumes and masses driven through the real fields, the
// normalising of the quantity inputs, and what shows when the section does
// not exist.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "window_fixture.h"

namespace {

class Quantities : public WindowTest {
protected:
    void thicknesses(const char* t1, const char* t2, const char* t3, const char* t4)
    {
        enter(win->thick1, t1);
        enter(win->thick2, t2);
        enter(win->thick3, t3);
        enter(win->thick4, t4);
    }

    PP_Input* volumes(int i) const
    {
        PP_Input* fields[] = {win->volume1, win->volume2, win->volume3, win->volume4,
                              win->volumeTotal};
        return fields[i];
    }
    PP_Input* masses(int i) const
    {
        PP_Input* fields[] = {win->mass1, win->mass2, win->mass3, win->mass4, win->massTotal};
        return fields[i];
    }
};

TEST_F(Quantities, WorkedExample)
{
    thicknesses("50", "200", "300", "500");
    enter(win->roadLength, "10");
    const struct {
        double area;
        const char* volume;
        const char* mass;
    } rows[] = {{0.205556, "2.06", "4.93"},
                {0.933333, "9.33", "22.40"},
                {1.733333, "17.33", "41.60"},
                {3.777778, "37.78", "90.67"},
                {6.65, "66.50", "159.60"}};
    const double areas[] = {win->area1, win->area2, win->area3, win->area4, win->areaTotal};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_NEAR(areas[i], rows[i].area, 1e-6);
        EXPECT_EQ(shown(volumes(i)), rows[i].volume);
        EXPECT_EQ(shown(masses(i)), rows[i].mass);
    }
    // The window's own area computation from its fields gives the same areas.
    win->area1 = win->area2 = win->area3 = win->area4 = win->areaTotal = 0.0;
    EXPECT_NEAR(win->updateVolumes(), 6.65, 1e-6);
    const double again[] = {win->area1, win->area2, win->area3, win->area4, win->areaTotal};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(again[i], areas[i]) << "row " << i + 1;
}

TEST_F(Quantities, EmptyLayersShowPlainZero)
{
    // Designs whose row 4 has no thickness leave a tiny negative residue in
    // the derived height; its volume and mass still read 0.00.
    const int pairs[][2] = {{4, 1}, {4, 2}, {5, 4}, {1, 1}};
    for (const auto& p : pairs) {
        fill(p[0], p[1]);
        EXPECT_EQ(shown(win->volume4), "0.00") << p[0] << "/" << p[1];
        EXPECT_EQ(shown(win->mass4), "0.00") << p[0] << "/" << p[1];
    }
    // A negative road length gives negative quantities, but none of -0.00.
    enter(win->roadLength, "-3");
    EXPECT_EQ(shown(win->volume4), "0.00");
    EXPECT_EQ(shown(win->mass4), "0.00");
    EXPECT_EQ(shown(win->volume1).front(), '-');
    thicknesses("0", "200", "0", "500");
    EXPECT_EQ(win->area1, 0.0);
    EXPECT_EQ(win->area3, 0.0);
    EXPECT_EQ(shown(win->volume1), "0.00");
    EXPECT_EQ(shown(win->mass3), "0.00");
}

TEST_F(Quantities, PavementWidthZero)
{
    thicknesses("50", "200", "300", "500");
    enter(win->pavementWidth, "0");
    EXPECT_EQ(win->halfPavementWidth, 0.0);
    EXPECT_NEAR(win->area1, 0.005556, 1e-6);
    EXPECT_NEAR(win->area2, 0.133333, 1e-6);
    EXPECT_NEAR(win->area3, 0.533333, 1e-6);
    EXPECT_NEAR(win->area4, 1.777778, 1e-6);
}

TEST_F(Quantities, EmptiedInputsGetTheirDefaults)
{
    const struct {
        PP_Input* PlWindow::*field;
        const char* shows;
    } cases[] = {{&PlWindow::massCoef3, "2.40"},
                 {&PlWindow::pavementWidth, "4.00"},
                 {&PlWindow::ditchSlope, "2.00"},
                 {&PlWindow::roadLength, ""}};
    for (const auto& c : cases) {
        fill(2, 3);
        enter(win->*c.field, "7");
        enter(win->*c.field, "");
        EXPECT_EQ(shown(win->*c.field), c.shows);
    }
    // No road length: every volume and mass is zero.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown(volumes(i)), "0.00");
        EXPECT_EQ(shown(masses(i)), "0.00");
    }
}

TEST_F(Quantities, TypedTextStaysAsTyped)
{
    enter(win->pavementWidth, "2.5");
    EXPECT_EQ(shown(win->pavementWidth), "2.5");
    EXPECT_EQ(win->halfPavementWidth, 1.25);

    // A stored value with more precision than shown becomes the shown number.
    win->roadLength->putFloatValue(1.005f);
    enter(win->roadLength);
    EXPECT_EQ(win->roadLength->getFloatValue(), 1.0f);
    EXPECT_EQ(shown(win->roadLength), "1.00");
}

TEST_F(Quantities, MassCoefficientScalesItsRowOnly)
{
    enter(win->roadLength, "10");
    const std::string mass1 = shown(win->mass1);
    enter(win->massCoef2, "1.2");  // half of 2.4
    EXPECT_EQ(shown(win->mass1), mass1);
    EXPECT_NEAR(win->mass2->getFloatValue(), win->volume2->getFloatValue() * 1.2, 1e-4);
}

bool quantitiesEmpty(PlWindow* win)
{
    PP_Input* fields[] = {win->volume1, win->volume2,    win->volume3, win->volume4,
                          win->volumeTotal, win->mass1,  win->mass2,   win->mass3,
                          win->mass4,       win->massTotal};
    for (PP_Input* f : fields)
        if (*f->value())
            return false;
    return true;
}

// A slope that never meets the formation (n outside 0 < n < 20, or no
// number) is kept as typed, in red, and no quantity is shown.
TEST_F(Quantities, SlopeWithoutASection)
{
    for (const char* slope : {"20", "25", "0", "-2", "abc", "nan", "inf"}) {
        SCOPED_TRACE(slope);
        fill(1, 1);
        enter(win->ditchSlope, slope);
        EXPECT_EQ(shown(win->ditchSlope), slope);
        EXPECT_EQ(win->ditchSlope->textcolor(), FL_RED);
        EXPECT_TRUE(quantitiesEmpty(win));
        // Other inputs keep the quantities empty while the slope is wrong.
        enter(win->roadLength, "5");
        EXPECT_TRUE(quantitiesEmpty(win));

        enter(win->ditchSlope, "3");
        EXPECT_EQ(win->ditchSlope->textcolor(), FL_BLACK);
        EXPECT_FALSE(quantitiesEmpty(win));
        EXPECT_NEAR(win->sideSlope, 1.0 / 3, 1e-12);
    }
    enter(win->ditchSlope, "19.9");
    EXPECT_EQ(win->ditchSlope->textcolor(), FL_BLACK);
}

// A value that is not a finite number leaves the quantities empty rather
// than showing a non-number.
TEST_F(Quantities, NonFiniteInputsGiveNoQuantities)
{
    const struct {
        PP_Input* PlWindow::*field;
        const char* text;
    } cases[] = {{&PlWindow::pavementWidth, "inf"}, {&PlWindow::pavementWidth, "1e39"},
                 {&PlWindow::roadLength, "nan"},     {&PlWindow::roadLength, "-1e39"},
                 {&PlWindow::massCoef1, "inf"},      {&PlWindow::massCoef4, "nan"},
                 {&PlWindow::thick2, "1e39"},        {&PlWindow::thick4, "nan"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fill(1, 1);
        enter(win->*c.field, c.text);
        EXPECT_EQ(shown(win->*c.field), c.text);
        EXPECT_TRUE(quantitiesEmpty(win));
    }
}

}  // namespace
