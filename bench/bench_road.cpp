// A road of 500 sections: opening and saving its file (in memory on
// /dev/shm and on the disk of /tmp, where saving waits for the flush), its
// summary (sections table, quantities by material and cost), its whole
// report as a PDF, and `ruvelko --join` of 500 design files, the whole run
// of the program from exec to its exit.
#include <benchmark/benchmark.h>

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bearing_chain.h"
#include "design_file.h"
#include "program_runs.h"
#include "quantities.h"
#include "road.h"
#include "road_report.h"
#include "road_summary.h"
#include "table_fill.h"

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

namespace {

// The section count is shared by benchRoad and by the number of design files that
// CommandLineJoin500 writes.
const int kSections = 500;
// sectionDesign gives row 1 these five materials in turn, and benchRoad prices only the ones at
// index 0, 2 and 4.
const char* const kMaterials[] = {"KaM #0-32", "KaM #0-16", "Sr #0-56", "Hiekka", "Murske 0/45"};

// Section i: classes in turn, a length of 100-590 m, an edited thickness,
// materials shared along the road.
Design sectionDesign(int i)
{
    // The two classes repeat every 24 sections; for example, i = 13 gives tableDesign(2, 3).
    Design d = tableDesign(1 + i % 6, 1 + (i / 6) % 4);
    d.name = "Yksityistie 2400";
    // For example, i = 1 gives 137 m and i = 14 gives 100 + 518 % 500 = 118 m.
    d.roadLength.put(static_cast<float>(100 + (i * 37) % 500));
    // The row 2 thickness cycles through 100 to 399, so neighbouring sections differ.
    d.thick[2].text = std::to_string(100 + i % 300);
    d.editsPending = true;
    d.mater[1].text = kMaterials[i % 5];
    // The chain runs from row 3 after the edit, and the quantities are computed after it, so they
    // use the values the chain leaves.
    runChainFrom(d, 3);
    computeQuantities(d);
    return d;
}

Road benchRoad()
{
    Road road;
    road.name = "Yksityistie 2400";
    road.designer = "Suunnittelija";
    road.client = "Tiekunta";
    road.projectNumber = "T-500";
    for (int i = 0; i < kSections; ++i) {
        RoadSection s;
        s.name = "Osa " + std::to_string(i + 1);
        // Each section starts where the previous one ends; the first starts at 0.
        s.start = road.sections.empty() ? 0.0 : sectionEnd(road.sections.back());
        s.design = sectionDesign(i);
        road.sections.push_back(std::move(s));
    }
    // m takes 0, 2 and 4, giving three prices: 10, 12 and 14.
    for (int m = 0; m < 5; m += 2)
        road.prices.push_back({kMaterials[m], 10.0 + m});
    return road;
}

const char* const folders[] = {"/dev/shm", "/tmp"};

struct RoadOnDisk {
    explicit RoadOnDisk(const char* under)
    {
        std::string pattern = std::string(under) + "/ruvelko-bench-XXXXXX";
        // When mkdtemp fails, the file goes directly under /tmp.
        folder = mkdtemp(&pattern[0]) ? pattern : "/tmp";
        path = folder + "/tie.ruvelko";
        road = benchRoad();
        std::string error;
        // The file is written once, before any timing, so OpenRoad500 has something to read and
        // SaveRoad500 overwrites an existing file.
        writeRoadFile(path, road, error);
    }
    ~RoadOnDisk()
    {
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }
    std::string folder, path;
    Road road;
};

void OpenRoad500(benchmark::State& state)
{
    // Argument 0 places the file on /dev/shm and argument 1 on /tmp.
    RoadOnDisk disk(folders[state.range(0)]);
    for (auto _ : state) {
        // A new Road each iteration means every read starts from an empty road.
        Road road;
        std::string error;
        if (!readRoadFile(disk.path, road, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(road);
    }
    // The counter is the text length of the road kept in memory, measured once after the timed
    // loop.
    state.counters["bytes"] = static_cast<double>(roadToText(disk.road).size());
}
BENCHMARK(OpenRoad500)->ArgName("disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SaveRoad500(benchmark::State& state)
{
    RoadOnDisk disk(folders[state.range(0)]);
    for (auto _ : state) {
        std::string error;
        // Every iteration writes the same road to the same path again.
        if (!writeRoadFile(disk.path, disk.road, error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(SaveRoad500)->ArgName("disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RoadSummary500(benchmark::State& state)
{
    const Road road = benchRoad();
    for (auto _ : state)
        benchmark::DoNotOptimize(roadSummary(road));
}
BENCHMARK(RoadSummary500)->Unit(benchmark::kMicrosecond);

void RoadReport500(benchmark::State& state)
{
    const Road road = benchRoad();
    for (auto _ : state) {
        std::string pdf, error;
        if (!roadReportPdf(road, ReportSource{"tie.ruvelko", "15.12.2026"}, pdf, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(pdf);
    }
}
// Only three iterations run.
BENCHMARK(RoadReport500)->Unit(benchmark::kMillisecond)->Iterations(3);

// `ruvelko --join OUT FILE...` over 500 files of one design each.
void CommandLineJoin500(benchmark::State& state)
{
    const BenchFolder folder;
    const std::string& dir = folder.path();
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The output path comes before the 500 input files.
    std::vector<std::string> args = {RUVELKO_BINARY, "--join", dir + "/tie.ruvelko"};
    for (int i = 0; i < kSections; ++i) {
        const std::string file = dir + "/osa" + std::to_string(i) + designFileExtension;
        std::string error;
        if (!writeDesignFile(file, sectionDesign(i), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        args.push_back(file);
    }
    // An untimed first run must succeed, or the benchmark is skipped.
    timeProgramRuns(state, args, "the program's --join run failed");
}
BENCHMARK(CommandLineJoin500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
