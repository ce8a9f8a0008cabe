// Homogeneous sections of a bearing measurement by the cumulative difference
// method, their merging, and each section's statistics and design value.
//
// The method: with stations x_0..x_n and bearings r_0..r_n,
//   a_i = (r_{i-1} + r_i) / 2 * (x_i - x_{i-1})   (trapezoid areas)
//   A_k = sum_{i<=k} a_i,   rbar = A_n / (x_n - x_0)
//   Z_k = A_k - rbar * (x_k - x_0)
// and a boundary goes at every point where Z's slope changes sign (a local
// extremum of Z).  A slope within a billionth of rbar counts as level and
// keeps the sign before it, so a constant series gives no boundary.
//
// The point at a boundary belongs to one of the two sections it divides: to
// the side whose values lie on the same side of rbar as its own (at a minimum
// of Z the low side, at a maximum the high side), so a clean step puts every
// point with its own level.  Every section therefore owns a contiguous run
// of the measured points, and the sections' runs and station ranges follow
// each other without gap or overlap from x_0 to x_n.
//
// A section's mean, s and minimum are the arithmetic statistics of the
// bearings of its own points (s the sample deviation, n - 1, 0 for one
// point); the merging compares these same means.  Merging, repeated until
// neither applies:
//   1. while more than one section is left, the shortest section under the
//      minimum length (the leftmost of equal ones) joins the neighbour whose
//      mean is nearer its own (the left one when both are as near);
//   2. then the neighbours whose means differ least, while that difference
//      is less than the merge share of the larger mean, become one.
// Step 2 only lengthens sections, so after it step 1 never applies again.
//
// The design value is (mean - k*s) * seasonFactor, and never below 0.
#pragma once

#include <vector>

#include "road.h"

struct HomogeneousSection {
    double start = 0.0;   // station of its start, m
    double end = 0.0;     // station of its end, m
    int firstPoint = 0;   // index of its first point in the measurement
    int count = 0;        // its points: firstPoint .. firstPoint + count - 1
    double mean = 0.0;    // MN/m2
    double s = 0.0;       // sample standard deviation, MN/m2
    double minimum = 0.0; // MN/m2
    double designValue = 0.0;  // (mean - k*s) * seasonFactor, at least 0

    double length() const { return end - start; }
};

// A point the analysis can use: finite station, finite positive bearing.
bool usableMeasurementPoint(const MeasurementPoint& p);

// The measurement's homogeneous sections, in station order.  The points
// must have increasing stations; points that are not usable or do not
// increase the station are left out (the importer lets none through), and
// the indices then count the points that were kept.  No points: no
// sections.  Settings that are not finite or negative count as 0 (a season
// factor as 1).
std::vector<HomogeneousSection> homogeneousSections(const std::vector<MeasurementPoint>& points,
                                                    const SectioningSettings& settings);

// The boundaries the cumulative difference method finds before any merging:
// indices of the points at local extrema of Z, in order (for the plot and
// the tests).  Same cleaning of the points as above.
std::vector<int> cumulativeDifferenceBoundaries(const std::vector<MeasurementPoint>& points);
