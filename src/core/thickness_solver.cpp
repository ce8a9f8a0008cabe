// The thickness solver: a scan of every thickness of a row, each one run
// through the bearing chain as the row's Enter runs it.
#include "thickness_solver.h"

#include <cmath>
#include <algorithm>

#include "bearing_chain.h"
#include "design.h"
#include "number_text.h"
#include "target_check.h"

std::string typedThickness(int thickness)
{
    return std::to_string(thickness);
}

namespace {

const int kStep = 10;  // mm

// The bearings as Enter leaves them after `t` was typed into the thickness
// field of `row`, made in `trial` (assigned over, so its texts keep their
// storage).  The quantities Enter also computes decide no bearing.
void typeThickness(Design& trial, const Design& d, int row, int t)
{
    trial = d;
    trial.thick[row - 1].text = typedThickness(t);
    runBearingsFrom(trial, row);
}

}  // namespace

RowSolution solveRow(const Design& d, int row, double from)
{
    RowSolution s;
    s.row = row;
    int first = 0;
    if (from > 0)  // a bound that is no number leaves the whole range
        first = from > kMaxSolvedThickness
                    ? kMaxSolvedThickness + kStep
                    : static_cast<int>(std::ceil(from / kStep)) * kStep;
    Design trial;
    // The least thickness: the bearing need not grow with it (a soft layer
    // lowers it), so every step is tried from the bottom up.
    for (int t = first; t <= kMaxSolvedThickness && !s.reached; t += kStep) {
        typeThickness(trial, d, row, t);
        if (reachesTarget(trial)) {
            s.reached = true;
            s.thickness = t;
            s.bearing = trial.bearingTotal.value();
        }
    }
    return s;
}

std::array<RowSolution, 3> solveThicknesses(const Design& d)
{
    std::array<RowSolution, 3> solutions;
    for (int row = 2; row <= 4; ++row)
        solutions[row - 2] = solveRow(d, row, d.solverMinimum[row - 1]);
    return solutions;
}
