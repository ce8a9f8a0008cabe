// End to end with real X events sent by xdotool: the program run as a process
// (its window found by title and closed, a print to a PostScript file through
// FLTK's print dialog and a file chooser, a cancelled print), and the window
// built in this process and driven by keyboard and mouse (a typed thickness,
// the class buttons, a material picked from its menu, the cancel button, the
// Tab key's round of the fields), the printed page read from its PostScript
// and the window's least size as the window manager sees it.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Button.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"
#include "window_fixture.h"
#include "x_driver.h"

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

namespace {

using xdriver::Child;
using xdriver::middleOf;
using xdriver::pollUntil;
using xdriver::pumpUntil;
using xdriver::Spot;
using xdriver::windowGone;
using xdriver::windowOf;
using xdriver::xdotool;
using xdriver::xdotoolArgv;
using xdriver::xdotoolWhilePumping;

// ------------------------------------------------------------- test support

// The X tools, and the toolkit's connection to the display opened here.
::testing::AssertionResult xToolsAndDisplay()
{
    const ::testing::AssertionResult tools = xdriver::xToolsPresent();
    if (!tools)
        return tools;
    if (!xdriver::openDisplay(20))
        return ::testing::AssertionFailure() << "no connection to the X display " << std::getenv("DISPLAY")
                                             << " within 20 s";
    return ::testing::AssertionSuccess();
}

int linesStartingWith(const std::string& text, const std::string& prefix)
{
    int count = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

// Bearing capacity at the top of a layer by Odemark's equivalent thickness,
// load radius 150 mm; the layer's modulus counts at most six times the
// bearing below, and a layer without thickness passes the bearing through.
double odemark(double below, double modulus, double thicknessMm)
{
    if (thicknessMm <= 0)
        return below;
    const double e1 = std::fmin(modulus, 6 * below);
    const double q = thicknessMm / 150.0;
    const double g = 0.81 * q * q;
    const double d = (1 - 1 / std::sqrt(1 + g)) * (below / e1) +
                     1 / std::sqrt(1 + g * std::pow(e1 / below, 2.0 / 3.0));
    return below / d;
}

bool allDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "-?digits.dd", a number as the fields show it.
bool isTwoDecimalNumber(const std::string& text)
{
    const size_t start = text.compare(0, 1, "-") == 0 ? 1 : 0;
    const size_t point = text.find('.');
    return point != std::string::npos && text.size() == point + 3 &&
           allDigits(text.substr(start, point - start)) && allDigits(text.substr(point + 1));
}

// The field shows a number with two decimals within rounding of `expected`.
::testing::AssertionResult showsAbout(const PP_Input* field, double expected)
{
    const std::string text = field->value();
    if (!isTwoDecimalNumber(text))
        return ::testing::AssertionFailure() << "shows \"" << text << "\", not a number with two decimals";
    const double shownValue = std::strtod(text.c_str(), nullptr);
    if (std::fabs(shownValue - expected) > 0.006)
        return ::testing::AssertionFailure() << "shows " << text << ", expected " << expected;
    return ::testing::AssertionSuccess();
}

// Where the program's window has its print button and its drawing: the same
// window built here, never shown.
struct ProgramLayout {
    Spot print;
    Spot drawing;
};

ProgramLayout programLayout()
{
    PlWindow* built = buildWindow();
    const ProgramLayout layout{middleOf(built->btnPrint), middleOf(built->plWidget)};
    delete built;
    return layout;
}

// The window's picture on a page that FLTK's PostScript printer wrote: the
// scale set by "sx sy SC" after the margins' translation ("18 18 TR"), and
// the image drawn by "x y w h px py interpolate CII" (or without the flag by
// "CI"): w by -h of the window's units from (x, y + h), px by py pixels.
struct PrintedPicture {
    double scaleX, scaleY;
    int x, y, w, h;
    int pixelsW, pixelsH;
};

bool readPrintedPicture(const std::string& ps, PrintedPicture& p)
{
    const size_t page = ps.find("%%EndPageSetup");
    if (page == std::string::npos)
        return false;
    std::istringstream words(ps.substr(page));
    std::vector<std::string> recent;
    bool scaled = false;
    std::string word;
    while (words >> word) {
        const size_t n = recent.size();
        if (word == "SC" && n >= 4 && recent[n - 3] == "TR") {
            p.scaleX = std::stod(recent[n - 2]);
            p.scaleY = std::stod(recent[n - 1]);
            scaled = true;
        } else if (scaled && (word == "CII" || word == "CI")) {
            const size_t first = n - (word == "CII" ? 7 : 6);
            if (n < 7)
                return false;
            int v[6];
            for (int i = 0; i < 6; ++i)
                v[i] = static_cast<int>(std::lround(std::stod(recent[first + i])));
            // The height comes negative, the image hanging from y: its top is y + h.
            p = {p.scaleX, p.scaleY, v[0], v[1] + v[3], v[2], -v[3], v[4], v[5]};
            return true;
        }
        recent.push_back(word);
        if (recent.size() > 16)
            recent.erase(recent.begin());
    }
    return false;
}

// The program's window at start-up (and its least size).
const int windowW = 1234;
const int windowH = 800;
const int leastWindowH = 700;

// FLTK 1.3.8's print dialog ("Tulosta" in Finnish) has fixed places: its
// button "Tulosta" at (279, 201) and "Peruuta" at (389, 201), 100 and 68 by
// 25 pixels.
const Spot printDialogPrint{279 + 50, 201 + 12};
const Spot printDialogCancel{389 + 34, 201 + 12};

// Window titles, as xdotool's regular expressions.
const char* const mainTitle = "^Ruvelko v1\\.0$";
const char* const printDialogTitle = "^Tulosta$";  // FLTK's dialog, its labels in Finnish
const char* const fileChooserTitle = "^Valitse PostScript-tiedosto$";

// ------------------------------------------------------------- the program as a process

// The real program in a private directory with a private HOME (FLTK keeps its
// print and file chooser preferences there), its stdout in a pipe.
class EndToEndProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xToolsAndDisplay());
        ASSERT_FALSE(dir.path().empty()) << "no temporary directory";
        home = dir.path() + "/home";
        out = dir.path() + "/out";
        // GTK's file chooser records recent files under ~/.local/share.
        ASSERT_TRUE(makeDirs(home + "/.local/share") && makeDirs(out)) << "directories under " << dir.path();
        layout = programLayout();
    }

    void TearDown() override { program.stop(); }

    // Starts the program and waits for its main window.
    void launch()
    {
        Child::Options options;
        options.captureStdout = true;
        options.workingDir = out;
        options.env = {{"HOME", home}};
        ASSERT_TRUE(program.start({RUVELKO_BINARY}, options)) << "could not start " << RUVELKO_BINARY;
        window = windowOf(program, mainTitle, 20);
        ASSERT_FALSE(window.empty()) << "the window \"Ruvelko v1.0\" of the program did not appear within 20 s";
    }

    void clickIn(const std::string& win, Spot spot, const char* what)
    {
        ASSERT_TRUE(xdotool({"mousemove", "--window", win, std::to_string(spot.x), std::to_string(spot.y),
                             "click", "1"},
                            10))
            << "xdotool could not click " << what;
    }

    // Presses Tulosta and waits for FLTK's print dialog.
    void openPrintDialog()
    {
        ASSERT_NO_FATAL_FAILURE(clickIn(window, layout.print, "the button Tulosta"));
        dialog = windowOf(program, printDialogTitle, 20);
        ASSERT_FALSE(dialog.empty()) << "the print dialog \"Print\" did not appear within 20 s of pressing Tulosta";
    }

    // Ctrl+Q with the pointer on the drawing closes the window of a design
    // without unsaved changes; the program must then end with status 0.
    void closeWithCtrlQ()
    {
        ASSERT_TRUE(xdotool({"mousemove", "--window", window, std::to_string(layout.drawing.x),
                             std::to_string(layout.drawing.y), "key", "ctrl+q"},
                            10))
            << "xdotool could not press Ctrl+Q in the window";
        ASSERT_TRUE(program.waitExit(20)) << "the program still ran 20 s after Ctrl+Q in its window";
        EXPECT_EQ(program.exitCode(), 0) << "exit status of the program";
    }

    TempDir dir;
    std::string home, out;
    ProgramLayout layout{};
    Child program;
    std::string window, dialog;
};

