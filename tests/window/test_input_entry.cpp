// Input as the designer types it, through key events sent to the shown
// window: what typed texts read as, the mark of a numeric field whose text
// is no number, and the order in which Tab and Shift+Tab move the focus.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "typing.h"
#include "window_fixture.h"

namespace {

using InputEntry = WindowTest;

// ---------------------------------------------------------------- what a text reads as

enum class Field { Thick3, Ymod5, Width, Slope, Length, Coefficient1 };

PP_Input* fieldOf(PlWindow* win, Field f)
{
    switch (f) {
    case Field::Thick3:
        return win->thick3;
    case Field::Ymod5:
        return win->ymod5;
    case Field::Width:
        return win->pavementWidth;
    case Field::Slope:
        return win->ditchSlope;
    case Field::Length:
        return win->roadLength;
    case Field::Coefficient1:
        break;
    }
    return win->massCoef1;
}

TEST_F(InputEntry, TypedTextsAndWhatTheyReadAs)
{
    const struct {
        const char* what;
        Field field;
        const char* typed;
        const char* shows;  // after Enter
        float reads;
        // What the window computed with it, read from another field or member.
        std::function<void(PlWindow*)> check;
    } cases[] = {
        {"a decimal comma in a thickness stays as typed", Field::Thick3, "4,5", "4,5", 4.5f,
         [](PlWindow* w) { EXPECT_EQ(shown(w->thickTotal), "154.50"); }},
        {"blanks around the number", Field::Thick3, "  12,5 ", "  12,5 ", 12.5f,
         [](PlWindow* w) { EXPECT_EQ(shown(w->thickTotal), "162.50"); }},
        {"garbage counts as empty", Field::Thick3, "abc", "abc", 0,
         [](PlWindow* w) { EXPECT_EQ(shown(w->thickTotal), "150.00"); }},
        {"a number followed by garbage", Field::Thick3, "12abc", "12abc", 12,
         [](PlWindow* w) { EXPECT_EQ(shown(w->thickTotal), "162.00"); }},
        {"emptied", Field::Thick3, "", "", 0,
         [](PlWindow* w) { EXPECT_EQ(shown(w->thickTotal), "150.00"); }},
        // Row 4 has no thickness: the subgrade's modulus is its bearing.
        {"a decimal comma in the subgrade modulus", Field::Ymod5, "35,5", "35,5", 35.5f,
         [](PlWindow* w) { EXPECT_EQ(shown(w->bearing4), "35.50"); }},
        {"the pavement width is shown as read", Field::Width, "4,5", "4.50", 4.5f,
         [](PlWindow* w) { EXPECT_EQ(w->halfPavementWidth, 2.25); }},
        {"the side slope is shown as read", Field::Slope, "1,5", "1.50", 1.5f,
         [](PlWindow* w) { EXPECT_EQ(w->sideSlope, 1 / 1.5); }},
        {"the road length is shown as read", Field::Length, "-0,25", "-0.25", -0.25f,
         [](PlWindow* w) { EXPECT_EQ(shown(w->volume2), "-0.11"); }},
        {"a mass coefficient is shown as read", Field::Coefficient1, "2,5", "2.50", 2.5f,
         [](PlWindow* w) { EXPECT_EQ(w->massCoef1->getFloatValue(), 2.5f); }},
        {"a point wins over a comma", Field::Width, "4.5,7", "4.5,7", 4.5f,
         [](PlWindow* w) { EXPECT_EQ(w->halfPavementWidth, 2.25); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PP_Input* field = fieldOf(win, c.field);
        focusAndSelectAll(field);
        typeKeys(win, c.typed);
        if (!*c.typed)
            pressKey(win, FL_Delete);
        pressKey(win, FL_Enter, "\r");
        EXPECT_EQ(shown(field), c.shows);
        EXPECT_EQ(field->getFloatValue(), c.reads);
        c.check(win);
        click(win->btnCancel);
    }
}

// ---------------------------------------------------------------- the mark

bool markedLikeNoNumber(const PP_Input* field)
{
    return field->numberMarked() && field->color() == notANumberColor &&
           field->tooltip() && std::strcmp(field->tooltip(), notANumberTooltip) == 0;
}

// Keys typed one by one over a field's selected text, and after each the
// text and whether the field is marked.
TEST_F(InputEntry, MarkFollowsTheTextAsTyped)
{
    struct Step {
        const char* key;  // one character, or "\b" for BackSpace
        const char* text;
        bool marked;
    };
    const struct {
        const char* what;
        PP_Input* PlWindow::*field;
        std::vector<Step> steps;
    } cases[] = {
        {"a word, then erased", &PlWindow::thick1,
         {{"a", "a", true}, {"\b", "", false}}},
        {"a number first, then letters", &PlWindow::ymod2,
         {{"1", "1", false}, {"2", "12", false}, {"a", "12a", false}}},
        {"a sign alone, then its number", &PlWindow::roadLength,
         {{"-", "-", true}, {"5", "-5", false}}},
        {"not a number spelled out", &PlWindow::thick2,
         {{"n", "n", true}, {"a", "na", true}, {"n", "nan", true}, {"\b", "na", true}}},
        {"a decimal comma", &PlWindow::pavementWidth,
         {{"4", "4", false}, {",", "4,", false}, {"5", "4,5", false}}},
        {"blanks only, then a letter", &PlWindow::massCoef1,
         {{" ", " ", false}, {"x", " x", true}, {"\b", " ", false}}},
        {"an exponent beyond single precision", &PlWindow::ditchSlope,
         {{"1", "1", false}, {"e", "1e", false}, {"3", "1e3", false}, {"9", "1e39", true},
          {"\b", "1e3", false}}},
        {"the subgrade modulus", &PlWindow::ymod5, {{".", ".", true}, {"5", ".5", false}}},
        {"a modulus with a tooltip of its own", &PlWindow::ymod3,
         {{"x", "x", true}, {"\b", "", false}, {"+", "+", true}, {"7", "+7", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PP_Input* field = win->*c.field;
        const Fl_Color plainColor = field->color();
        const std::string plainTooltip = field->tooltip() ? field->tooltip() : "";
        const bool hadTooltip = field->tooltip() != nullptr;
        focusAndSelectAll(field);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string("after \"") + step.text + "\"");
            if (std::strcmp(step.key, "\b") == 0)
                pressKey(win, FL_BackSpace, "\b");
            else
                typeKeys(win, step.key);
            ASSERT_EQ(shown(field), step.text);
            EXPECT_EQ(markedLikeNoNumber(field), step.marked);
            if (!step.marked) {
                // The field as it was: its own background and tooltip.
                EXPECT_FALSE(field->numberMarked());
                EXPECT_EQ(field->color(), plainColor);
                EXPECT_EQ(field->tooltip() != nullptr, hadTooltip);
                if (hadTooltip) {
                    EXPECT_EQ(std::string(field->tooltip()), plainTooltip);
                }
            }
        }
        fill(1, 1);
    }
}

// A marked text still counts as an empty field when Enter computes with it;
// the mark goes when the program writes a number into the field.
TEST_F(InputEntry, MarkedFieldCountsAsEmptyUntilTheProgramWritesIt)
{
    const struct {
        const char* what;
        PP_Input* PlWindow::*field;
        bool enter;  // Enter after the text, an edit
        std::function<void(PlWindow*)> writes;
    } cases[] = {
        {"Peruuta muutokset refills the thickness", &PlWindow::thick1, true,
         [](PlWindow* w) { click(w->btnCancel); }},
        {"a chain from below resets the modulus", &PlWindow::ymod1, true,
         [](PlWindow* w) { enter(w->thick2, "100"); }},
        {"the width keeps a text without a number", &PlWindow::pavementWidth, true,
         [](PlWindow* w) { click(w->btnCancel); }},
        // A class button commits the typing first: an edit, so the class
        // stays and cancel refills.
        {"a class click commits, cancel refills the road length", &PlWindow::roadLength, false,
         [](PlWindow* w) {
             click(w->kluokkaBtnB);
             EXPECT_EQ(w->kluokka, 1);
             click(w->btnCancel);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PP_Input* field = win->*c.field;
        const char* const plainTooltip = field->tooltip();
        focusAndSelectAll(field);
        typeKeys(win, "abc");
        if (c.enter)
            pressKey(win, FL_Enter, "\r");
        EXPECT_EQ(shown(field), "abc");
        EXPECT_EQ(field->getFloatValue(), 0.0f);
        EXPECT_TRUE(markedLikeNoNumber(field)) << "marked, also after Enter";
        c.writes(win);
        EXPECT_NE(shown(field), "abc");
        EXPECT_FALSE(field->numberMarked());
        EXPECT_EQ(field->color(), FL_BACKGROUND2_COLOR);
        EXPECT_EQ(field->tooltip(), plainTooltip);
        click(win->btnCancel);
        fill(1, 1);
    }
    // Enter in the marked thickness computed with an empty row 1.
    focusAndSelectAll(win->thick1);
    typeKeys(win, "abc");
    pressKey(win, FL_Enter, "\r");
    EXPECT_EQ(shown(win->thickTotal), "100.00");
    EXPECT_EQ(shown(win->bearing1), shown(win->bearing2));
}

// The program never shows a non-number in a result, but a result could not
// be marked even so: the mark is for what the designer types.
TEST_F(InputEntry, ResultsAreNeverMarked)
{
    for (PP_Input* output : {win->bearing1, win->bearingTotal, win->thickTotal, win->volume3,
                             win->mass2, win->massTotal}) {
        output->value("abc");
        output->updateNumberMark();
        EXPECT_FALSE(output->numberMarked());
        EXPECT_EQ(output->color(), FL_BACKGROUND_COLOR);
    }
}

// ---------------------------------------------------------------- the keyboard focus

// The widget that takes the focus for a field or a choice (its text field).
Fl_Widget* focusOf(Fl_Widget* w)
{
    if (auto* choice = dynamic_cast<PP_Input_Choice*>(w))
        return choice->input();
    return w;
}

// The fields the designer edits in reading order: row by row the layer
// type, material, modulus, thickness and mass coefficient, then the design's
// name and the bottom line from left to right.
std::vector<std::pair<std::string, Fl_Widget*>> readingOrder(PlWindow* win)
{
    return {
        {"layer1", win->layer1},   {"mater1", win->mater1}, {"ymod1", win->ymod1},
        {"thick1", win->thick1},   {"massCoef1", win->massCoef1},
        {"layer2", win->layer2},   {"mater2", win->mater2}, {"ymod2", win->ymod2},
        {"thick2", win->thick2},   {"massCoef2", win->massCoef2},
        {"layer3", win->layer3},   {"mater3", win->mater3}, {"ymod3", win->ymod3},
        {"thick3", win->thick3},   {"massCoef3", win->massCoef3},
        {"layer4", win->layer4},   {"mater4", win->mater4}, {"ymod4", win->ymod4},
        {"thick4", win->thick4},   {"massCoef4", win->massCoef4},
        {"layer5", win->layer5},   {"mater5", win->mater5}, {"ymod5", win->ymod5},
        {"kohde", win->kohde},     {"pavementWidth", win->pavementWidth},
        {"ditchSlope", win->ditchSlope}, {"roadLength", win->roadLength},
    };
}

std::string focusName(PlWindow* win)
{
    for (const auto& [name, widget] : readingOrder(win))
        if (focusOf(widget) == Fl::focus())
            return name;
    return Fl::focus() ? "another widget" : "nothing";
}

TEST_F(InputEntry, TabGoesThroughTheEditedFieldsInReadingOrder)
{
    const auto order = readingOrder(win);
    Fl::focus(focusOf(order.front().second));
    for (size_t n = 1; n <= order.size(); ++n) {
        pressKey(win, FL_Tab, "\t");
        EXPECT_EQ(focusName(win), order[n % order.size()].first) << "after Tab " << n;
    }
    // Back to the start of the round, then Shift+Tab goes the other way.
    ASSERT_EQ(focusName(win), order.front().first);
    for (size_t n = 1; n <= order.size(); ++n) {
        pressKey(win, FL_Tab, "\t", FL_SHIFT);
        EXPECT_EQ(focusName(win), order[order.size() - n].first) << "after Shift+Tab " << n;
    }
}

// Every other widget keeps out of the keyboard's way: results, menu buttons,
// push and radio buttons, labels.  The mouse still reaches them.
TEST_F(InputEntry, OnlyTheEditedFieldsTakeTheFocus)
{
    std::set<const Fl_Widget*> edited;
    for (const auto& stop : readingOrder(win))
        edited.insert(focusOf(stop.second));
    int leaves = 0;
    std::function<void(Fl_Group*)> visit = [&](Fl_Group* group) {
        for (int i = 0; i < group->children(); ++i) {
            Fl_Widget* child = group->child(i);
            if (Fl_Group* inner = child->as_group()) {
                visit(inner);
                continue;
            }
            ++leaves;
            EXPECT_EQ(child->visible_focus() != 0, edited.count(child) == 1)
                << (child->label() ? child->label() : "a widget without a label") << " at "
                << child->x() << "," << child->y();
        }
    };
    visit(win);
    EXPECT_GT(leaves, static_cast<int>(edited.size()));

    // A click on a class button still chooses the class, and takes no focus.
    Fl::focus(win->thick1);
    click(win->kluokkaBtnC);
    EXPECT_EQ(win->kluokka, 3);
    EXPECT_EQ(Fl::focus(), win->thick1);
}

}  // namespace
