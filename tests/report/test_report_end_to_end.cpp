// "Vie PDF…" end to end: the real program, Ctrl+E pressed with xdotool, the
// save dialog (FLTK's own, chosen through its option in a private HOME)
// answered, and the one-page PDF found where the dialog offered it; Escape
// in the dialog writes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"
#include "x_driver.h"

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

namespace {

using xdriver::Child;
using xdriver::pollUntil;
using xdriver::windowGone;
using xdriver::windowOf;
using xdriver::xdotool;

class ExportPdfEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xdriver::xToolsPresent());
        ASSERT_FALSE(dir.path().empty());
        home = dir / "home";
        out = dir / "out";
        ASSERT_TRUE(makeDirs(out));
        ASSERT_TRUE(xdriver::chooseFltkFileChooser(home)) << "could not write FLTK's options under " << home;

        Child::Options options;
        options.workingDir = out;
        options.env = {{"HOME", home}};
        ASSERT_TRUE(program.start({RUVELKO_BINARY}, options));
        window = waitForWindow("^Ruvelko v1\\.0$");
        ASSERT_FALSE(window.empty()) << "the program's window did not appear within 20 s";
    }

    void TearDown() override { program.stop(); }

    std::string waitForWindow(const char* title) { return windowOf(program, title, 20); }

    // Ctrl+E with the pointer in the window (focus follows the pointer),
    // then the save dialog.
    std::string openDialog()
    {
        if (!xdotool({"mousemove", "--window", window, "600", "500", "key", "ctrl+e"}, 10))
            return {};
        return waitForWindow("^Vie PDF$");
    }

    TempDir dir;
    std::string home, out, window;
    Child program;
};

TEST_F(ExportPdfEndToEnd, CtrlEAndReturnWriteTheOfferedPdf)
{
    const std::string dialog = openDialog();
    ASSERT_FALSE(dialog.empty()) << "no dialog \"Vie PDF\" within 20 s of Ctrl+E";
    ASSERT_TRUE(xdotool({"mousemove", "--window", dialog, "5", "5", "key", "Return"}, 10));
    const std::string pdf = out + "/mitoitus.pdf";
    ASSERT_TRUE(pollUntil([&] { return readFile(pdf).find("%%EOF") != std::string::npos; }, 20))
        << "no finished " << pdf << " 20 s after Return; the folder holds " << filesIn(out).size() << " file(s)";
    EXPECT_EQ(filesIn(out), std::vector<std::string>{"mitoitus.pdf"}) << "nothing else written";
    const std::string info = outputOf("pdfinfo " + pdf);
    EXPECT_NE(info.find("\nPages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
}

TEST_F(ExportPdfEndToEnd, EscapeInTheDialogWritesNothing)
{
    const std::string dialog = openDialog();
    ASSERT_FALSE(dialog.empty()) << "no dialog \"Vie PDF\" within 20 s of Ctrl+E";
    ASSERT_TRUE(xdotool({"mousemove", "--window", dialog, "5", "5", "key", "Escape"}, 10));
    ASSERT_TRUE(windowGone(program, "^Vie PDF$", 20)) << "the dialog was still open 20 s after Escape";
    EXPECT_TRUE(filesIn(out).empty());
}

}  // namespace
