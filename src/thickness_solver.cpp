// The thickness solver.
#include "thickness_solver.h"

#include "design.h"

std::array<RowSolution, 3> solveThicknesses(const Design&)
{
    // Returns three value-initialised solutions for any design.
    return {};
}

std::string solutionCsv(const Design&)
{
    return {};
}
