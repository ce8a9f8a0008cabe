// The bearing measurement's cost: 100,000 points (5,000 km at 50 m) cut
// into homogeneous sections by each method; the plot of that measurement and of a 2.4 km
// road laid out and drawn with FLTK into an off-screen buffer and with cairo
// into an image; the road of the 2.4 km measurement built, every section
// solved for its base; and `ruvelko --measurements` of that road end to end.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "measurement_plot.h"
#include "report_painter.h"
#include "picture_painter.h"
#include "measurement_road.h"
#include "measurement_sections.h"
#include "program_runs.h"

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

namespace {

const int kPlotW = 800, kPlotH = 360;

// Stretches of 200 m to 3 km of a level between 20 and 200 MN/m2, each
// point within 25 % of it, every 50 m.
std::vector<MeasurementPoint> measurement(int count)
{
    std::mt19937 rng(50);
    std::uniform_real_distribution<double> level(20.0, 200.0), noise(-0.25, 0.25);
    std::uniform_int_distribution<int> run(4, 60);
    std::vector<MeasurementPoint> p;
    p.reserve(static_cast<std::size_t>(count));
    double current = level(rng);
    int left = run(rng);
    for (int i = 0; i < count; ++i) {
        if (--left <= 0) {
            current = level(rng);
            left = run(rng);
        }
        p.push_back({50.0 * i, current * (1 + noise(rng))});
    }
    return p;
}

// Argument 1: 0 the optimal partition (the default), 1 the cumulative
// difference method.
void Sectioning(benchmark::State& state)
{
    const auto points = measurement(static_cast<int>(state.range(0)));
    SectioningSettings settings;
    if (state.range(1))
        settings.method = SectioningMethod::CumulativeDifference;
    state.SetLabel(sectioningMethodName(settings.method));
    std::size_t sections = 0;
    for (auto _ : state) {
        const auto s = homogeneousSections(points, settings);
        sections = s.size();
        benchmark::DoNotOptimize(s.data());
    }
    state.counters["sections"] = static_cast<double>(sections);
}
BENCHMARK(Sectioning)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// The layout alone.
void PlotLayout(benchmark::State& state)
{
    const MeasurementPlotData data =
        measurementPlotData(measurement(static_cast<int>(state.range(0))), SectioningSettings{});
    Picture picture;
    for (auto _ : state) {
        layoutMeasurementPlot(data, 0, 0, kPlotW, kPlotH, picture);
        benchmark::DoNotOptimize(picture.ops.data());
    }
    state.counters["marks"] = static_cast<double>(measurementPlotMarks(picture).size());
}
BENCHMARK(PlotLayout)->Arg(49)->Arg(100000)->Unit(benchmark::kMillisecond);

// Layout and FLTK painting into an off-screen buffer, finished by the X server.
void PlotFltk(benchmark::State& state)
{
    const MeasurementPlotData data =
        measurementPlotData(measurement(static_cast<int>(state.range(0))), SectioningSettings{});
    Fl_Window window(kPlotW, kPlotH);
    window.show();
    while (!window.visible())
        Fl::wait(0.01);
    window.make_current();
    const Fl_Offscreen buffer = fl_create_offscreen(kPlotW, kPlotH);
    Picture picture;
    for (auto _ : state) {
        fl_begin_offscreen(buffer);
        layoutMeasurementPlot(data, 0, 0, kPlotW, kPlotH, picture);
        paintPicture(picture, 0, 0, kPlotW, kPlotH);
        fl_end_offscreen();
        XSync(fl_display, False);
    }
    fl_delete_offscreen(buffer);
    state.counters["marks"] = static_cast<double>(measurementPlotMarks(picture).size());
}
BENCHMARK(PlotFltk)->Arg(49)->Arg(100000)->Unit(benchmark::kMillisecond);

// Layout and cairo painting into an image of the same size.
void PlotCairo(benchmark::State& state)
{
    const MeasurementPlotData data =
        measurementPlotData(measurement(static_cast<int>(state.range(0))), SectioningSettings{});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPlotW, kPlotH);
    cairo_t* cr = cairo_create(surface);
    Picture picture;
    for (auto _ : state) {
        layoutMeasurementPlot(data, 0, 0, kPlotW, kPlotH, picture);
        paintPicturePdf(cr, picture, {});
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.counters["marks"] = static_cast<double>(measurementPlotMarks(picture).size());
}
BENCHMARK(PlotCairo)->Arg(49)->Arg(100000)->Unit(benchmark::kMillisecond);

// The road of a 2.4 km measurement (49 points): sections and the solver's
// base for each.
void RoadFromMeasurement(benchmark::State& state)
{
    const auto points = measurement(49);
    std::size_t sections = 0;
    for (auto _ : state) {
        const MeasuredRoad road = roadFromMeasurement(points, SectioningSettings{});
        sections = road.sections.size();
        benchmark::DoNotOptimize(road.road.sections.data());
    }
    state.counters["sections"] = static_cast<double>(sections);
}
BENCHMARK(RoadFromMeasurement)->Unit(benchmark::kMillisecond);

// `ruvelko --measurements M.csv --pavement 2` of the 2.4 km measurement,
// the program started without a display: Arg 0 writes the road's file, its
// sections and summary CSVs; Arg 1 its PDF report as well (the cairo module
// loaded).
void CommandLineMeasurements(benchmark::State& state)
{
    const BenchFolder folder;
    const std::string& dir = folder.path();
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        std::ofstream csv(dir + "/mittaus.csv");
        csv << "paalu;kantavuus\n";
        for (const MeasurementPoint& p : measurement(49))
            csv << p.station << ';' << p.bearing << '\n';
    }
    std::vector<std::string> args = {RUVELKO_BINARY, "--measurements", dir + "/mittaus.csv", "--pavement", "2",
                                     "--save", dir + "/tie.ruvelko", "--sections", dir + "/osat.csv",
                                     "--summary", dir + "/yhteenveto.csv"};
    if (state.range(0) == 1)
        args.insert(args.end(), {"--report", dir + "/tie.pdf"});
    timeProgramRuns(state, args, "the program's --measurements run failed");
}
BENCHMARK(CommandLineMeasurements)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
