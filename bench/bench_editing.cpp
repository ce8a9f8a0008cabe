// Editing a long road in the shown window: a road of 500 sections (lengths
// 100-590 m) with a measurement of 100,000 points, against a road of one
// section.  An Enter in a thickness field, a keystroke in it, one undo and
// one redo, the memory 200 edits add to the process, and opening and saving
// the road's file from the window (in memory, /dev/shm) and without it.
// Beside them, for comparison, the step as it was taken before the session
// shared its pieces: a snapshot of the whole road as shown, compared with
// the last one and kept.
#include <FL/Fl.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>

#include "process_status.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>

#include "PlWindow.h"
#include "bearing_chain.h"
#include "design_file.h"
#include "file_commands.h"
#include "main.h"
#include "quantities.h"
#include "road_summary.h"
#include "table_fill.h"

namespace {

Road longRoad(int sections, int points)
{
    Road road;
    road.name = "Yksityistie 2400";
    for (int i = 0; i < sections; ++i) {
        RoadSection s;
        s.name = "Osa " + std::to_string(i + 1);
        s.start = road.sections.empty() ? 0.0 : sectionEnd(road.sections.back());
        s.design = tableDesign(1 + i % 6, 1 + (i / 6) % 4);
        s.design.name = road.name;
        s.design.roadLength.put(static_cast<float>(100 + 10 * (i % 50)));
        runChainFrom(s.design, 5);
        computeQuantities(s.design);
        road.sections.push_back(std::move(s));
    }
    for (int k = 0; k < points; ++k)
        road.measurement.push_back({0.5 * k, 40.0 + (k * 7919) % 100});
    return road;
}

// The window showing the road's first section, nothing to undo.
class LongRoadWindow {
public:
    LongRoadWindow(int sections, int points) : win(startRuvelko())
    {
        showRoadAsOpened(win, longRoad(sections, points), 0);
        win->startHistory();
        Fl::flush();
        XSync(fl_display, False);
    }
    ~LongRoadWindow()
    {
        win->hide();
        delete win;
        XSync(fl_display, True);
    }
    LongRoadWindow(const LongRoadWindow&) = delete;
    LongRoadWindow& operator=(const LongRoadWindow&) = delete;

    // Row 4's thickness typed and confirmed: every call a new value.
    void enter()
    {
        ++n_;
        win->thick4->value(std::to_string(100 + n_ % 400).c_str());
        win->thick4->set_changed();
        win->thick4->do_callback();
    }

    PlWindow* const win;

private:
    int n_ = 0;
};

// The resident set of this process, MiB.
double residentMiB()
{
    return processStatusKiB("VmRSS") / 1024.0;
}

void roadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"sections", "points"})->Args({1, 0})->Args({500, 0})->Args({500, 100000});
    b->Unit(benchmark::kMicrosecond);
}

// Enter in row 4's thickness: the chain, the quantities and the step; the
// memory the first 200 such edits added.
void LongRoadEnter(benchmark::State& state)
{
    LongRoadWindow shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const double before = residentMiB();
    for (int k = 0; k < 200; ++k)
        shown.enter();
    state.counters["MiB_200_edits"] = residentMiB() - before;
    for (auto _ : state)
        shown.enter();
}
BENCHMARK(LongRoadEnter)->Apply(roadArgs);

// A keystroke in row 4's thickness field through the window's event
// handling: the field's text and the unsaved mark.  A digit and a
// backspace in turn.
void LongRoadKeystroke(benchmark::State& state)
{
    LongRoadWindow shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PlWindow* win = shown.win;
    Fl::focus(win->thick4);
    win->thick4->position(win->thick4->size());
    bool digit = true;
    for (auto _ : state) {
        Fl::e_keysym = digit ? '5' : FL_BackSpace;
        Fl::e_text = const_cast<char*>(digit ? "5" : "");
        Fl::e_length = digit ? 1 : 0;
        Fl::e_state = 0;
        Fl::handle(FL_KEYBOARD, win);
        digit = !digit;
    }
}
BENCHMARK(LongRoadKeystroke)->Apply(roadArgs);

// One undo (undo:1) or one redo (undo:0) of an Enter, the window not drawn.
void LongRoadUndoRedo(benchmark::State& state, bool undo)
{
    LongRoadWindow shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PlWindow* win = shown.win;
    shown.enter();
    if (!undo)
        win->undoStep();
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo ? win->undoStep() : win->redoStep());
        state.PauseTiming();
        if (undo)
            win->redoStep();
        else
            win->undoStep();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(LongRoadUndoRedo, undo, true)->Apply(roadArgs);
BENCHMARK_CAPTURE(LongRoadUndoRedo, redo, false)->Apply(roadArgs);

// For comparison: the step as whole snapshots took it, on the same window
// after each Enter (the road as shown copied, compared with the last
// snapshot and kept, 200 at most), and the memory 200 of them held.
void WholeRoadSnapshotStep(benchmark::State& state)
{
    LongRoadWindow shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PlWindow* win = shown.win;
    std::deque<RoadView> kept;
    RoadView current = win->shownState();
    auto step = [&] {
        RoadView now = win->shownState();
        if (now != current) {
            kept.push_back(std::move(current));
            if (kept.size() > 200)
                kept.pop_front();
            current = std::move(now);
        }
    };
    const double before = residentMiB();
    for (int k = 0; k < 200; ++k) {
        shown.enter();
        step();
    }
    state.counters["MiB_200_edits"] = residentMiB() - before;
    for (auto _ : state) {
        state.PauseTiming();
        shown.enter();
        state.ResumeTiming();
        step();
    }
}
BENCHMARK(WholeRoadSnapshotStep)->Apply(roadArgs);

// The road's file in a private folder on /dev/shm, beside the window.
struct RoadFile {
    explicit RoadFile(const Road& road)
    {
        std::string pattern = "/dev/shm/ruvelko-bench-XXXXXX";
        folder = mkdtemp(&pattern[0]) ? pattern : "/tmp";
        path = folder + "/tie.ruvelko";
        std::string error;
        writeRoadFile(path, road, error);
    }
    ~RoadFile()
    {
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }
    std::string folder, path;
};

// "Avaa…" on the road's file: read, checked and shown, its first section in view.
void LongRoadOpen(benchmark::State& state)
{
    LongRoadWindow shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const RoadFile file(shown.win->shownRoad());
    for (auto _ : state) {
        if (!openDesignFile(shown.win, file.path))
            state.SkipWithError("the road's file did not open");
        Fl::flush();
    }
}
BENCHMARK(LongRoadOpen)->Apply(roadArgs);

// "Tallenna" of the road shown: written to a temporary file, flushed and renamed.
void LongRoadSave(benchmark::State& state)
{
    LongRoadWindow shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const RoadFile file(shown.win->shownRoad());
    for (auto _ : state)
        if (!saveDesignFile(shown.win, file.path))
            state.SkipWithError("the road's file was not saved");
}
BENCHMARK(LongRoadSave)->Apply(roadArgs);

// The road's file alone, without the window: read and checked, and written.
void LongRoadReadFile(benchmark::State& state)
{
    const RoadFile file(longRoad(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (auto _ : state) {
        Road road;
        std::string error;
        if (!readRoadFile(file.path, road, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(road);
    }
}
BENCHMARK(LongRoadReadFile)->Apply(roadArgs);

void LongRoadWriteFile(benchmark::State& state)
{
    const Road road = longRoad(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const RoadFile file(road);
    for (auto _ : state) {
        std::string error;
        if (!writeRoadFile(file.path, road, error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(LongRoadWriteFile)->Apply(roadArgs);

}  // namespace
