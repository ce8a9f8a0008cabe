// No lost work at the edges: when "Tallenna" in the question about unsaved
// changes ends in a failed save or a cancelled file chooser, closing, "Avaa…"
// and "Uusi" leave the window open with its design and its unsaved mark.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "PlWindow.h"
#include "design_file.h"
#include "dialog_answer.h"
#include "file_commands.h"
#include "test_files.h"
#include "window_fixture.h"

namespace {

enum class Command { Close, Open, New };

struct LostWorkCase {
    const char* name;
    Command command;
    bool chooserCancelled;  // else the save fails in a folder that is not there
};

class NoLostWork : public WindowTest, public ::testing::WithParamInterface<LostWorkCase> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path().empty());
        // FLTK's own chooser, whose window the test can close.
        gtkOption = Fl::option(Fl::OPTION_FNFC_USES_GTK);
        Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        Fl::option(Fl::OPTION_FNFC_USES_GTK, gtkOption);
    }

    TempDir dir;
    bool gtkOption = true;
};

TEST_P(NoLostWork, AFailedOrCancelledSaveInTheQuestionKeepsTheWindowAndItsChanges)
{
    const LostWorkCase& c = GetParam();
    if (!c.chooserCancelled)
        win->filePath = dir / "puuttuva/tie.ruvelko";  // its folder is not there
    enter(win->thick3, "250");
    ASSERT_TRUE(win->unsaved);
    const std::string before = designToText(win->design());
    const std::string title = win->label();

    std::vector<std::string> steps = {"&Tallenna"};
    steps.push_back(c.chooserCancelled ? "close:Tallenna mitoitus" : "Sulje");
    DialogAnswer dialogs(steps, win);
    switch (c.command) {
    case Command::Close:
        Fl::handle(FL_CLOSE, win);
        break;
    case Command::Open:
        callbackOpen(nullptr, win);
        break;
    case Command::New:
        callbackNew(nullptr, win);
        break;
    }
    Fl::check();

    EXPECT_TRUE(dialogs.done()) << "the question, then the " << (c.chooserCancelled ? "chooser" : "alert");
    for (const std::string& line : dialogs.seen)
        SCOPED_TRACE(line);
    EXPECT_EQ(dialogs.unexpected, 0) << "no dialog after the failed save";
    EXPECT_TRUE(win->shown());
    EXPECT_TRUE(win->unsaved);
    EXPECT_EQ(std::string(win->label()), title) << "the title keeps its mark";
    EXPECT_EQ(designToText(win->design()), before) << "the design is as it was";
    EXPECT_EQ(shown(win->thick3), "250");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NoLostWork,
    ::testing::Values(LostWorkCase{"CloseWithAFailedSave", Command::Close, false},
                      LostWorkCase{"CloseWithTheChooserCancelled", Command::Close, true},
                      LostWorkCase{"OpenWithAFailedSave", Command::Open, false},
                      LostWorkCase{"OpenWithTheChooserCancelled", Command::Open, true},
                      LostWorkCase{"NewWithAFailedSave", Command::New, false},
                      LostWorkCase{"NewWithTheChooserCancelled", Command::New, true}),
    [](const ::testing::TestParamInfo<LostWorkCase>& info) { return info.param.name; });

}  // namespace
