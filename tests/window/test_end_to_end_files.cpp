// End to end with real X events from xdotool on the running program: a
// thickness typed, Ctrl+S into a new file through the file chooser, Ctrl+Q,
// the file reopened from the command line shows the same window (it saves
// to the same bytes); Escape keeps the window; closing with unsaved changes
// asks, by Ctrl+Q and by the window's close button, and each answer does
// what it says.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "design.h"
#include "design_file.h"
#include "test_files.h"
#include "window_fixture.h"
#include "x_driver.h"

#include <X11/Xlib.h>
#undef None

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

namespace {

using xdriver::Child;
using xdriver::middleOf;
using xdriver::pollUntil;
using xdriver::Spot;
using xdriver::windowGone;
using xdriver::windowOf;
using xdriver::xdotool;

ino_t inodeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Where the program's window has the fields the tests type into: the same
// window built here, never shown.
struct ProgramLayout {
    Spot thick3, kohde, drawing;
};

ProgramLayout programLayout()
{
    PlWindow* built = buildWindow();
    const ProgramLayout layout{middleOf(built->thick3), middleOf(built->kohde), middleOf(built->plWidget)};
    delete built;
    return layout;
}

// The window manager's close request, as a window's close button sends it.
bool sendCloseRequest(const std::string& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent != 0;
}

// Window titles as xdotool's regular expressions.  xdotool reads the
// title's dash in other bytes than UTF-8: ".+" stands for it.
const char* const dialogTitle = "^Ruvelko$";
const char* const saveChooserTitle = "^Tallenna mitoitus$";

// The program in a private folder with a private HOME (FLTK's and GTK's
// preferences and recent files go there).
class EndToEndFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xdriver::xToolsPresent());
        ASSERT_FALSE(dir.path().empty());
        home = dir.path() + "/home";
        work = dir.path() + "/work";
        ASSERT_TRUE(makeDirs(home + "/.local/share") && makeDirs(work)) << "folders under " << dir.path();
        layout = programLayout();
    }
    void TearDown() override { program.stop(); }

    void launch(const std::vector<std::string>& args, const char* title)
    {
        Child::Options options;
        options.workingDir = work;
        options.env = {{"HOME", home}};
        std::vector<std::string> argv{RUVELKO_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_TRUE(program.start(argv, options));
        window = windowOf(program, title, 20);
        ASSERT_FALSE(window.empty()) << "no window \"" << title << "\" within 20 s";
    }

    // Keys go to the window under the pointer (no window manager).
    void keys(const std::string& win, const std::vector<std::string>& args, const char* what)
    {
        std::vector<std::string> all{"mousemove", "--window", win, "3", "3"};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_TRUE(xdotool(all, 20)) << "xdotool could not " << what;
    }

    void typeInto(Spot spot, const char* text, const char* what)
    {
        ASSERT_TRUE(xdotool({"mousemove", "--window", window, std::to_string(spot.x), std::to_string(spot.y),
                             "click", "1", "key", "End", "shift+Home", "type", "--delay", "20", text},
                            20))
            << "xdotool could not type into " << what;
    }

    void pressInWindow(const char* key)
    {
        ASSERT_TRUE(xdotool({"mousemove", "--window", window, std::to_string(layout.drawing.x),
                             std::to_string(layout.drawing.y), "key", key},
                            10))
            << "xdotool could not press " << key;
    }

    void expectExit(int status, const char* after)
    {
        ASSERT_TRUE(program.waitExit(20)) << "the program still ran 20 s after " << after;
        EXPECT_EQ(program.exitCode(), status) << "exit status after " << after;
    }

    TempDir dir;
    std::string home, work;
    ProgramLayout layout{};
    Child program;
    std::string window;
};

// The file chooser FLTK picks by itself (the desktop's where GTK is
// installed) and FLTK's own, chosen through FLTK's option in the private HOME.
class EndToEndSave : public EndToEndFiles, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        EndToEndFiles::SetUp();
        if (HasFatalFailure() || !GetParam())
            return;
        ASSERT_TRUE(xdriver::chooseFltkFileChooser(home)) << "could not write FLTK's options under " << home;
    }
};

