// Ruvelko's benchmark: how long the window takes to reach its first frame on
// the X server compared with a minimal and an empty window of the same size,
// the peak memory of each in a fresh process, and the cost of the actions a
// user repeats: a class change, an Enter in the thickness field of layer row
// 4, one undo and one redo, and one drawing of the road cross-section.
//
// Run it on a display (bench.sh uses a virtual one).  Besides the times it
// reports, per action, the heap allocations made and the widgets left to
// redraw by an action that changes no value.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>

#include "process_status.h"
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PP_Input_Choice.h"
#include "PlWindow.h"
#include "layer.h"
#include "main.h"

// ------------------------------------------------------------- heap allocations
//
// Every malloc, calloc and realloc of the process (operator new included)
// goes through these and is counted; the blocks come from glibc's allocator.

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
}

namespace {
unsigned long long heapAllocations = 0;
}

extern "C" void* malloc(size_t size) noexcept
{
    ++heapAllocations;
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept
{
    ++heapAllocations;
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size) noexcept
{
    ++heapAllocations;
    return __libc_realloc(block, size);
}

extern "C" void free(void* block) noexcept
{
    __libc_free(block);
}

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ------------------------------------------------------------- the three windows

enum class Kind { Ruvelko, Minimal, Empty };

const char* const kindNames[] = {"ruvelko", "minimal", "empty"};

// Waits for the window's first expose, draws every damaged widget and waits
// until the X server has carried out the drawing.
void flushFirstFrame(Fl_Window* window)
{
    window->wait_for_expose();
    Fl::flush();
    XSync(fl_display, False);
}

// Seconds spent in each step of Ruvelko's start-up.
struct StartUpSteps {
    double start = 0.0;  // startRuvelko(): build, show (the X window asked for), fill
    double frame = 0.0;  // expose awaited, every widget drawn, server done
};

// Ruvelko through the program's own start-up, then its first frame.
PlWindow* startRuvelkoToFrame(StartUpSteps* steps = nullptr)
{
    Clock::time_point mark = Clock::now();
    auto step = [&mark, steps](double StartUpSteps::*part) {
        if (steps) {
            const Clock::time_point now = Clock::now();
            steps->*part += std::chrono::duration<double>(now - mark).count();
            mark = now;
        }
    };
    PlWindow* win = startRuvelko();
    step(&StartUpSteps::start);
    flushFirstFrame(win);
    step(&StartUpSteps::frame);
    return win;
}

// The toolkit's least for a window that shows text: one label and one
// filled field, so that fonts are loaded and text drawn.
Fl_Window* startMinimal()
{
    auto* win = new Fl_Window(1234, 800, "Ruvelko v1.0");
    new Fl_Box(20, 20, 200, 25, "Kantavuusluokka");
    auto* field = new Fl_Input(240, 20, 100, 25);
    field->value("150.00");
    win->end();
    win->show();
    flushFirstFrame(win);
    return win;
}

Fl_Window* startEmpty()
{
    auto* win = new Fl_Window(1234, 800, "Ruvelko v1.0");
    win->end();
    win->show();
    flushFirstFrame(win);
    return win;
}

Fl_Window* startUp(Kind kind)
{
    switch (kind) {
    case Kind::Ruvelko:
        return startRuvelkoToFrame();
    case Kind::Minimal:
        return startMinimal();
    case Kind::Empty:
        break;
    }
    return startEmpty();
}

// Hides and deletes the window and drops the server's answers to that, so
// that nothing of one start-up is left for the next to handle.  (Handing the
// window's DestroyNotify to FLTK would make it reopen the X input method,
// some 17 ms of reading the Compose table, outside of any start-up.)
void closeWindow(Fl_Window* window)
{
    window->hide();
    delete window;
    XSync(fl_display, True);
}

double timedStartUp(Kind kind, StartUpSteps* steps = nullptr)
{
    const Clock::time_point start = Clock::now();
    Fl_Window* window = kind == Kind::Ruvelko ? startRuvelkoToFrame(steps) : startUp(kind);
    const double seconds = secondsSince(start);
    closeWindow(window);
    return seconds;
}

// ------------------------------------------------------------- start-up in this process

// Ruvelko's start-up; the minimal and the empty window are started in the
// same iterations, in turns, so that the ratios compare like with like.
// The time is Ruvelko's alone; the CPU column covers all three windows.
void StartUp(benchmark::State& state)
{
    StartUpSteps steps;
    for (Kind kind : {Kind::Ruvelko, Kind::Minimal, Kind::Empty})
        timedStartUp(kind);  // fonts, visual and scheme loaded once, as in any run

    double ruvelko = 0.0;
    double minimal = 0.0;
    double empty = 0.0;
    int turn = 0;
    for (auto _ : state) {
        double own = 0.0;
        for (int k = 0; k < 3; ++k) {
            const Kind kind = static_cast<Kind>((turn + k) % 3);
            const double seconds = timedStartUp(kind, &steps);
            if (kind == Kind::Ruvelko)
                own = seconds;
            else if (kind == Kind::Minimal)
                minimal += seconds;
            else
                empty += seconds;
        }
        ruvelko += own;
        ++turn;
        state.SetIterationTime(own);
    }
    using benchmark::Counter;
    state.counters["minimal_ms"] = Counter(minimal * 1e3, Counter::kAvgIterations);
    state.counters["empty_ms"] = Counter(empty * 1e3, Counter::kAvgIterations);
    if (minimal > 0.0 && empty > 0.0) {
        state.counters["x_minimal"] = ruvelko / minimal;
        state.counters["x_empty"] = ruvelko / empty;
    }
    state.counters["start_ms"] = Counter(steps.start * 1e3, Counter::kAvgIterations);
    state.counters["frame_ms"] = Counter(steps.frame * 1e3, Counter::kAvgIterations);
}
BENCHMARK(StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ------------------------------------------------------------- start-up in a fresh process

const char* const freshProcessFlag = "--fresh-process";

// The peak resident set of this process (VmHWM, KiB); unlike ru_maxrss it
// belongs to the program image that exec started, not to the forked parent.
long peakResidentKiB()
{
    return processStatusKiB("VmHWM");
}

// The child's side: one start-up from the beginning of main(), then its
// peak memory and time on standard output.
int freshProcess(const char* kindName, Clock::time_point processStart)
{
    int kind = 0;
    while (kind < 3 && std::strcmp(kindName, kindNames[kind]) != 0)
        ++kind;
    if (kind == 3)
        return 2;
    startUp(static_cast<Kind>(kind));
    const double seconds = secondsSince(processStart);
    std::printf("%ld %.9f\n", peakResidentKiB(), seconds);
    return 0;
}

struct FreshResult {
    long peakKiB;
    double seconds;
};

// Starts this program again for one start-up of `kind` and reads its report.
bool runFreshProcess(Kind kind, FreshResult& result)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        char self[] = "/proc/self/exe";
        char flag[32];
        char name[16];
        std::snprintf(flag, sizeof flag, "%s", freshProcessFlag);
        std::snprintf(name, sizeof name, "%s", kindNames[static_cast<int>(kind)]);
        char* const args[] = {self, flag, name, nullptr};
        execv(self, args);
        _exit(127);
    }
    close(pipeEnds[1]);
    char report[128] = {};
    size_t got = 0;
    ssize_t n = 0;
    while (got < sizeof report - 1 &&
           (n = read(pipeEnds[0], report + got, sizeof report - 1 - got)) > 0)
        got += static_cast<size_t>(n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(report, "%ld %lf", &result.peakKiB, &result.seconds) == 2 &&
           result.peakKiB > 0;
}

// Each window started once in a process of its own: the peak resident
// memory after its first frame and the time from main() to that frame
// (display opened, fonts loaded cold).
void FreshProcess(benchmark::State& state)
{
    double peak[3] = {};
    double seconds[3] = {};
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            FreshResult r{};
            if (!runFreshProcess(static_cast<Kind>(k), r)) {
                state.SkipWithError("a fresh start-up process failed");
                return;
            }
            peak[k] += static_cast<double>(r.peakKiB);
            seconds[k] += r.seconds;
            if (k == 0)
                state.SetIterationTime(r.seconds);
        }
    }
    using benchmark::Counter;
    for (int k = 0; k < 3; ++k) {
        state.counters[std::string(kindNames[k]) + "_KiB"] =
            Counter(peak[k], Counter::kAvgIterations);
        state.counters[std::string(kindNames[k]) + "_ms"] =
            Counter(seconds[k] * 1e3, Counter::kAvgIterations);
    }
    if (peak[1] > 0.0 && peak[2] > 0.0 && seconds[1] > 0.0) {
        state.counters["KiB_x_minimal"] = peak[0] / peak[1];
        state.counters["KiB_x_empty"] = peak[0] / peak[2];
        state.counters["ms_x_minimal"] = seconds[0] / seconds[1];
    }
}
BENCHMARK(FreshProcess)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------- one action at a time