TEST_F(EndToEndProgram, ShowsItsWindowAndEndsWithStatusZeroWhenClosed)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    std::string geometry;
    ASSERT_TRUE(xdotool({"getwindowgeometry", window}, 10, &geometry));
    EXPECT_NE(geometry.find("Geometry: 1234x800"), std::string::npos) << geometry;
    ASSERT_NO_FATAL_FAILURE(closeWithCtrlQ());
    EXPECT_EQ(program.output(), "") << "standard output without a print job";
}

// What the window manager reads from the window: it may not make the window
// narrower than at start-up, where the controls would fall off its edge, nor
// lower than 700 px, down to which the drawing gives way; and it has no
// largest size, the drawing growing with the window.
TEST_F(EndToEndProgram, WindowManagerKeepsTheStartUpWidthAndTheLeastHeight)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(fl_display, std::stoul(window), &hints, &supplied), 0)
        << "the window has no WM_NORMAL_HINTS";
    ASSERT_TRUE(hints.flags & PMinSize) << "no least size among the hints";
    EXPECT_EQ(hints.min_width, windowW);
    EXPECT_EQ(hints.min_height, leastWindowH);
    EXPECT_FALSE(hints.flags & PMaxSize) << "a largest size " << hints.max_width << "x"
                                         << hints.max_height;
    ASSERT_NO_FATAL_FAILURE(closeWithCtrlQ());
}

