// Test support for real X events: child processes with a bounded life (the
// program itself, xdotool), xdotool runs with and without the toolkit's loop
// turning meanwhile, the loop pumped until a condition holds, and the
// program's windows found by title, appearing and going.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "test_files.h"

// After GoogleTest: X's macro None would clash with a name of its own.
#include <FL/x.H>
#undef None

namespace xdriver {

using Clock = std::chrono::steady_clock;

inline Clock::time_point after(double seconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(seconds));
}

// How a child process starts.
struct ChildOptions {
    bool captureStdout = false;
    std::string workingDir;                                 // empty: inherited
    std::vector<std::pair<std::string, std::string>> env;  // set in the child
};

// A child process that never outlives its owner: killed when the object goes
// and, through the parent-death signal, when the test process dies.
class Child {
public:
    using Options = ChildOptions;

    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // Starts argv[0], looked up on PATH.  An exec failure shows as exit code 127.
    bool start(const std::vector<std::string>& argv, const Options& options = Options())
    {
        stop();
        output_.clear();
        status_ = 0;
        ended_ = false;
        int pipeFds[2] = {-1, -1};
        if (options.captureStdout && pipe2(pipeFds, O_CLOEXEC) != 0)
            return false;
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0) {
            if (pipeFds[0] >= 0) {
                close(pipeFds[0]);
                close(pipeFds[1]);
            }
            return false;
        }
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            if (pipeFds[1] >= 0)
                dup2(pipeFds[1], STDOUT_FILENO);
            if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0)
                _exit(127);
            for (const auto& var : options.env)
                setenv(var.first.c_str(), var.second.c_str(), 1);
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        pid_ = pid;
        if (pipeFds[0] >= 0) {
            close(pipeFds[1]);
            out_ = pipeFds[0];
            fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
        }
        return true;
    }

    // True while the process runs; reaps it once it has ended.
    bool running()
    {
        if (pid_ <= 0)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
            ended_ = true;
            pid_ = -1;
            return false;
        }
        return true;
    }

    // Waits up to `seconds` for the process to end; true if it has ended.
    bool waitExit(double seconds)
    {
        const auto deadline = after(seconds);
        while (running()) {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ended_;
    }

    bool ended() const { return ended_; }

    // The exit code once ended normally; -1 while running or after a signal.
    int exitCode() const
    {
        return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    // Everything the child has written to its stdout so far (captureStdout).
    const std::string& output()
    {
        if (out_ >= 0) {
            char buf[4096];
            for (;;) {
                const ssize_t n = read(out_, buf, sizeof buf);
                if (n > 0)
                    output_.append(buf, static_cast<size_t>(n));
                else if (n < 0 && errno == EINTR)
                    continue;
                else
                    break;
            }
        }
        return output_;
    }

    // Kills the process if it still runs, reaps it and keeps what it wrote.
    void stop()
    {
        if (running()) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            status_ = status;
            ended_ = true;
            pid_ = -1;
        }
        if (out_ >= 0) {
            output();
            close(out_);
            out_ = -1;
        }
    }

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = 0;
    bool ended_ = false;
    std::string output_;
};

