// Seeded random use of the shown window: thousands of actions decoded from a
// fixed-seed generator, every invariant checked after each one.  Also the
// checks themselves (each must notice the fault it is there for) and the
// click path the decoder uses.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "actions.h"
#include "invariants.h"
#include "window_fixture.h"
#include "x_driver.h"

namespace {

const long kActions = 20000;
const std::uint32_t kSeed = 0x52555645u;

// The window as the program starts it, filled for classes A and 1, and
// the driver of the designer's actions on it.
class ShownWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        driver = std::make_unique<ActionDriver>(win);
    }

    std::unique_ptr<ActionDriver> driver;
};

// The kind of an action, from the first words of its description.
std::string kindOf(const std::string& done)
{
    for (const char* kind : {"Enter in", "Enter", "pick", "type", "click class", "click \"Peruuta",
                             "resize", "Ctrl+Z", "Ctrl+Y", "section:"})
        if (done.rfind(kind, 0) == 0)
            return kind;
    return "?";
}

std::string lines(const std::deque<std::string>& recent)
{
    std::ostringstream out;
    for (const std::string& done : recent)
        out << "  " << done << "\n";
    return out.str();
}

TEST_F(ShownWindow, SeededActionsKeepEveryInvariant)
{
    ASSERT_EQ(checkAfter(*driver, win), "") << "before the first action";
    RandomBytes bytes(kSeed);
    std::deque<std::string> recent;
    std::map<std::string, long> kinds;
    long refills = 0;
    long inactiveClicks = 0;
    for (long n = 1; n <= kActions; ++n) {
        const std::string done = driver->step(bytes);
        ++kinds[kindOf(done)];
        refills += driver->refilled() ? 1 : 0;
        inactiveClicks += done.find("(inactive)") != std::string::npos ? 1 : 0;
        recent.push_back(done);
        if (recent.size() > 12)
            recent.pop_front();
        const std::string broken = checkAfter(*driver, win);
        if (!broken.empty())
            FAIL() << "after action " << n << " (seed " << kSeed << "): " << broken
                   << "\nthe last actions:\n"
                   << lines(recent);
    }
    // The stream reached every kind of action, and the state went round:
    // edits locked the classes, cancels and class choices refilled.
    for (const char* kind : {"Enter in", "Enter", "pick", "type", "click class", "click \"Peruuta",
                             "resize", "Ctrl+Z", "Ctrl+Y", "section:"})
        EXPECT_GT(kinds[kind], kActions / 100) << kind;
    EXPECT_EQ(kinds["?"], 0);
    EXPECT_GT(refills, kActions / 100);
    EXPECT_GT(inactiveClicks, kActions / 100);
}

TEST_F(ShownWindow, SameSeedSameActions)
{
    auto run = [this](std::uint32_t seed) {
        driver->restart();
        RandomBytes bytes(seed);
        std::string log;
        for (int n = 0; n < 300; ++n)
            log += driver->step(bytes) + "\n";
        return log;
    };
    const std::string first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ShownWindow, ClickOnALockedClassGroupDoesNothing)
{
    enter(win->thick1, "60");
    ASSERT_TRUE(win->btnCancel->active());

    clickThroughWindow(win, win->kluokkaBtnB);
    EXPECT_EQ(win->kluokka, 1);
    EXPECT_FALSE(win->kluokkaBtnB->value());
    EXPECT_EQ(shown(win->thick1), "60");

    clickThroughWindow(win, win->btnCancel);
    EXPECT_FALSE(win->btnCancel->active());
    EXPECT_EQ(shown(win->thick1), "50.00");

    clickThroughWindow(win, win->kluokkaBtnB);
    EXPECT_EQ(win->kluokka, 2);
    EXPECT_TRUE(win->kluokkaBtnB->value());
    EXPECT_FALSE(win->kluokkaBtnA->value());
    EXPECT_EQ(shown(win->ymod5), "150.00");  // Sora in spring
}

TEST_F(ShownWindow, RestartGivesTheStartUpWindow)
{
    RandomBytes bytes(3);
    for (int n = 0; n < 200; ++n)
        driver->step(bytes);
    driver->restart();
    EXPECT_EQ(win->w(), 1234);
    EXPECT_EQ(win->h(), 800);
    EXPECT_EQ(win->kluokka, 1);
    EXPECT_EQ(win->pluokka, 1);
    EXPECT_FALSE(win->btnCancel->active());
    EXPECT_EQ(win->shownRoad().sections.size(), 1u);
    EXPECT_EQ(win->sectionChoice->size() - 1, 1);
    EXPECT_EQ(checkMatchesFreshFill(win), "");
}

