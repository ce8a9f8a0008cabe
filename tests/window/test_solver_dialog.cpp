// The target in the shown window: the verdict line after fills, edits, picks
// and cancel, the red modulus explained in its tooltip, and the solver's
// dialog opened by "Mitoita…", closed, and a row applied through its own
// button as an edit that "Peruuta muutokset" undoes.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver_dialog.h"
#include "target_check.h"
#include "window_fixture.h"

namespace {

const std::string spring80 = "Tavoitekantavuus 80 MN/m\xC2\xB2 (kev\xC3\xA4t): ";

std::string verdictShown(const PlWindow* win)
{
    return win->verdict->label() ? win->verdict->label() : "";
}

// The window shown on the display, as the designer has it.
class TargetWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win->show();
        Fl::check();
    }
    void TearDown() override
    {
        while (Fl_Window* dialog = Fl::modal()) {
            dialog->hide();
            delete dialog;
        }
        Fl::check();  // the dialogs that closed themselves are deleted here
        WindowTest::TearDown();
    }

    // "Mitoita…" pressed: the dialog it opened.
    SolverDialog* openDialog()
    {
        click(win->btnSolve);
        auto* dialog = dynamic_cast<SolverDialog*>(Fl::modal());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // The texts of the dialog's boxes, in order.
    static std::vector<std::string> textsOf(const SolverDialog* dialog)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < dialog->children(); ++i)
            if (dialog->child(i)->label())
                texts.push_back(dialog->child(i)->label());
        return texts;
    }
};

TEST_F(TargetWindow, VerdictAfterEveryFill)
{
    EXPECT_EQ(verdictShown(win), spring80 + "saavutetaan");
    EXPECT_EQ(win->verdict->labelcolor(), FL_DARK_GREEN);
    for (int p = 1; p <= 4; ++p)
        for (int k = 1; k <= 6; ++k) {
            fill(k, p);
            EXPECT_EQ(verdictShown(win), verdictOf(win->design()).text);
            EXPECT_EQ(win->verdict->labelcolor(), FL_DARK_GREEN);
        }
    // The class buttons fill as well.
    click(win->pluokkaBtn4);
    EXPECT_EQ(verdictShown(win), "Tavoitekantavuus 50 MN/m\xC2\xB2 (kes\xC3\xA4): saavutetaan");
}

TEST_F(TargetWindow, VerdictFollowsEditsPicksAndCancel)
{
    fill(6, 1);
    enter(win->ymod2, "20");  // a soft base
    EXPECT_EQ(verdictShown(win).rfind(spring80 + "ei saavuteta, puuttuu ", 0), 0u)
        << verdictShown(win);
    EXPECT_EQ(win->verdict->labelcolor(), FL_RED);

    enter(win->ymod2, "200");
    EXPECT_EQ(verdictShown(win), spring80 + "saavutetaan");
    EXPECT_EQ(win->verdict->labelcolor(), FL_DARK_GREEN);

    pick(win->layer5, 0);  // the subgrade for summer
    const std::string note = " \xE2\x80\x93 pohjamaa arvioitu kes\xC3\xA4lle";
    EXPECT_EQ(verdictShown(win), spring80 + "saavutetaan" + note);

    enter(win->thick2, "0");
    EXPECT_EQ(win->verdict->labelcolor(), FL_RED);
    click(win->btnCancel);
    EXPECT_EQ(verdictShown(win), spring80 + "saavutetaan");
    EXPECT_EQ(win->verdict->labelcolor(), FL_DARK_GREEN);
}

// An action after which the verdict reads the same leaves its label alone.
TEST_F(TargetWindow, UnchangedVerdictIsNotSetAgain)
{
    const char* label = win->verdict->label();
    enter(win->thick4);
    enter(win->thick2, "110");  // another bearing, the same verdict
    enter(win->roadLength, "250");
    EXPECT_EQ(win->verdict->label(), label);
    enter(win->ymod5, "1");
    EXPECT_NE(win->verdict->label(), label);
}

TEST_F(TargetWindow, RedModulusExplainedInTheTooltip)
{
    for (PP_Input* ymod : {win->ymod1, win->ymod2, win->ymod3, win->ymod4}) {
        ASSERT_NE(ymod->tooltip(), nullptr);
        EXPECT_STREQ(ymod->tooltip(), cappedModulusLegend);
    }
    EXPECT_NE(std::string(cappedModulusLegend).find("kuuteen kertaan"), std::string::npos);
}