inline std::vector<std::string> xdotoolArgv(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// Runs xdotool and waits up to `seconds` for it; true if it ended with
// status 0.  Its stdout goes to *out when given.  For windows of another
// process: nothing here turns this process's toolkit loop.
inline bool xdotool(const std::vector<std::string>& args, double seconds,
                    std::string* out = nullptr)
{
    Child child;
    Child::Options options;
    options.captureStdout = out != nullptr;
    if (!child.start(xdotoolArgv(args), options))
        return false;
    const bool ended = child.waitExit(seconds);
    child.stop();
    if (out)
        *out = child.output();
    return ended && child.exitCode() == 0;
}

// The first window id that `xdotool search <searchArgs>` prints; empty when
// none.  With `seconds` > 0 it searches again until a window is found or the
// time is up: a search can also fail when a window it looks at vanishes, as
// while a dialog is being built.
inline std::string findWindow(const std::vector<std::string>& searchArgs, double seconds = 0)
{
    std::vector<std::string> args{"search"};
    args.insert(args.end(), searchArgs.begin(), searchArgs.end());
    const auto deadline = after(seconds);
    for (;;) {
        std::string out;
        if (xdotool(args, 10, &out) && !out.empty())
            return out.substr(0, out.find('\n'));
        if (Clock::now() >= deadline)
            return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Polls done() every 20 ms for up to `seconds`, without the toolkit's loop;
// true if it held.
inline bool pollUntil(const std::function<bool()>& done, double seconds)
{
    const auto deadline = after(seconds);
    for (;;) {
        if (done())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Runs the toolkit's loop until done() holds or `seconds` have passed; true
// if it held.  done() is checked from a timer, so it also runs inside the
// nested loop of an open menu; `onTimeout` runs once if time runs out there.
inline bool pumpUntil(const std::function<bool()>& done, double seconds,
                      const std::function<void()>& onTimeout = nullptr)
{
    struct Ticker {
        const std::function<bool()>& done;
        const std::function<void()>& onTimeout;
        Clock::time_point deadline;
        bool held = false;
        bool timedOut = false;

        static void tick(void* data)
        {
            auto* t = static_cast<Ticker*>(data);
            if (t->done()) {
                t->held = true;
                return;
            }
            if (Clock::now() >= t->deadline) {
                t->timedOut = true;
                if (t->onTimeout)
                    t->onTimeout();
                return;
            }
            Fl::repeat_timeout(0.01, tick, data);
        }
    } ticker{done, onTimeout, after(seconds)};

    Fl::add_timeout(0.0, Ticker::tick, &ticker);
    while (!ticker.held && !ticker.timedOut)
        Fl::wait(0.05);
    Fl::remove_timeout(Ticker::tick, &ticker);
    return ticker.held;
}

// Opens the toolkit's display, retrying for up to `seconds`: an X server
// resets when its last client leaves, as between two tests, and refuses
// connections meanwhile.  A probe connection waits out the reset and stays
// open until the toolkit's own is made, so that no second reset comes between.
inline bool openDisplay(double seconds)
{
    if (fl_display)
        return true;
    const auto deadline = after(seconds);
    Display* probe = nullptr;
    while (!(probe = XOpenDisplay(nullptr))) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fl_open_display();
    XCloseDisplay(probe);
    return fl_display != nullptr;
}

// Lets the events that the X server has made so far reach their widgets:
// after a round trip the server has done every request sent before (an
// ended xdotool's too, as closing its display waits for them) and this
// process has every event they made; handling them may bring more.
inline void settle()
{
    do {
        XSync(fl_display, False);
        Fl::check();
    } while (XPending(fl_display));
}

// Runs xdotool while this process's toolkit loop keeps turning, so that the
// events it sends to this process's windows are handled as they come; true
// if it ended with status 0 within `seconds`.
inline bool xdotoolWhilePumping(const std::vector<std::string>& args, double seconds)
{
    Child child;
    if (!child.start(xdotoolArgv(args)))
        return false;
    const bool ended = pumpUntil([&] { return !child.running(); }, seconds);
    child.stop();
    settle();
    return ended && child.exitCode() == 0;
}

// The X display and xdotool must be there (./test.sh provides both).
inline ::testing::AssertionResult xToolsPresent()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return ::testing::AssertionFailure()
               << "DISPLAY is not set: run the suite on an X server (./test.sh uses xvfb-run)";
    std::string version;
    if (!xdotool({"version"}, 10, &version))
        return ::testing::AssertionFailure() << "xdotool did not run (is it installed?)";
    return ::testing::AssertionSuccess();
}

// A point in a window's coordinates.
struct Spot {
    int x, y;
};

// The middle of a widget, in its window's coordinates.
inline Spot middleOf(const Fl_Widget* w)
{
    return {w->x() + w->w() / 2, w->y() + w->h() / 2};
}

// The first visible window of the process whose title matches the regular
// expression `title`; empty when none.  With `seconds` > 0 it searches
// again until one appears or the time is up.
inline std::string windowOf(const Child& program, const std::string& title, double seconds = 0)
{
    return findWindow({"--onlyvisible", "--all", "--pid", std::to_string(program.pid()), "--name", title},
                      seconds);
}

// Waits up to `seconds` for the process's window titled `title` to go;
// true when two searches in a row find it no more (a search can fail).
inline bool windowGone(const Child& program, const std::string& title, double seconds)
{
    int searchesWithout = 0;
    return pollUntil(
        [&] {
            searchesWithout = windowOf(program, title).empty() ? searchesWithout + 1 : 0;
            return searchesWithout == 2;
        },
        seconds);
}

// FLTK loads GTK only to show the desktop's file chooser instead of its own.
inline bool loadedGtk(const Child& program)
{
    return readFile("/proc/" + std::to_string(program.pid()) + "/maps").find("libgtk") != std::string::npos;
}

// FLTK's option that makes a program run with this HOME show FLTK's own
// file chooser, not the desktop's; false when it cannot be written.
inline bool chooseFltkFileChooser(const std::string& home)
{
    const std::string prefs = home + "/.fltk/fltk.org";
    return makeDirs(prefs) && writeFile(prefs + "/fltk.prefs",
                            "; FLTK preferences file format 1.0\n; vendor: fltk.org\n"
                            "; application: fltk\n\n[.]\n\n[./options]\nFNFCUsesGTK:0\n");
}

}  // namespace xdriver