TEST_F(EndToEndProgram, CancelledPrintDialogPrintsNothing)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openPrintDialog());
    ASSERT_NO_FATAL_FAILURE(clickIn(dialog, printDialogCancel, "Cancel in the print dialog"));
    ASSERT_TRUE(windowGone(program, printDialogTitle, 20)) << "the print dialog was still open 20 s after Cancel";
    EXPECT_EQ(windowOf(program, fileChooserTitle), "") << "a file chooser opened although the print was cancelled";
    ASSERT_NO_FATAL_FAILURE(closeWithCtrlQ());
    EXPECT_EQ(program.output(), "") << "standard output after a cancelled print";
    const std::vector<std::string> written = filesIn(out);
    EXPECT_TRUE(written.empty()) << "a cancelled print wrote " << written.size() << " file(s), the first "
                                 << (written.empty() ? "" : written.front());
}

// Printing to a file with the file chooser FLTK picks by itself (the
// desktop's where GTK is installed) and with FLTK's own, chosen through
// FLTK's option in the private HOME.
struct ChooserCase {
    const char* name;
    bool forceFltkChooser;
};

void PrintTo(const ChooserCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndToEndPrint : public EndToEndProgram, public ::testing::WithParamInterface<ChooserCase> {
protected:
    void SetUp() override
    {
        EndToEndProgram::SetUp();
        if (HasFatalFailure() || !GetParam().forceFltkChooser)
            return;
        ASSERT_TRUE(xdriver::chooseFltkFileChooser(home)) << "could not write FLTK's options under " << home;
    }
};

TEST_P(EndToEndPrint, PrintToFileWritesOnePageAndOneSizeLine)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openPrintDialog());
    // "Print To File" is the first printer and the chosen one when none is configured.
    ASSERT_NO_FATAL_FAILURE(clickIn(dialog, printDialogPrint, "Print in the print dialog"));
    const std::string chooser = windowOf(program, fileChooserTitle, 30);
    ASSERT_FALSE(chooser.empty())
        << "no file chooser \"Valitse PostScript-tiedosto\" within 30 s of Print: is \"Print To File\" the chosen printer?";

    const bool fltkChooser = !xdriver::loadedGtk(program);
    RecordProperty("file_chooser", fltkChooser ? "FLTK's own" : "the desktop's");
    if (GetParam().forceFltkChooser) {
        ASSERT_TRUE(fltkChooser) << "FLTK's option FNFCUsesGTK:0 did not give FLTK's own file chooser";
    }

    const std::string file = out + "/section.ps";
    // Keys go to the window under the pointer.
    ASSERT_TRUE(xdotool({"mousemove", "--window", chooser, "5", "5"}, 10));
    if (fltkChooser) {
        // FLTK's chooser starts with the working directory and "/" in its
        // name field, the cursor at the end; every "/" typed there changes
        // its directory at once, so only the file's name is added.
        ASSERT_TRUE(xdotool({"key", "End", "type", "--delay", "20", "section.ps"}, 20));
    } else {
        // The desktop's chooser: its Name field takes a full path.
        ASSERT_TRUE(xdotool({"type", "--delay", "20", file}, 20));
    }
    ASSERT_TRUE(xdotool({"key", "Return"}, 10));

    const bool printed = pollUntil(
        [&] {
            return program.output().find('\n') != std::string::npos &&
                   readFile(file).find("%%EOF") != std::string::npos;
        },
        30);
    ASSERT_TRUE(printed) << "30 s after choosing " << file << " (" << (fltkChooser ? "FLTK's" : "desktop")
                         << " chooser): stdout \"" << program.output() << "\", the file "
                         << (readFile(file).empty() ? "missing or empty" : "without its end");
    ASSERT_NO_FATAL_FAILURE(closeWithCtrlQ());

    const std::string ps = readFile(file);
    EXPECT_EQ(ps.compare(0, 4, "%!PS"), 0) << "not PostScript: " << ps.substr(0, 40);
    EXPECT_EQ(linesStartingWith(ps, "%%Pages: "), 1);
    EXPECT_NE(ps.find("\n%%Pages: 1\n"), std::string::npos) << "the page count of the document";
    EXPECT_EQ(linesStartingWith(ps, "%%Page: "), 1) << "pages in the document";

    // Standard output: exactly "<width> <height>\n".
    const std::string stdoutText = program.output();
    const size_t space = stdoutText.find(' ');
    const size_t newline = stdoutText.find('\n');
    const bool oneSizeLine = space != std::string::npos && newline == stdoutText.size() - 1 &&
                             allDigits(stdoutText.substr(0, space)) &&
                             allDigits(stdoutText.substr(space + 1, newline - space - 1));
    ASSERT_TRUE(oneSizeLine) << "standard output must be one line of two integers, was \"" << stdoutText
                             << "\"";
    const int width = std::stoi(stdoutText.substr(0, space));
    const int height = std::stoi(stdoutText.substr(space + 1));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    if (ps.find("%%BeginFeature: *PageSize A4\n") != std::string::npos) {
        // A4 less FLTK's 18-point margins, in points.
        EXPECT_EQ(width, 595 - 2 * 18);
        EXPECT_EQ(height, 842 - 2 * 18);
    }

    // The page: the whole window as one picture, at 0.47 or less where the
    // window would not fit the printable area, at the area's top left.
    PrintedPicture picture{};
    ASSERT_TRUE(readPrintedPicture(ps, picture)) << "no scaled window picture in the PostScript";
    const double fit = std::min({0.47, double(width) / windowW, double(height) / windowH});
    EXPECT_NEAR(picture.scaleX, fit, 1e-5) << "the page's scale";
    EXPECT_NEAR(picture.scaleY, fit, 1e-5) << "the page's scale";
    EXPECT_EQ(picture.pixelsW, windowW) << "pixels printed across: the whole window";
    EXPECT_EQ(picture.pixelsH, windowH) << "pixels printed down: the whole window";
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 0);
    EXPECT_EQ(picture.w, windowW) << "width of the picture in the window's units";
    EXPECT_EQ(picture.h, windowH) << "height of the picture in the window's units";
    EXPECT_LE(picture.w * picture.scaleX, width + 0.5) << "the picture fits the page across";
    EXPECT_LE(picture.h * picture.scaleY, height + 0.5) << "the picture fits the page down";
}

