// The thickness solver: for rows 2, 3 and 4 the least thickness, in steps of
// 10 mm from the row's least allowed thickness (Design::solverMinimum, 0 by
// default) to 2000 mm, with which the design reaches its target, each
// found as if typed into that row's thickness field and confirmed with
// Enter, everything else as it stands.
#pragma once

#include <array>
#include <string>

struct Design;

struct RowSolution {
    int row = 0;             // 2, 3 or 4
    bool reached = false;    // some thickness up to 2000 mm reaches the target
    int thickness = 0;       // mm, the least that does
    // 0 mm reaches the target: the layer is not needed for bearing capacity.
    bool notNeeded() const { return reached && thickness == 0; }
    float bearing = 0.0f;    // the totals-row bearing it gives, MN/m2
};

// The thickness text the solver types into a row's field ("250").
std::string typedThickness(int thickness);

std::array<RowSolution, 3> solveThicknesses(const Design& d);

// The same scan of one row (2-4), starting at the least multiple of 10 mm
// that is not below `from` (mm): what the solver finds when the row may not
// be thinner than that.
RowSolution solveRow(const Design& d, int row, double from = 0.0);

// The thickest a solved row may be, mm.
constexpr int kMaxSolvedThickness = 2000;
