// Opening and saving a design file, each per operation: from the window
// (read, check and show; read the window, write the temporary file, flush it
// to disk and rename it) and the file's text alone, without the disk and the
// window.  The design is an edited one of classes D and 3.  The file lies in
// memory (/dev/shm, tmpfs: the program's own work) or on the disk of /tmp,
// where saving waits for the flush to the disk.
#include <FL/Fl.H>
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "PlWindow.h"
#include "bearing_chain.h"
#include "design.h"
#include "design_file.h"
#include "file_commands.h"
#include "main.h"
#include "table_fill.h"

namespace {

const char* const folders[] = {"/dev/shm", "/tmp"};

// A private folder with the design file, and the window shown as at start.
struct DesignOnDisk {
    explicit DesignOnDisk(const char* under = "/tmp")
    {
        std::string pattern = std::string(under) + "/ruvelko-bench-XXXXXX";
        folder = mkdtemp(&pattern[0]) ? pattern : "/tmp";
        path = folder + "/d3.ruvelko";
        Design d = tableDesign(4, 3);
        d.name = "Vt 4 paalu 12+340";
        d.thick[2].text = "123,4";
        d.editsPending = true;
        runChainFrom(d, 3);
        design = d;
        std::string error;
        writeDesignFile(path, d, error);
        win = startRuvelko();
        Fl::check();
    }
    ~DesignOnDisk()
    {
        delete win;
        Fl::check();
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }
    std::string folder, path;
    Design design;
    PlWindow* win = nullptr;
};

void OpenDesignFile(benchmark::State& state)
{
    DesignOnDisk disk(folders[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(openDesignFile(disk.win, disk.path));
}
BENCHMARK(OpenDesignFile)->ArgName("disk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void SaveDesignFile(benchmark::State& state)
{
    DesignOnDisk disk(folders[state.range(0)]);
    openDesignFile(disk.win, disk.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(saveDesignFile(disk.win, disk.path));
}
BENCHMARK(SaveDesignFile)->ArgName("disk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ReadDesignText(benchmark::State& state)
{
    const std::string text = designToText(DesignOnDisk().design);
    Design d;
    std::string reason;
    for (auto _ : state)
        benchmark::DoNotOptimize(designFromText(text, d, reason));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(ReadDesignText)->Unit(benchmark::kMicrosecond);

void WriteDesignText(benchmark::State& state)
{
    const Design d = DesignOnDisk().design;
    for (auto _ : state)
        benchmark::DoNotOptimize(designToText(d));
}
BENCHMARK(WriteDesignText)->Unit(benchmark::kMicrosecond);

}  // namespace