TEST_F(TargetWindow, DialogShowsTheSolutionsAndChangesNothing)
{
    fill(6, 1);
    enter(win->ymod2, "20");
    win->unsaved = false;
    const Design before = win->design();
    SolverDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->shown());
    // The base's own 20 keeps every row below the target.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog->solutions[i].row, i + 2);
        EXPECT_FALSE(dialog->solutions[i].reached);
        EXPECT_EQ(dialog->apply[i], nullptr);  // nothing to apply
    }

    const std::vector<std::string> texts = textsOf(dialog);
    auto has = [&texts](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    EXPECT_TRUE(has("2  Kantava/Jakava"));
    EXPECT_TRUE(has("ei saavuteta"));

    // Modal: the window takes no click while the dialog is open.
    click(win->thick2);
    click(win->btnCancel);
    EXPECT_TRUE(win->btnCancel->active());

    click(dialog->close);
    EXPECT_FALSE(dialog->shown());
    EXPECT_EQ(Fl::modal(), nullptr);
    Fl::check();
    const Design after = win->design();
    for (int row = 0; row < kLayerRows; ++row) {
        EXPECT_EQ(after.thick[row], before.thick[row]);
        EXPECT_EQ(after.ymod[row], before.ymod[row]);
    }
    EXPECT_EQ(after.bearingTotal, before.bearingTotal);
    EXPECT_FALSE(win->unsaved);
}

// A row applied through the dialog: its thickness typed into the row's field
// and confirmed, an edit like any other, undone by cancel.
TEST_F(TargetWindow, ApplyingARowIsAnEditThatCancelUndoes)
{
    fill(2, 1);  // B/1: row 2 reaches 80 with no thickness at all
    win->unsaved = false;
    const std::string tableThickness = shown(win->thick2);
    SolverDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const RowSolution s = dialog->solutions[0];
    ASSERT_TRUE(s.reached);
    ASSERT_NE(std::to_string(s.thickness), tableThickness.substr(0, tableThickness.find('.')));

    click(dialog->apply[0]);
    EXPECT_FALSE(dialog->shown());
    Fl::check();
    EXPECT_EQ(shown(win->thick2), std::to_string(s.thickness));
    EXPECT_EQ(win->bearingTotal->getFloatValue(), s.bearing);
    EXPECT_EQ(verdictShown(win), spring80 + "saavutetaan");
    EXPECT_TRUE(win->btnCancel->active());
    EXPECT_FALSE(win->pluokkaGroup->active());
    EXPECT_TRUE(win->unsaved);

    click(win->btnCancel);
    EXPECT_EQ(shown(win->thick2), tableThickness);
    EXPECT_FALSE(win->btnCancel->active());
}

// The same thickness typed by hand gives the same design as the dialog's
// apply.
TEST_F(TargetWindow, ApplyingEqualsTypingItByHand)
{
    fill(6, 1);
    enter(win->thick4, "100");
    SolverDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const RowSolution s = dialog->solutions[2];
    ASSERT_TRUE(s.reached);
    click(dialog->apply[2]);
    Fl::check();
    const Design applied = win->design();

    fill(6, 1);
    enter(win->thick4, "100");
    enter(win->thick4, std::to_string(s.thickness).c_str());
    const Design typed = win->design();
    for (int row = 0; row < kLayerRows; ++row) {
        EXPECT_EQ(applied.thick[row], typed.thick[row]);
        EXPECT_EQ(applied.ymod[row], typed.ymod[row]);
        EXPECT_EQ(applied.bearing[row], typed.bearing[row]);
    }
    EXPECT_EQ(applied.bearingTotal, typed.bearingTotal);
}

TEST_F(TargetWindow, CloseBoxClosesTheDialog)
{
    SolverDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->do_callback();  // the window manager's close, or Escape
    EXPECT_FALSE(dialog->shown());
    EXPECT_EQ(Fl::modal(), nullptr);
}

}  // namespace

// A row that reaches the target at 0 mm says in words what that means, and a
// least thickness typed for a row in the dialog is kept in the design (one
// step to undo) and no answer goes below it.
TEST_F(TargetWindow, ZeroExplainedAndTheLeastThicknessKept)
{
    fill(2, 1);  // B/1: row 2 reaches the target with no thickness at all
    win->startHistory();
    SolverDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->solutions[0].notNeeded());
    const std::string note = dialog->note->label() ? dialog->note->label() : "";
    EXPECT_NE(note.find("Rivi 2: 0 mm"), std::string::npos) << note;
    EXPECT_NE(note.find("ei tarvita kantavuuden vuoksi"), std::string::npos) << note;

    const struct {
        const char* typed;
        int kept;
    } cases[] = {{"120", 120}, {"35", 35}, {"-40", 0}, {"999999", 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog = dynamic_cast<SolverDialog*>(Fl::modal());
        ASSERT_NE(dialog, nullptr);
        dialog->minimum[0]->value(c.typed);
        dialog->minimum[0]->do_callback();
        Fl::check();
        EXPECT_EQ(win->design().solverMinimum[1], c.kept);
        dialog = dynamic_cast<SolverDialog*>(Fl::modal());
        ASSERT_NE(dialog, nullptr) << "the dialog opens anew";
        if (dialog->solutions[0].reached) {
            EXPECT_GE(dialog->solutions[0].thickness, c.kept);
        }
        EXPECT_EQ(std::string(dialog->minimum[0]->value()), std::to_string(c.kept));
    }
    EXPECT_TRUE(win->unsaved);
    win->undoStep();  // back to the 0 before the last
    EXPECT_EQ(win->design().solverMinimum[1], 0);
    win->undoStep();
    EXPECT_EQ(win->design().solverMinimum[1], 35);
}
