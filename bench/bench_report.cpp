// The design record's cost: one PDF report of a design made in memory (the
// PDF writer's module loaded before timing), one CSV, and 1,000 design files
// written as CSV by one run of the program's command line with no display.
#include <benchmark/benchmark.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "design.h"
#include "design_file.h"
#include "design_report.h"
#include "program_runs.h"
#include "table_fill.h"

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

namespace {

Design namedDesign(int combination)
{
    Design d = tableDesign(combination % 6 + 1, combination / 6 + 1);
    d.name = "Mt " + std::to_string(1000 + combination) + " Kyl\xC3\xA4tie";
    return d;
}

// The PDF of one design, the 24 table designs in turn.
void ReportPdf(benchmark::State& state)
{
    std::string pdf, error;
    const ReportSource source{"kylatie.ruvelko", "14.3.2025"};
    if (!designReportPdf(namedDesign(0), source, pdf, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int combination = 0;
    for (auto _ : state) {
        designReportPdf(namedDesign(combination), source, pdf, error);
        benchmark::DoNotOptimize(pdf.data());
        combination = (combination + 1) % 24;
    }
    state.counters["pdf_bytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(ReportPdf)->Unit(benchmark::kMillisecond);

void DesignCsv(benchmark::State& state)
{
    const Design d = namedDesign(21);
    for (auto _ : state)
        benchmark::DoNotOptimize(designCsv(d));
}
BENCHMARK(DesignCsv)->Unit(benchmark::kMicrosecond);

// `ruvelko FILE... --csv DIR/` over 1,000 design files, without a display;
// the time is the whole run of the program, from exec to its exit.
void CommandLineCsv1000(benchmark::State& state)
{
    const BenchFolder folder;
    const std::string& dir = folder.path();
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string out = dir + "/csv/";
    std::vector<std::string> args = {RUVELKO_BINARY};
    for (int i = 0; i < 1000; ++i) {
        const std::string file = dir + "/design" + std::to_string(i) + designFileExtension;
        std::string error;
        if (!writeDesignFile(file, namedDesign(i % 24), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        args.push_back(file);
    }
    args.push_back("--csv");
    args.push_back(out);

    if (mkdir(out.c_str(), 0700) != 0) {
        state.SkipWithError("no output folder");
        return;
    }
    timeProgramRuns(state, args, "the program's --csv run failed");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(CommandLineCsv1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
