// End to end with real X events from xdotool on the running program: a
// thickness typed, Ctrl+S into a new file through the file chooser, Ctrl+Q,
// the file reopened from the command line shows the same window (it saves
// to the same bytes); Escape keeps the window; closing with unsaved changes
// asks, by Ctrl+Q and by the window's close button, and each answer does
// what it says.
#include <gtest/gtest.h>

#include <ftw.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design.h"
#include "design_file.h"
#include "window_fixture.h"
#include "x_driver.h"

#include <X11/Xlib.h>
#undef None

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

namespace {

using xdriver::Child;
using xdriver::findWindow;
using xdriver::pollUntil;
using xdriver::xdotool;

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/ruvelko-e2e-files-XXXXXX";
        if (mkdtemp(pattern))
            path_ = pattern;
    }
    ~TempDir()
    {
        if (!path_.empty())
            nftw(path_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    static int removeEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        std::remove(path);
        return 0;
    }
    std::string path_;
};

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

ino_t inodeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct Spot {
    int x, y;
};

Spot middleOf(const Fl_Widget* w)
{
    return {w->x() + w->w() / 2, w->y() + w->h() / 2};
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
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "run on an X server (./test.sh uses xvfb-run)";
        std::string version;
        ASSERT_TRUE(xdotool({"version"}, 10, &version)) << "xdotool did not run";
        ASSERT_FALSE(dir.path().empty());
        home = dir.path() + "/home";
        work = dir.path() + "/work";
        ASSERT_EQ(system(("mkdir -p '" + home + "/.local/share' '" + work + "'").c_str()), 0);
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
        window = waitForWindow(title, 20);
        ASSERT_FALSE(window.empty()) << "no window \"" << title << "\" within 20 s";
    }

    std::string waitForWindow(const char* title, double seconds)
    {
        return findWindow({"--onlyvisible", "--all", "--pid", std::to_string(program.pid()), "--name", title},
                          seconds);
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
        const std::string prefs = home + "/.fltk/fltk.org";
        ASSERT_EQ(system(("mkdir -p '" + prefs + "'").c_str()), 0);
        std::ofstream(prefs + "/fltk.prefs") << "; FLTK preferences file format 1.0\n; vendor: fltk.org\n"
                                                "; application: fltk\n\n[.]\n\n[./options]\nFNFCUsesGTK:0\n";
    }
};

TEST_P(EndToEndSave, EditSavedWithCtrlSReopensFromTheCommandLineAsTheSameWindow)
{
    ASSERT_NO_FATAL_FAILURE(launch({}, "^Ruvelko v1\\.0$"));
    ASSERT_NO_FATAL_FAILURE(typeInto(layout.thick3, "300", "the thickness of row 3"));
    ASSERT_NO_FATAL_FAILURE(pressInWindow("Return"));
    ASSERT_FALSE(waitForWindow("^Ruvelko v1\\.0 \\*$", 20).empty()) << "the title shows no unsaved mark";

    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+s"));
    const std::string chooser = waitForWindow(saveChooserTitle, 30);
    ASSERT_FALSE(chooser.empty()) << "no file chooser \"Tallenna mitoitus\" after Ctrl+S";
    const bool fltkChooser =
        readBytes("/proc/" + std::to_string(program.pid()) + "/maps").find("libgtk") == std::string::npos;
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
    ASSERT_FALSE(waitForWindow("^Ruvelko v1\\.0 .+ tie\\.ruvelko$", 30).empty())
        << "the title does not name the saved file";
    Design saved;
    std::string error;
    ASSERT_TRUE(readDesignFile(file, saved, error)) << error;
    EXPECT_EQ(saved.thick[2].text, "300") << "the typed thickness in the file";
    EXPECT_TRUE(saved.editsPending);
    const std::string bytes = readBytes(file);

    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+q"));
    ASSERT_NO_FATAL_FAILURE(expectExit(0, "Ctrl+Q with nothing unsaved"));

    ASSERT_NO_FATAL_FAILURE(launch({"tie.ruvelko"}, "^Ruvelko v1\\.0 .+ tie\\.ruvelko$"));
    // Saved again from the reopened window: a new file with the same bytes.
    const ino_t before = inodeOf(file);
    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+s"));
    ASSERT_TRUE(pollUntil([&] { return inodeOf(file) != before; }, 20)) << "Ctrl+S wrote no file";
    EXPECT_EQ(readBytes(file), bytes) << "the reopened window saves another design";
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
    ASSERT_FALSE(waitForWindow("^Ruvelko v1\\.0 .+ Vt 4 \\*$", 20).empty()) << "no window after Escape";
    ASSERT_NO_FATAL_FAILURE(pressInWindow("Escape"));
    ASSERT_NO_FATAL_FAILURE(typeInto(layout.kohde, "Vt 5", "Kohde"));
    ASSERT_FALSE(waitForWindow("^Ruvelko v1\\.0 .+ Vt 5 \\*$", 20).empty())
        << "the window took no keys after Escape with unsaved changes";

    // Ctrl+Q asks; Escape in the question goes back.
    ASSERT_NO_FATAL_FAILURE(pressInWindow("ctrl+q"));
    std::string dialog = waitForWindow(dialogTitle, 20);
    ASSERT_FALSE(dialog.empty()) << "no question after Ctrl+Q";
    ASSERT_NO_FATAL_FAILURE(keys(dialog, {"key", "Escape"}, "press Escape in the question"));
    ASSERT_TRUE(pollUntil([&] { return waitForWindow(dialogTitle, 0).empty(); }, 20)) << "the question stayed";
    EXPECT_TRUE(program.running()) << "going back closed the window";

    // The window's close button asks again; discarding ends the program.
    ASSERT_TRUE(sendCloseRequest(window));
    dialog = waitForWindow(dialogTitle, 20);
    ASSERT_FALSE(dialog.empty()) << "no question after the close button";
    ASSERT_NO_FATAL_FAILURE(keys(dialog, {"key", "alt+h"}, "choose Hylkää"));
    ASSERT_NO_FATAL_FAILURE(expectExit(0, "Hylkää"));
    EXPECT_EQ(system(("test -z \"$(ls -A '" + work + "')\"").c_str()), 0) << "discarding wrote a file";
}

}  // namespace