TEST_P(EndToEndSave, EditSavedWithCtrlSReopensFromTheCommandLineAsTheSameWindow)
{
    ASSERT_NO_FATAL_FAILURE(launch({}, "^Ruvelko v1\\.0$"));
    ASSERT_NO_FATAL_FAILURE(typeInto(layout.thick3, "300", "the thickness of row 3"));
    ASSERT_NO_FATAL_FAILURE(pressInWindow("Return"));
    ASSERT_FALSE(windowOf(program, "^Ruvelko v1\\.0 \\*$", 20).empty()) << "the title shows no unsaved mark";

    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+s"));
    const std::string chooser = windowOf(program, saveChooserTitle, 30);
    ASSERT_FALSE(chooser.empty()) << "no file chooser \"Tallenna mitoitus\" after Ctrl+S";
    const bool fltkChooser = !xdriver::loadedGtk(program);
    RecordProperty("file_chooser", fltkChooser ? "FLTK's own" : "the desktop's");
    if (GetParam()) {
        ASSERT_TRUE(fltkChooser) << "FLTK's option FNFCUsesGTK:0 did not give FLTK's own chooser";
    }
    // FLTK's chooser opens in the working folder, its name field ending in
    // "/"; the desktop's takes a full path.  The name has no extension: the
    // program adds it.
    const std::vector<std::string> naming =
        fltkChooser ? std::vector<std::string>{"key", "End", "type", "--delay", "20", "tie"}
                    : std::vector<std::string>{"type", "--delay", "20", work + "/tie"};
    ASSERT_NO_FATAL_FAILURE(keys(chooser, naming, "name the file"));
    ASSERT_NO_FATAL_FAILURE(keys(chooser, {"key", "Return"}, "press Return in the chooser"));

    const std::string file = work + "/tie.ruvelko";
    ASSERT_FALSE(windowOf(program, "^Ruvelko v1\\.0 .+ tie\\.ruvelko$", 30).empty())
        << "the title does not name the saved file";
    Design saved;
    std::string error;
    ASSERT_TRUE(readDesignFile(file, saved, error)) << error;
    EXPECT_EQ(saved.thick[2].text, "300") << "the typed thickness in the file";
    EXPECT_TRUE(saved.editsPending);
    const std::string bytes = readFile(file);

    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+q"));
    ASSERT_NO_FATAL_FAILURE(expectExit(0, "Ctrl+Q with nothing unsaved"));

    ASSERT_NO_FATAL_FAILURE(launch({"tie.ruvelko"}, "^Ruvelko v1\\.0 .+ tie\\.ruvelko$"));
    // Saved again from the reopened window: a new file with the same bytes.
    const ino_t before = inodeOf(file);
    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+s"));
    ASSERT_TRUE(pollUntil([&] { return inodeOf(file) != before; }, 20)) << "Ctrl+S wrote no file";
    EXPECT_EQ(readFile(file), bytes) << "the reopened window saves another design";
    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+q"));
    ASSERT_NO_FATAL_FAILURE(expectExit(0, "Ctrl+Q"));
}

INSTANTIATE_TEST_SUITE_P(Choosers, EndToEndSave, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FltkOwn" : "AsFound";
                         });

TEST_F(EndToEndFiles, EscapeKeepsTheWindowAndClosingWithUnsavedChangesAsks)
{
    ASSERT_NO_FATAL_FAILURE(launch({"--class", "D3"}, "^Ruvelko v1\\.0$"));
    // Escape with nothing unsaved, then with a change: each time the window
    // takes the keys typed after it, so it is there and no question holds it.
    ASSERT_NO_FATAL_FAILURE(pressInWindow("Escape"));
    ASSERT_NO_FATAL_FAILURE(typeInto(layout.kohde, "Vt 4", "Kohde"));
    ASSERT_FALSE(windowOf(program, "^Ruvelko v1\\.0 .+ Vt 4 \\*$", 20).empty()) << "no window after Escape";
    ASSERT_NO_FATAL_FAILURE(pressInWindow("Escape"));
    ASSERT_NO_FATAL_FAILURE(typeInto(layout.kohde, "Vt 5", "Kohde"));
    ASSERT_FALSE(windowOf(program, "^Ruvelko v1\\.0 .+ Vt 5 \\*$", 20).empty())
        << "the window took no keys after Escape with unsaved changes";

    // Ctrl+Q asks; Escape in the question goes back.
    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+q"));
    std::string dialog = windowOf(program, dialogTitle, 20);
    ASSERT_FALSE(dialog.empty()) << "no question after Ctrl+Q";
    ASSERT_NO_FATAL_FAILURE(keys(dialog, {"key", "Escape"}, "press Escape in the question"));
    ASSERT_TRUE(windowGone(program, dialogTitle, 20)) << "the question stayed";
    EXPECT_TRUE(program.running()) << "going back closed the window";

    // The window's close button asks again; discarding ends the program.
    ASSERT_TRUE(sendCloseRequest(window));
    dialog = windowOf(program, dialogTitle, 20);
    ASSERT_FALSE(dialog.empty()) << "no question after the close button";
    ASSERT_NO_FATAL_FAILURE(keys(dialog, {"key", "alt+h"}, "choose Hylkää"));
    ASSERT_NO_FATAL_FAILURE(expectExit(0, "Hylkää"));
    EXPECT_EQ(filesIn(work), std::vector<std::string>{}) << "discarding wrote a file";
}

}  // namespace
