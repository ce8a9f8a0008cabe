// The thickness solver's cost: the least thickness of rows 2, 3 and 4 for
// one design, on F/1 as filled (each row stops at its answer) and on F/1
// with a subgrade that bears nothing (every thickness up to 2000 mm tried
// on every row).
#include <benchmark/benchmark.h>

#include "bearing_chain.h"
#include "design.h"
#include "table_fill.h"
#include "thickness_solver.h"

namespace {

void SolveThreeRows(benchmark::State& state)
{
    Design d = tableDesign(6, 1);
    if (state.range(0) != 0) {
        d.ymod[4].text = "0";
        runChainFrom(d, 5);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(solveThicknesses(d));
}
BENCHMARK(SolveThreeRows)->ArgName("unreachable")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