// A resize is followed by the toolkit's repaint: the drawing's box, grown or
// shrunk with the window, shows the picture's white background up to its
// far corner, which after the enlargement lies on newly shown pixels.
TEST_F(ShownWindow, ResizeRepaintsTheDrawing)
{
    for (const auto& size : {std::make_pair(1300, 820), std::make_pair(1500, 900)}) {
        resizeAndDraw(win, size.first, size.second);
        ASSERT_EQ(win->w(), size.first);
        const PlWidget* pw = win->plWidget;
        EXPECT_EQ(pw->w(), 1144 + size.first - 1234);
        EXPECT_EQ(pw->h(), 450 + size.second - 800);
        win->make_current();
        uchar pixel[3] = {0, 0, 0};
        fl_read_image(pixel, pw->x() + pw->w() - 3, pw->y() + pw->h() - 3, 1, 1);
        EXPECT_EQ(pixel[0], 255);
        EXPECT_EQ(pixel[1], 255);
        EXPECT_EQ(pixel[2], 255);
    }
}

// The display as other programs may leave it: the keyboard focus taken from
// the window, the pointer resting on a class button with its tooltip up (a
// machine loaded enough that the tooltip's delay has passed at once).  Text
// typed into a field and left with Tab is still committed: the driver's
// window holds the keyboard focus, so the toolkit, which hides the tooltip
// when it raises a window without the focus, does not drop the field's.
TEST_F(ShownWindow, TypingWithATooltipUpAndTheFocusTakenIsCommitted)
{
    const float delay = Fl_Tooltip::delay();
    Fl_Tooltip::delay(0);
    for (const Window focus : {static_cast<Window>(0), static_cast<Window>(PointerRoot),
                               RootWindow(fl_display, fl_screen)}) {
        SCOPED_TRACE(focus);
        driver->restart();
        XSetInputFocus(fl_display, focus, RevertToPointerRoot, CurrentTime);
        xdriver::settle();
        ActionDriver typing(win);
        const Fl_Widget* button = win->kluokkaBtnC;
        XWarpPointer(fl_display, 0L, RootWindow(fl_display, fl_screen), 0, 0, 0, 0,
                     win->x() + button->x() + button->w() / 2, win->y() + button->y() + button->h() / 2);
        xdriver::settle();
        // Type "20" into thick4 (the eighth field the designer edits), then Tab.
        const std::uint8_t action[] = {16, 7, 0, 0, 30, 0};
        BufferBytes bytes(action, sizeof action);
        ASSERT_EQ(typing.step(bytes), "type \"20\" in thick4, Tab");
        EXPECT_EQ(checkAfter(typing, win), "");
    }
    Fl_Tooltip::delay(delay);
}

// Each check must notice the fault it stands guard against.
struct Sabotage {
    const char* what;
    void (*spoil)(PlWindow*);
    std::string (*check)(PlWindow*);
    bool noticed;
};

std::string nonNumbers(PlWindow* win)
{
    return checkNoNonNumbers(win, {});
}