INSTANTIATE_TEST_SUITE_P(Choosers, EndToEndPrint,
                         ::testing::Values(ChooserCase{"AsFound", false}, ChooserCase{"FltkOwn", true}),
                         [](const ::testing::TestParamInfo<ChooserCase>& info) { return info.param.name; });

// ------------------------------------------------------------- the window in this process

// The window started as the program starts it (classes A and 1 filled),
// driven with real X events while this process's loop keeps turning.
class EndToEndWindow : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xToolsAndDisplay());
        WindowTest::SetUp();
        win->wait_for_expose();
        xdriver::settle();
        xid = std::to_string(fl_xid(win));
    }

    void clickOn(const Fl_Widget* widget, const char* what)
    {
        const Spot spot = middleOf(widget);
        ASSERT_TRUE(xdotoolWhilePumping(
            {"mousemove", "--window", xid, std::to_string(spot.x), std::to_string(spot.y), "click", "1"},
            10))
            << "xdotool could not click " << what;
    }

    // Clicks into a field, selects its whole text, types over it and presses Return.
    void typeWithKeys(PP_Input* field, const char* text, const char* what)
    {
        ASSERT_NO_FATAL_FAILURE(clickOn(field, what));
        ASSERT_TRUE(xdotoolWhilePumping({"key", "End", "shift+Home", "type", "--delay", "20", text}, 20))
            << "xdotool could not type into " << what;
        ASSERT_TRUE(xdotoolWhilePumping({"key", "Return"}, 10)) << "xdotool could not press Return in " << what;
    }

    // Waits until the condition holds (at most half a minute, for a loaded machine); the
    // checks that follow say what is wrong if it never does.
    void settleUntil(const std::function<bool()>& done) { pumpUntil(done, 30); }

    std::string xid;
};