// Ruvelko shown and filled for classes A and 1, its first frame drawn.
class ShownWindow {
public:
    ShownWindow() : win(startRuvelkoToFrame()) {}
    ~ShownWindow() { closeWindow(win); }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    PlWindow* const win;
};

// Draws what an action left damaged, as the event loop does after every
// callback, and waits until the X server has drawn it.
void drawDamage()
{
    Fl::flush();
    XSync(fl_display, False);
}

// Leaf widgets that wait to be redrawn.
int damagedWidgets(Fl_Widget* widget)
{
    Fl_Group* group = widget->as_group();
    if (!group)
        return widget->damage() ? 1 : 0;
    int count = 0;
    for (int i = 0; i < group->children(); ++i)
        count += damagedWidgets(group->child(i));
    return count;
}

// Heap allocations made by one call of `action` once it has been done
// before, as in the benchmark's loop.
template <typename Action>
double allocationsOf(Action action)
{
    action();
    const unsigned long long before = heapAllocations;
    action();
    return static_cast<double>(heapAllocations - before);
}

// Widgets an action leaves to redraw when it changes no value: the window
// is drawn first, then the action is done once more.
template <typename Action>
double redrawsWithoutChange(PlWindow* win, Action action)
{
    action();
    drawDamage();
    action();
    const int damaged = damagedWidgets(win);
    drawDamage();
    return damaged;
}