const Sabotage sabotages[] = {
    {"untouched window", [](PlWindow*) {}, nonNumbers, false},
    {"nan written into an output", [](PlWindow* w) { w->bearing1->putFloatValue(NAN); },
     nonNumbers, true},
    {"inf written into an input", [](PlWindow* w) { w->thick2->putFloatValue(INFINITY); },
     nonNumbers, true},
    {"the designer's own nan in an input", [](PlWindow* w) { enter(w->thick1, "nan"); },
     nonNumbers, false},
    {"inf typed into an output", [](PlWindow* w) { w->volume1->value("-Inf"); }, nonNumbers, true},
    {"a choice given a text not in its menu", [](PlWindow* w) { w->mater2->value("nan"); },
     nonNumbers, true},
    {"a choice given another row's label", [](PlWindow* w) { w->mater2->value("Kallio"); },
     nonNumbers, true},
    {"cancel active, groups active", [](PlWindow* w) { w->btnCancel->activate(); },
     checkCancelAndGroups, true},
    {"groups disagree", [](PlWindow* w) { w->pluokkaGroup->deactivate(); }, checkCancelAndGroups,
     true},
    {"an edit locks the groups", [](PlWindow* w) { enter(w->thick1, "60"); }, checkCancelAndGroups,
     false},
    {"bearing class out of range", [](PlWindow* w) { w->kluokka = 7; }, checkClasses, true},
    {"pavement class zero", [](PlWindow* w) { w->pluokka = 0; }, checkClasses, true},
    {"two bearing buttons on", [](PlWindow* w) { w->kluokkaBtnC->value(1); }, checkClasses, true},
    {"the other pavement button on", [](PlWindow* w) { w->pluokkaBtn3->setonly(); }, checkClasses,
     true},
    {"total thickness not updated", [](PlWindow* w) { w->thick2->putFloatValue(120); },
     checkTotals, true},
    {"total area not updated", [](PlWindow* w) { w->areaTotal *= 1.000001; }, checkTotals, true},
    {"a thickness confirmed", [](PlWindow* w) { enter(w->thick3, "123.456"); }, checkTotals, false},
    {"drawing box beyond the pixel range",
     [](PlWindow* w) { w->plWidget->resize(w->plWidget->x(), w->plWidget->y(), 40000, 450); },
     checkDrawing, true},
    {"a steep, wide section", [](PlWindow* w) { enter(w->pavementWidth, "1e30"); }, checkDrawing,
     false},
    {"a field not refilled", [](PlWindow* w) { w->thick1->putFloatValue(51); },
     checkMatchesFreshFill, true},
    {"a colour not refilled", [](PlWindow* w) { w->ymod2->textcolor(FL_RED); },
     checkMatchesFreshFill, true},
    {"a choice not refilled", [](PlWindow* w) { w->layer3->value("Penger"); },
     checkMatchesFreshFill, true},
    {"the half width not refilled", [](PlWindow* w) { w->halfPavementWidth = 2.5; },
     checkMatchesFreshFill, true},
    {"a gradient not refilled", [](PlWindow* w) { w->ditchOuterSlope = 0.25; },
     checkMatchesFreshFill, true},
};

TEST_F(WindowTest, EachCheckNoticesItsFault)
{
    for (const Sabotage& s : sabotages) {
        SCOPED_TRACE(s.what);
        delete win;
        win = buildWindow();
        win->kluokkaBtnD->setonly();
        win->pluokkaBtn2->setonly();
        fill(4, 2);
        ASSERT_EQ(s.check(win), "");
        s.spoil(win);
        EXPECT_EQ(!s.check(win).empty(), s.noticed) << s.check(win);
    }
}

// ---------------------------------------------------------------- findings

// Class F with pavement class 1 has a 270 mm filter layer under a 260 mm
// sub-base.  Emptying the filter layer leaves the sub-base on the formation:
// the total area must still be the whole band, 0.61 m thick, between surface
// and formation, although row 3's bottom is placed with a single-precision
// quotient and row 4 shows no area.
TEST_F(WindowTest, EmptiedFilterLayerKeepsTheWholeBandInTheTotal)
{
    fill(6, 1);
    for (const char* empty : {"0", "", "abc"}) {
        SCOPED_TRACE(empty);
        enter(win->thick4, empty);
        const double thickness = 0.61;
        const double D = thickness / (0.5 - 0.05);
        const double band = thickness * (2 * 2.0 + D);
        EXPECT_NEAR(win->areaTotal, band, 1e-9 * band);
        EXPECT_EQ(win->area4, 0.0);
        EXPECT_EQ(shown(win->volume4), "0.00");
        EXPECT_EQ(checkTotals(win), "");
    }
}

// A pavement width typed in by mistake, hundreds of thousands of kilometres:
// the heights above the toe are then of the order of 1e7 m, and the layers'
// centimetres must not be lost in their rounding.  Row 1's band is
// h1 (2W + h1 / (k - s)) with h1 = 0.05 m, k = 0.5 and s = 0.05.
TEST_F(WindowTest, VeryWideSectionKeepsItsLayers)
{
    fill(6, 1);
    for (const char* width : {"441047877", "2e9", "1e30"}) {
        SCOPED_TRACE(width);
        enter(win->pavementWidth, width);
        const double W = win->halfPavementWidth;
        const double run = 0.5 - 0.05;
        const double area1 = 0.05 * (2 * W + 0.05 / run);
        EXPECT_NEAR(win->area1, area1, 1e-12 * area1);
        const double thickness = 0.88;
        const double band = thickness * (2 * W + thickness / run);
        EXPECT_NEAR(win->areaTotal, band, 1e-9 * band);
        EXPECT_EQ(checkTotals(win), "");
    }
}

}  // namespace