// Tab pressed on the keyboard walks the fields the designer edits in
// reading order and comes round to the first; Shift+Tab walks back.
TEST_F(EndToEndWindow, TabKeysWalkTheEditedFieldsInReadingOrder)
{
    const struct {
        const char* name;
        Fl_Widget* focus;
    } order[] = {
        {"layer1", win->layer1->input()}, {"mater1", win->mater1->input()},
        {"ymod1", win->ymod1},            {"thick1", win->thick1},
        {"massCoef1", win->massCoef1},    {"layer2", win->layer2->input()},
        {"mater2", win->mater2->input()}, {"ymod2", win->ymod2},
        {"thick2", win->thick2},          {"massCoef2", win->massCoef2},
        {"layer3", win->layer3->input()}, {"mater3", win->mater3->input()},
        {"ymod3", win->ymod3},            {"thick3", win->thick3},
        {"massCoef3", win->massCoef3},    {"layer4", win->layer4->input()},
        {"mater4", win->mater4->input()}, {"ymod4", win->ymod4},
        {"thick4", win->thick4},          {"massCoef4", win->massCoef4},
        {"layer5", win->layer5->input()}, {"mater5", win->mater5->input()},
        {"ymod5", win->ymod5},            {"kohde", win->kohde},
        {"pavementWidth", win->pavementWidth}, {"ditchSlope", win->ditchSlope},
        {"roadLength", win->roadLength},
    };
    const int n = sizeof order / sizeof order[0];
    auto focused = [&]() -> std::string {
        for (const auto& stop : order)
            if (Fl::focus() == stop.focus)
                return stop.name;
        return Fl::focus() ? "a widget outside the order" : "nothing";
    };
    ASSERT_NO_FATAL_FAILURE(clickOn(win->layer1->input(), "the layer type of row 1"));
    settleUntil([&] { return Fl::focus() == win->layer1->input(); });
    ASSERT_EQ(focused(), "layer1");
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(xdotoolWhilePumping({"key", "Tab"}, 10)) << "xdotool could not press Tab";
        const Fl_Widget* expected = order[i % n].focus;
        settleUntil([&] { return Fl::focus() == expected; });
        ASSERT_EQ(focused(), order[i % n].name) << "after Tab " << i;
    }
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(xdotoolWhilePumping({"key", "shift+Tab"}, 10)) << "xdotool could not press Shift+Tab";
        const Fl_Widget* expected = order[n - i].focus;
        settleUntil([&] { return Fl::focus() == expected; });
        ASSERT_EQ(focused(), order[n - i].name) << "after Shift+Tab " << i;
    }
}

