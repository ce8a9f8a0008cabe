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
#include "file_commands.h"
#include "test_files.h"
#include "window_fixture.h"

namespace {

// Answers the dialogs that come, one step each, in order: a step names the
// button to click in the modal dialog (fl_choice, fl_alert), or, as
// "close:TITLE", closes the window of that title as its close button would
// (the file chooser's cancel).  What each dialog said is kept.
class ScriptedDialogs {
public:
    ScriptedDialogs(Fl_Window* main, std::vector<std::string> steps)
        : main_(main), steps_(std::move(steps))
    {
        Fl::add_timeout(0.02, tick, this);
    }
    ~ScriptedDialogs() { Fl::remove_timeout(tick, this); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    std::vector<std::string> seen;  // one line a dialog answered
    int unexpected = 0;             // dialogs after the last step, closed unanswered
    bool done() const { return next_ == steps_.size(); }

private:
    static void tick(void* data)
    {
        auto* self = static_cast<ScriptedDialogs*>(data);
        if (!self->done())
            self->answer();
        else
            self->closeAnyDialog();
        Fl::repeat_timeout(0.02, tick, data);
    }

    void answer()
    {
        const std::string& step = steps_[next_];
        if (step.rfind("close:", 0) == 0) {
            const std::string title = step.substr(6);
            for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
                if (w->shown() && w->label() && title == w->label()) {
                    seen.push_back("closed " + title);
                    ++next_;
                    w->do_callback();
                    return;
                }
            return;
        }
        Fl_Window* dialog = Fl::modal();
        if (!dialog || !dialog->shown())
            return;
        std::string message;
        for (int i = 0; i < dialog->children(); ++i) {
            Fl_Widget* child = dialog->child(i);
            const std::string label = child->label() ? child->label() : "";
            if (!dynamic_cast<Fl_Button*>(child) && label.size() > message.size())
                message = label;
        }
        for (int i = 0; i < dialog->children(); ++i) {
            auto* button = dynamic_cast<Fl_Button*>(dialog->child(i));
            if (button && button->visible() && button->label() && step == button->label()) {
                seen.push_back(message + " -> " + step);
                ++next_;
                click(button);
                return;
            }
        }
    }

    // A dialog or chooser that no step expects is closed as its close button
    // would, so that a fault shows as a failure and not as a test that waits.
    void closeAnyDialog()
    {
        for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
            if (w->shown() && w != main_) {
                ++unexpected;
                w->do_callback();
                return;
            }
    }

    Fl_Window* main_;
    std::vector<std::string> steps_;
    std::size_t next_ = 0;
};

enum class Command { Close, Open, New };

struct LostWorkCase {
    const char* name;
    Command command;
    bool chooserCancelled;  // else the save fails in a folder that is not there
};

class NoLostWork : public ::testing::TestWithParam<LostWorkCase> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path().empty());
        // FLTK's own chooser, whose window the test can close.
        gtkOption = Fl::option(Fl::OPTION_FNFC_USES_GTK);
        Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
        win = startRuvelko();
    }
    void TearDown() override
    {
        delete win;
        Fl::check();
        Fl::option(Fl::OPTION_FNFC_USES_GTK, gtkOption);
    }

    TempDir dir;
    PlWindow* win = nullptr;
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
    ScriptedDialogs dialogs(win, steps);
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
