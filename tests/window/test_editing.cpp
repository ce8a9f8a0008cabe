// Editing as in a desktop tool, on the shown window through the toolkit's
// own event paths: a field left by Tab, Shift+Tab or a click is committed,
// typing alone marks the design unsaved, Ctrl+Z undoes (inside an edited
// field first its typing), Ctrl+Shift+Z and Ctrl+Y redo, the unsaved mark
// follows, "Uusi" starts afresh and a saved name gets exactly one extension.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "file_commands.h"
#include "typing.h"
#include "window_fixture.h"

namespace {

const int kIsoLeftTab = 0xfe20;

void ctrl(PlWindow* win, char key, bool shift = false)
{
    pressKey(win, key, "", FL_CTRL | (shift ? FL_SHIFT : 0));
}

bool titleMarked(const PlWindow* win)
{
    const std::string title = win->label();
    return title.size() >= 2 && title.compare(title.size() - 2, 2, " *") == 0;
}

class Editing : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win->show();
        Fl::check();
    }
};

// Typed without Enter, then left: committed exactly as Enter commits it.
TEST_F(Editing, LeavingAFieldCommitsIt)
{
    struct Case {
        const char* what;
        std::function<void(PlWindow*)> leave;
    } cases[] = {
        {"Tab", [](PlWindow* w) { pressKey(w, FL_Tab, "\t"); }},
        {"Shift+Tab", [](PlWindow* w) { pressKey(w, kIsoLeftTab, "", FL_SHIFT); }},
        {"a click on another field", [](PlWindow* w) { click(w->massCoef1); }},
        {"a click on the drawing", [](PlWindow* w) { click(w->plWidget); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startNewDesign(win);
        ASSERT_FALSE(titleMarked(win));
        focusAndSelectAll(win->thick2);
        typeKeys(win, "300");
        EXPECT_EQ(shown(win->thickTotal), "150.00") << "nothing computed before leaving";
        EXPECT_TRUE(win->unsaved) << "typing alone is unsaved";
        EXPECT_TRUE(titleMarked(win));
        c.leave(win);
        EXPECT_EQ(shown(win->thickTotal), "350.00");
        EXPECT_TRUE(win->btnCancel->active()) << "an edit";
        EXPECT_TRUE(win->unsaved);
        // The same as Enter would have left it.
        const Design left = win->design();
        startNewDesign(win);
        enter(win->thick2, "300");
        EXPECT_TRUE(win->design() == left);
    }
}

// Every committed change: undo gives back the window before it exactly,
// redo (both keys) the window after it, and the mark follows the saved state.
TEST_F(Editing, UndoAndRedoRestoreTheWindowExactly)
{
    struct Case {
        const char* what;
        std::function<void(PlWindow*)> change;
        std::function<void(PlWindow*)> prepare = nullptr;  // before the state the undo must give back
    } cases[] = {
        {"Enter in a thickness", [](PlWindow* w) { enter(w->thick3, "123"); }},
        {"a typed modulus", [](PlWindow* w) { enter(w->ymod2, "120"); }},
        {"a material pick", [](PlWindow* w) { pick(w->mater2, 3); w->afterMouseEvent(); }},
        {"a pick in row 3's layer type", [](PlWindow* w) { pick(w->layer3, 1); w->afterMouseEvent(); }},
        {"a bearing class", [](PlWindow* w) { click(w->kluokkaBtnD); }},
        {"a pavement class", [](PlWindow* w) { click(w->pluokkaBtn3); }},
        {"Peruuta muutokset", [](PlWindow* w) { click(w->btnCancel); },
         [](PlWindow* w) {
             enter(w->thick1, "70");
             w->startHistory();
         }},
        {"the name, then Tab", [](PlWindow* w) {
             Fl::focus(w->kohde);
             typeKeys(w, "Vt 4");
             pressKey(w, FL_Tab, "\t");
         }},
        {"a red capped modulus", [](PlWindow* w) { enter(w->ymod4, "9000"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startNewDesign(win);
        Fl::focus(nullptr);
        Fl::focus(win->roadLength);
        if (c.prepare)
            c.prepare(win);
        // An earlier step that leaves the classes free: undo must stop at
        // the state just before the change, not at an older one.
        Fl::focus(win->kohde);
        typeKeys(win, "T");
        pressKey(win, FL_Tab, "\t");
        Fl::focus(win->roadLength);
        const RoadView before = win->shownState();
        ASSERT_EQ(before, win->session.view()) << "nothing pending before the change";
        c.change(win);
        const RoadView after = win->shownState();
        ASSERT_NE(before, after) << "the change changed nothing";
        ASSERT_EQ(after, win->session.view());

        ctrl(win, 'z');
        EXPECT_EQ(win->shownState(), before);
        ctrl(win, 'y');
        EXPECT_EQ(win->shownState(), after);
        EXPECT_TRUE(titleMarked(win));
        ctrl(win, 'z');
        ctrl(win, 'z', true);
        EXPECT_EQ(win->shownState(), after);
    }
}

// Back at the saved state there is no mark; the step after it brings it back.
TEST_F(Editing, TheUnsavedMarkFollowsUndo)
{
    startNewDesign(win);
    EXPECT_FALSE(titleMarked(win));
    enter(win->thick2, "200");
    EXPECT_TRUE(titleMarked(win));
    ctrl(win, 'z');
    EXPECT_FALSE(titleMarked(win));
    EXPECT_FALSE(win->unsaved);
    ctrl(win, 'y');
    EXPECT_TRUE(titleMarked(win));
    win->markSaved();  // as a save does
    EXPECT_FALSE(titleMarked(win));
    ctrl(win, 'z');
    EXPECT_TRUE(titleMarked(win)) << "before the save is not the saved state";
    ctrl(win, 'y');
    EXPECT_FALSE(titleMarked(win));
}

// Inside a field being edited Ctrl+Z takes back the typing first, then the
// design.
TEST_F(Editing, CtrlZInAnEditedFieldUndoesTheTypingFirst)
{
    startNewDesign(win);
    enter(win->thick1, "60");
    const RoadView committed = win->shownState();
    focusAndSelectAll(win->thick2);
    typeKeys(win, "7");
    EXPECT_EQ(shown(win->thick2), "7");
    ctrl(win, 'z');
    EXPECT_EQ(shown(win->thick2), "100.00") << "the typing undone";
    EXPECT_EQ(win->shownState(), committed) << "the design not yet";
    EXPECT_EQ(shown(win->thick1), "60");
    ctrl(win, 'z');
    EXPECT_EQ(shown(win->thick1), "50.00") << "then the design";
    EXPECT_FALSE(win->btnCancel->active());
}

// A hundred and more steps can all be undone, and redone.
TEST_F(Editing, AtLeastAHundredSteps)
{
    startNewDesign(win);
    const RoadView start = win->shownState();
    std::vector<RoadView> states;
    for (int i = 1; i <= 150; ++i) {
        enter(win->thick3, std::to_string(100 + i).c_str());
        states.push_back(win->shownState());
    }
    int undone = 0;
    while (win->session.canUndo()) {
        ctrl(win, 'z');
        ++undone;
    }
    EXPECT_GE(undone, 100);
    EXPECT_EQ(win->shownState(), undone >= 150 ? start : states[149 - undone]);
    for (int i = 0; i < undone; ++i)
        ctrl(win, 'y');
    EXPECT_EQ(win->shownState(), states.back());
}

// "Uusi": classes A and 1, no name, no file, nothing to undo, nothing unsaved.
TEST_F(Editing, NewDesignStartsAfresh)
{
    const RoadView fresh = win->shownState();
    click(win->kluokkaBtnE);
    enter(win->thick2, "321");
    win->kohde->value("Mt 1");
    win->filePath = "/tmp/x.ruvelko";
    win->compute([](Design& d) { d.solverMinimum[1] = 50; }, false);
    startNewDesign(win);
    EXPECT_EQ(win->shownState(), fresh);
    EXPECT_EQ(win->kluokka, 1);
    EXPECT_EQ(win->pluokka, 1);
    EXPECT_TRUE(win->filePath.empty());
    EXPECT_FALSE(win->unsaved);
    EXPECT_FALSE(win->session.canUndo());
    // Nothing unsaved: Ctrl+N starts afresh without asking.
    enter(win->thick2, "321");
    win->markSaved();
    ctrl(win, 'n');
    EXPECT_EQ(win->shownState(), fresh);
}

TEST(SaveName, ExactlyOneExtension)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"/d/tie", "/d/tie.ruvelko"},
        {"/d/tie.ruvelko", "/d/tie.ruvelko"},
        {"/d/tie.ruvelko.ruvelko", "/d/tie.ruvelko"},
        {"/d/tie.ruvelko.ruvelko.ruvelko", "/d/tie.ruvelko"},
        {"/d/tie.pdf", "/d/tie.pdf.ruvelko"},
        {"/d/.ruvelko", "/d/.ruvelko"},
        {"/d/tie.ruvelkox", "/d/tie.ruvelkox.ruvelko"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withOneDesignExtension(c.typed), c.saved) << c.typed;
    EXPECT_EQ(suggestedDesignFileName("/d/tie.ruvelko", "Vt 4"), "tie.ruvelko");
    EXPECT_EQ(suggestedDesignFileName("", "Vt 4"), "Vt 4.ruvelko");
    EXPECT_EQ(suggestedDesignFileName("", "a/b"), "a-b.ruvelko");
    EXPECT_EQ(suggestedDesignFileName("", ""), "");
}

}  // namespace
