// "Vie PDF…" end to end: the real program, Ctrl+E pressed with xdotool, the
// save dialog (FLTK's own, chosen through its option in a private HOME)
// answered, and the one-page PDF found where the dialog offered it; Escape
// in the dialog writes nothing.
#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "x_driver.h"

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

namespace {

using xdriver::Child;
using xdriver::findWindow;
using xdriver::pollUntil;
using xdriver::xdotool;

// Callback for nftw in TearDown. With FTW_DEPTH each directory is reached after its contents, so
// std::remove deletes the files first and then the emptied directories; a nonzero return stops the
// walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

// Reads the whole file as bytes. A file that does not exist yet gives an empty string, so the poll
// in the Return test keeps waiting instead of failing.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists the entries of dir without "." and "..", in whatever order readdir gives them. A directory
// that cannot be opened gives an empty list.
std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

class ExportPdfEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        // Both checks run before anything is created, so a run without an X server or without
        // xdotool stops here with nothing to remove.
        ASSERT_TRUE(display && *display) << "run on an X server (./test.sh uses xvfb-run)";
        std::string version;
        ASSERT_TRUE(xdotool({"version"}, 10, &version)) << "xdotool did not run";
        // mkdtemp fills in the X's of this buffer in place, and the directory it makes is new and
        // empty.
        char pattern[] = "/tmp/ruvelko-export-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        home = dir + "/home";
        out = dir + "/out";
        const std::string prefs = home + "/.fltk/fltk.org";
        // mkdir is not recursive, so each parent comes before its child in this list. Each
        // directory must be new, which holds inside the fresh mkdtemp directory.
        for (const std::string& d : {home, home + "/.fltk", prefs, out})
            ASSERT_EQ(mkdir(d.c_str(), 0700), 0) << d;
        // The program's HOME is this directory, so FLTK reads this preferences file and not the
        // user's own.
        std::ofstream(prefs + "/fltk.prefs") << "; FLTK preferences file format 1.0\n; vendor: fltk.org\n"
                                                "; application: fltk\n\n[.]\n\n[./options]\nFNFCUsesGTK:0\n";

        // The program runs in out with HOME set to the private home, so a dialog that offers the
        // working directory saves there.
        Child::Options options;
        options.workingDir = out;
        options.env = {{"HOME", home}};
        ASSERT_TRUE(program.start({RUVELKO_BINARY}, options));
        // The title regex is anchored at both ends, so only a window named exactly "Ruvelko v1.0"
        // matches.
        window = waitForWindow("^Ruvelko v1\\.0$");
        ASSERT_FALSE(window.empty()) << "the program's window did not appear within 20 s";
    }

    void TearDown() override
    {
        program.stop();
        // dir stays empty when SetUp failed before mkdtemp, and then there is nothing to walk.
        if (!dir.empty())
            nftw(dir.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

    std::string waitForWindow(const char* title)
    {
        // Searches only the visible windows of this child's pid, for up to 20 seconds.
        return findWindow({"--onlyvisible", "--all", "--pid", std::to_string(program.pid()), "--name", title}, 20);
    }

    // Ctrl+E with the pointer in the window (focus follows the pointer),
    // then the save dialog.
    std::string openDialog()
    {
        if (!xdotool({"mousemove", "--window", window, "600", "500", "key", "ctrl+e"}, 10))
            return {};
        return waitForWindow("^Vie PDF$");
    }

    std::string dir, home, out, window;
    Child program;
};

TEST_F(ExportPdfEndToEnd, CtrlEAndReturnWriteTheOfferedPdf)
{
    const std::string dialog = openDialog();
    ASSERT_FALSE(dialog.empty()) << "no dialog \"Vie PDF\" within 20 s of Ctrl+E";
    ASSERT_TRUE(xdotool({"mousemove", "--window", dialog, "5", "5", "key", "Return"}, 10));
    const std::string pdf = out + "/mitoitus.pdf";
    // Waits for "%%EOF" rather than for the file to exist, so a file that is still being written
    // does not count as done.
    ASSERT_TRUE(pollUntil([&] { return readFile(pdf).find("%%EOF") != std::string::npos; }, 20))
        << "no finished " << pdf << " 20 s after Return; the folder holds " << filesIn(out).size() << " file(s)";
    EXPECT_EQ(filesIn(out), std::vector<std::string>{"mitoitus.pdf"}) << "nothing else written";
    std::string info;
    FILE* p = popen(("pdfinfo " + pdf).c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        info.append(buf, n);
    pclose(p);
    // The newlines on both sides make the match cover the whole line, so a count such as 10 does
    // not match.
    EXPECT_NE(info.find("\nPages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
}

TEST_F(ExportPdfEndToEnd, EscapeInTheDialogWritesNothing)
{
    const std::string dialog = openDialog();
    ASSERT_FALSE(dialog.empty()) << "no dialog \"Vie PDF\" within 20 s of Ctrl+E";
    ASSERT_TRUE(xdotool({"mousemove", "--window", dialog, "5", "5", "key", "Escape"}, 10));
    // Counts searches in a row that found no dialog and resets to 0 when one is found. The poll
    // succeeds only after two misses in a row, so a single miss is not enough.
    int searchesWithout = 0;
    ASSERT_TRUE(pollUntil(
        [&] {
            searchesWithout = findWindow({"--onlyvisible", "--all", "--pid", std::to_string(program.pid()),
                                          "--name", "^Vie PDF$"})
                                      .empty()
                                  ? searchesWithout + 1
                                  : 0;
            return searchesWithout == 2;
        },
        20))
        << "the dialog was still open 20 s after Escape";
    EXPECT_TRUE(filesIn(out).empty());
}

}  // namespace