void fill(PlWindow* win, int combination)
{
    win->kluokka = combination % 6 + 1;
    win->pluokka = combination / 6 + 1;
    taytaKentat(win);
}

// The table filled for each of the 24 class combinations in turn; with
// redraw:1 the window is drawn after every fill, as the user sees it.
void ClassChange(benchmark::State& state)
{
    const bool redraw = state.range(0) != 0;
    ShownWindow shown;
    PlWindow* win = shown.win;
    auto allCombinations = [win] {
        for (int combination = 0; combination < classCombinations; ++combination)
            fill(win, combination);
    };
    const double allocations = allocationsOf(allCombinations) / classCombinations;
    const double redraws = redrawsWithoutChange(win, [win] { fill(win, 0); });
    for (auto _ : state)
        for (int combination = 0; combination < classCombinations; ++combination) {
            fill(win, combination);
            if (redraw)
                drawDamage();
        }
    state.SetItemsProcessed(state.iterations() * classCombinations);
    state.counters["allocs_per_fill"] = allocations;
    state.counters["redrawn_same_class"] = redraws;
}
BENCHMARK(ClassChange)->ArgName("redraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Enter in the thickness field of row 4: the bearing chain from row 4 up,
// the totals and the quantities; with redraw:1 also the drawing it causes.
void EnterThick4(benchmark::State& state)
{
    const bool redraw = state.range(0) != 0;
    ShownWindow shown;
    PP_Input* field = shown.win->thick4;
    const double allocations = allocationsOf([field] { field->do_callback(); });
    const double redraws = redrawsWithoutChange(shown.win, [field] { field->do_callback(); });
    for (auto _ : state) {
        field->do_callback();
        if (redraw)
            drawDamage();
    }
    state.counters["allocs_per_enter"] = allocations;
    state.counters["redrawn_unchanged"] = redraws;
}
BENCHMARK(EnterThick4)->ArgName("redraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One undo and one redo of an edit (the thickness of row 4 typed and
// confirmed): the snapshot of the road shown again, field by field; the
// window is not drawn.  Measured apart, each kept under 50 us.
void UndoRedo(benchmark::State& state)
{
    const bool undo = state.range(0) != 0;
    ShownWindow shown;
    PlWindow* win = shown.win;
    win->thick4->value("333");
    win->thick4->set_changed();
    win->thick4->do_callback();
    if (!undo)
        win->undoStep();
    for (auto _ : state) {
        state.PauseTiming();
        if (undo)
            win->redoStep();
        else
            win->undoStep();
        state.ResumeTiming();
        benchmark::DoNotOptimize(undo ? win->undoStep() : win->redoStep());
    }
}
BENCHMARK(UndoRedo)->ArgName("undo")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One drawing of the cross-section into an off-screen buffer, finished by
// the X server.
void DrawSection(benchmark::State& state)
{
    ShownWindow shown;
    PlWindow* win = shown.win;
    win->make_current();
    const Fl_Offscreen buffer = fl_create_offscreen(win->w(), win->h());
    auto drawOnce = [win, buffer] {
        fl_begin_offscreen(buffer);
        win->plWidget->draw();
        fl_end_offscreen();
        XSync(fl_display, False);
    };
    const double allocations = allocationsOf(drawOnce);
    for (auto _ : state)
        drawOnce();
    fl_delete_offscreen(buffer);
    state.counters["allocs_per_draw"] = allocations;
}
BENCHMARK(DrawSection)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    const Clock::time_point processStart = Clock::now();
    if (argc == 3 && std::strcmp(argv[1], freshProcessFlag) == 0)
        return freshProcess(argv[2], processStart);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
