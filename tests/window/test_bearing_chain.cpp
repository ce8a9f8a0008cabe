// The bearing chain driven through the real fields: whole chains, the cap,
// which rows a change recomputes, and bad input.
#include <gtest/gtest.h>

#include <cstring>

#include "window_fixture.h"

namespace {

using BearingChain = WindowTest;

TEST_F(BearingChain, WholeChainFromTheSubgrade)
{
    pick(win->mater4, 1);  // "SrM #0-100", default 250
    enter(win->thick4, "250");
    enter(win->thick3, "200");
    enter(win->thick2, "150");
    enter(win->ymod5, "50");
    EXPECT_EQ(shown(win->ymod4), "250.00");
    EXPECT_EQ(shown(win->bearing4), "110.55");
    EXPECT_EQ(shown(win->bearing3), "144.81");
    EXPECT_EQ(shown(win->bearing2), "162.31");
    EXPECT_EQ(shown(win->bearing1), "161.43");
    EXPECT_EQ(shown(win->thickTotal), "650.00");
    EXPECT_EQ(shown(win->bearingTotal), "162.31");
}

TEST_F(BearingChain, ModulusCappedAtSixTimesTheBearingBelow)
{
    enter(win->thick4, "250");
    enter(win->ymod5, "10");
    EXPECT_EQ(shown(win->ymod4), "60.00");
    EXPECT_EQ(win->ymod4->textcolor(), FL_RED);
    EXPECT_EQ(shown(win->bearing4), "23.89");
    // Enter in the red field of a layer with thickness keeps it capped.
    enter(win->ymod4);
    EXPECT_EQ(win->ymod4->textcolor(), FL_RED);
    EXPECT_EQ(shown(win->bearing4), "23.89");
    // A row below changing puts the material default back before capping again.
    enter(win->ymod5, "100");
    EXPECT_EQ(shown(win->ymod4), "280.00");
    EXPECT_EQ(win->ymod4->textcolor(), FL_BLACK);
}

// Without thickness the cap applies only above it: a modulus exactly at the
// cap turns black again on Enter.
TEST_F(BearingChain, CappedFieldWithoutThicknessTurnsBlackAtTheCap)
{
    fill(4, 1);
    EXPECT_EQ(shown(win->ymod4), "210.00");
    EXPECT_EQ(win->ymod4->textcolor(), FL_RED);
    enter(win->ymod4);
    EXPECT_EQ(shown(win->ymod4), "210.00");
    EXPECT_EQ(win->ymod4->textcolor(), FL_BLACK);
}

TEST_F(BearingChain, ChangeRecomputesItsRowAndThoseAbove)
{
    enter(win->ymod2, "120");
    enter(win->ymod1, "90");
    const std::string bearing2 = shown(win->bearing2);
    const std::string total = shown(win->bearingTotal);
    enter(win->thick1, "80");
    EXPECT_EQ(shown(win->bearing2), bearing2);
    EXPECT_EQ(shown(win->bearingTotal), total);
    EXPECT_EQ(shown(win->ymod1), "90");  // the row's own callback keeps a typed modulus
    EXPECT_EQ(shown(win->thickTotal), "180.00");

    // A change lower down keeps the typed moduli above: each is its row's own.
    enter(win->thick3, "0");
    EXPECT_EQ(shown(win->ymod2), "120.00");
    EXPECT_EQ(shown(win->ymod1), "90.00");
    // A pick of the row's material brings its default back.
    pick(win->mater2, win->design().mater[1].index == 0 ? 1 : 0);
    EXPECT_EQ(shown(win->ymod2), "200.00");
    enter(win->thick3, "10");
    EXPECT_EQ(shown(win->ymod2), "200.00");
    EXPECT_EQ(shown(win->ymod1), "90.00");
}

TEST(BearingChainUnfilled, NoMaterialChosenLeavesRowFourModulus)
{
    PlWindow* win = buildWindow();
    enter(win->ymod4, "123");
    enter(win->ymod3, "77");
    enter(win->ymod5, "40");
    EXPECT_EQ(shown(win->ymod4), "123.00");  // typed: the row's own from now on
    EXPECT_EQ(shown(win->ymod3), "77.00");
    EXPECT_EQ(shown(win->ymod2), "200.00");  // rows 2 and 3 fall back to 200
    EXPECT_EQ(shown(win->ymod1), "150.00");
    delete win;
}

bool showsNonNumber(const Fl_Input* field)
{
    const char* text = field->value();
    return std::strstr(text, "nan") || std::strstr(text, "inf");
}

// Whatever is typed into a modulus or thickness, the computed fields show
// numbers, and an unusable value counts as absent.
TEST_F(BearingChain, HostileTextNeverShowsANonNumber)
{
    const std::string longDigits(300, '9');
    const char* texts[] = {"", "   ", "abc", "-5", "nan", "-nan", "inf", "-inf", "1e39", "-1e39",
                           "12,5", longDigits.c_str()};
    PP_Input* inputs[] = {win->ymod1, win->thick1, win->ymod2, win->thick2, win->ymod3,
                          win->thick3, win->ymod4, win->thick4, win->ymod5};
    PP_Input* outputs[] = {win->bearing1, win->bearing2, win->bearing3, win->bearing4,
                           win->thickTotal, win->bearingTotal};
    for (PP_Input* input : inputs) {
        for (const char* text : texts) {
            fill(1, 1);
            enter(input, text);
            for (PP_Input* output : outputs)
                EXPECT_FALSE(showsNonNumber(output)) << "'" << text << "' gave " << shown(output);
        }
    }
}

// A modulus typed as no number ("abc") is read as empty at its Enter and
// stays marked, but it is not the row's own modulus: the next chain from
// below brings the material's default back, the mark goes, and the saved
// road keeps no own modulus for the row.
TEST_F(BearingChain, ModulusThatIsNoNumberLeavesTheMaterialsDefault)
{
    enter(win->thick4, "250");
    const std::string bearings[] = {shown(win->ymod2), shown(win->bearing2), shown(win->bearing1),
                                    shown(win->bearingTotal)};
    for (const char* text : {"abc", "+", "", "nan"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        fill(1, 1);
        enter(win->ymod2, text);
        EXPECT_EQ(shown(win->ymod2), text);
        EXPECT_EQ(win->ymod2->numberMarked(), *text != '\0');
        enter(win->thick4, "250");
        EXPECT_EQ(shown(win->ymod2), bearings[0]);
        EXPECT_FALSE(win->ymod2->numberMarked());
        EXPECT_EQ(shown(win->bearing2), bearings[1]);
        EXPECT_EQ(shown(win->bearing1), bearings[2]);
        EXPECT_EQ(shown(win->bearingTotal), bearings[3]);
        EXPECT_FALSE(win->design().modulusTyped[1]);
        EXPECT_FALSE(win->shownRoad().sections[0].design.modulusTyped[1]);
    }
}

struct AbsentCase {
    const char* what;
    PP_Input* PlWindow::*field;
    const char* text;
    const char* bearing4;
    const char* bearingTotal;
    const char* thickTotal;
};

TEST_F(BearingChain, UnusableValuesCountAsAbsent)
{
    const AbsentCase cases[] = {
        {"infinite subgrade modulus", &PlWindow::ymod5, "inf", "0.00", "0.00", "150.00"},
        {"subgrade modulus not a number", &PlWindow::ymod5, "nan", "0.00", "0.00", "150.00"},
        {"subgrade modulus beyond single precision", &PlWindow::ymod5, "1e39", "0.00", "0.00",
         "150.00"},
        {"no subgrade modulus", &PlWindow::ymod5, "abc", "0.00", "0.00", "150.00"},
        {"infinite thickness passes the bearing through", &PlWindow::thick4, "inf", "300.00",
         "272.86", "0.00"},
        {"negative thickness passes the bearing through", &PlWindow::thick4, "-100", "300.00",
         "272.86", "50.00"},
    };
    for (const AbsentCase& c : cases) {
        SCOPED_TRACE(c.what);
        fill(1, 1);
        enter(win->*c.field, c.text);
        EXPECT_EQ(shown(win->bearing4), c.bearing4);
        EXPECT_EQ(shown(win->bearingTotal), c.bearingTotal);
        EXPECT_EQ(shown(win->thickTotal), c.thickTotal);
    }
}

}  // namespace