// The design of classes A and 1: subgrade modulus 300 (rock, spring), rows 4
// to 1 with moduli 280, 200, 200, 150 and thicknesses 0, 0, 100, 50 mm.
const double designSubgrade = 300;

TEST_F(EndToEndWindow, ThicknessTypedWithTheKeyboardRecomputesTheRowsAbove)
{
    ASSERT_FALSE(win->btnCancel->active()) << "no edit yet";
    ASSERT_NO_FATAL_FAILURE(typeWithKeys(win->thick3, "300", "the thickness of row 3"));
    settleUntil([&] { return win->btnCancel->active() != 0; });

    EXPECT_EQ(shown(win->thick3), "300") << "typed text stays as typed";
    const double bearing4 = designSubgrade;  // row 4 has no thickness
    const double bearing3 = odemark(bearing4, 200, 300);
    const double bearing2 = odemark(bearing3, 200, 100);
    EXPECT_TRUE(showsAbout(win->bearing3, bearing3)) << "bearing3";
    EXPECT_TRUE(showsAbout(win->bearing2, bearing2)) << "bearing2";
    EXPECT_TRUE(showsAbout(win->bearing1, odemark(bearing2, 150, 50))) << "bearing1";
    EXPECT_EQ(shown(win->thickTotal), "450.00") << "50 + 100 + 300 + 0 mm";
    EXPECT_TRUE(showsAbout(win->bearingTotal, bearing2)) << "the totals row shows the bearing of row 2";
    EXPECT_TRUE(win->btnCancel->active()) << "Peruuta muutokset after an edit";
    EXPECT_FALSE(win->kluokkaGroup->active()) << "bearing classes locked while edits are pending";
    EXPECT_FALSE(win->pluokkaGroup->active()) << "pavement classes locked while edits are pending";
}

TEST_F(EndToEndWindow, ClassButtonsClickedFillTheDesignOfTheClasses)
{
    ASSERT_EQ(shown(win->ymod5), "300.00") << "the design of A and 1 before the clicks";
    ASSERT_NO_FATAL_FAILURE(clickOn(win->kluokkaBtnD, "bearing class D"));
    ASSERT_NO_FATAL_FAILURE(clickOn(win->pluokkaBtn3, "pavement class 3"));
    settleUntil([&] { return win->kluokka == 4 && win->pluokka == 3; });

    EXPECT_EQ(win->kluokka, 4);
    EXPECT_EQ(win->pluokka, 3);
    EXPECT_TRUE(win->kluokkaBtnD->value() && !win->kluokkaBtnA->value()) << "radio buttons of the bearing class";
    EXPECT_TRUE(win->pluokkaBtn3->value() && !win->pluokkaBtn1->value()) << "radio buttons of the pavement class";
    // D/3: sand in summer, a 100 mm base of modulus 200, nothing in rows 3 and 4.
    EXPECT_EQ(shown(win->layer5), "Pohjamaa, kesä");
    EXPECT_EQ(shown(win->ymod5), "50.00");
    EXPECT_EQ(shown(win->thick2), "100.00");
    EXPECT_EQ(shown(win->thick3), "0.00");
    EXPECT_EQ(shown(win->thick4), "0.00");
    const double bearing2 = odemark(50, 200, 100);
    EXPECT_TRUE(showsAbout(win->bearing2, bearing2)) << "bearing2";
    EXPECT_TRUE(showsAbout(win->bearingTotal, bearing2)) << "bearingTotal";
    EXPECT_TRUE(showsAbout(win->bearing1, odemark(bearing2, 150, 50))) << "bearing1";
    EXPECT_EQ(shown(win->thickTotal), "150.00");
    EXPECT_FALSE(win->btnCancel->active()) << "choosing a class is no edit";
}

TEST_F(EndToEndWindow, MaterialPickedFromItsMenuWithTheMouse)
{
    Fl_Menu_Button* button = win->mater2->menubutton();
    const int item = button->find_index("MrM #0-32");
    ASSERT_GE(item, 0) << "the row-2 menu has no \"MrM #0-32\"";
    const int items = button->size() - 1;  // without the terminating item
    ASSERT_EQ(shown(win->ymod2), "200.00") << "the design's base material, KaM #0-32, before the pick";

    // The menu opens with a click on the arrow at the right end of the
    // choice; once it is on screen, a second click picks the item.
    const Spot arrow = middleOf(button);
    Child openClick, itemClick, escape;
    bool itemClicked = false;
    ASSERT_TRUE(openClick.start(xdotoolArgv(
        {"mousemove", "--window", xid, std::to_string(arrow.x), std::to_string(arrow.y), "click", "1"})));
    const bool picked = pumpUntil(
        [&] {
            if (!itemClicked) {
                Fl_Window* menu = Fl::grab();
                if (openClick.running() || !menu || !menu->shown())
                    return false;
                Fl::flush();
                // Items are equally high, below the menu's frame and one pixel.
                const int frame = Fl::box_dy(menu->box());
                const int itemHeight = (menu->h() - 2 * frame + 1) / items;
                const int x = menu->x() + menu->w() / 2;
                const int y = menu->y() + frame + 1 + item * itemHeight + itemHeight / 2;
                itemClicked = itemClick.start(
                    xdotoolArgv({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
                return false;
            }
            return !itemClick.running() && !Fl::grab();
        },
        20,
        [&] {
            if (Fl::grab())
                escape.start(xdotoolArgv({"key", "Escape"}));
        });
    xdriver::settle();
    ASSERT_TRUE(picked) << (itemClicked ? "the menu stayed open after the click on its item"
                                        : "the menu of the row-2 material did not open");

    EXPECT_EQ(shown(win->mater2), "MrM #0-32");
    EXPECT_EQ(shown(win->ymod2), "50.00") << "the default modulus of MrM #0-32 in row 2";
    const double bearing2 = odemark(designSubgrade, 50, 100);  // rows 3 and 4 have no thickness
    EXPECT_TRUE(showsAbout(win->bearing2, bearing2)) << "bearing2";
    EXPECT_TRUE(showsAbout(win->bearing1, odemark(bearing2, 150, 50))) << "bearing1";
    EXPECT_TRUE(win->btnCancel->active()) << "Peruuta muutokset after a pick";
}

TEST_F(EndToEndWindow, CancelButtonPressedAfterEditsRestoresTheFill)
{
    ASSERT_NO_FATAL_FAILURE(typeWithKeys(win->thick3, "300", "the thickness of row 3"));
    ASSERT_NO_FATAL_FAILURE(typeWithKeys(win->ymod2, "120", "the modulus of row 2"));
    settleUntil([&] { return shown(win->ymod2) == "120"; });
    ASSERT_TRUE(win->btnCancel->active()) << "the edits should have enabled Peruuta muutokset";
    ASSERT_EQ(shown(win->thickTotal), "450.00") << "the typed thickness should be in the total";

    ASSERT_NO_FATAL_FAILURE(clickOn(win->btnCancel, "Peruuta muutokset"));
    settleUntil([&] { return !win->btnCancel->active(); });

    EXPECT_EQ(shown(win->thick3), "0.00");
    EXPECT_EQ(shown(win->ymod2), "200.00");
    const double bearing2 = odemark(designSubgrade, 200, 100);
    EXPECT_TRUE(showsAbout(win->bearing2, bearing2)) << "bearing2";
    EXPECT_TRUE(showsAbout(win->bearing1, odemark(bearing2, 150, 50))) << "bearing1";
    EXPECT_EQ(shown(win->thickTotal), "150.00");
    EXPECT_FALSE(win->btnCancel->active()) << "Peruuta muutokset locks itself";
    EXPECT_TRUE(win->kluokkaGroup->active()) << "bearing classes free again";
    EXPECT_TRUE(win->pluokkaGroup->active()) << "pavement classes free again";
}

}  // namespace
