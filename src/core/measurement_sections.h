// Homogeneous sections of a bearing measurement: the least squares optimal
// partition (the default), the cumulative difference method and its merging,
// the designer's own boundaries and left-out points, and each section's
// statistics and design value.
//
// The optimal partition works on the logarithm of the bearing, whose noise
// is of one size whatever the level (a measurement scatters by a share of
// its value), so the sections do not depend on the unit or the scale.  With
// y_i = ln r_i it finds the sections minimising
//   sum over sections of sum (y_i - mean of the section)^2  +  beta * boundaries
// exactly, by dynamic programming with pruning (near linear in the points).
// Every section spans at least the minimum length.  The penalty is
//   beta = kPenaltyFactor * sigma^2 * ln n,
// sigma the noise of y estimated from the series itself: the median absolute
// deviation of successive differences, divided by sqrt(2), scaled to a
// standard deviation (1.4826), at least kLeastNoise.  Before the partition a
// single reading far from its neighbours (more than kOutlierNoises sigma from
// the median of the five around it: a culvert, a soft spot) is taken at
// that median, so it cannot make a section of its own; the section's
// statistics still count it as measured.  A boundary goes at the station of
// the first point of the section after it.  Neighbours whose means differ by
// less than the merge share then become one, as below.
//
// The cumulative difference method ("cda"):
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

#include <string>
#include <vector>

#include "road.h"

// A designer's station names a measured point within this, m.
constexpr double kStationTolerance = 0.005;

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

// The name of a method on the command line and in the road file:
// "optimal" or "cda"; false for another text.
const char* sectioningMethodName(SectioningMethod m);
bool readSectioningMethod(const std::string& text, SectioningMethod& m);

// A point the analysis can use: finite station, finite positive bearing.
bool usableMeasurementPoint(const MeasurementPoint& p);
// A point that can follow `before`: usable, at a station beyond the last one.
bool pointFollows(const MeasurementPoint& p, const std::vector<MeasurementPoint>& before);

// The measurement's homogeneous sections, in station order.  The points
// must have increasing stations; points that are not usable or do not
// increase the station are left out (the importer lets none through), and
// so are the points at the settings' excluded stations (within
// kStationTolerance); the indices then count the points that were kept.
// The sections run from the first to the last usable station, left-out
// points included.  With designer's boundaries the sections end exactly at
// them (a boundary outside the range, not above the one before it or with
// no counted point before the next is passed over) and are not merged.  No
// counted points: no sections.  Settings that are not finite or negative
// count as 0 (a season factor as 1).
std::vector<HomogeneousSection> homogeneousSections(const std::vector<MeasurementPoint>& points,
                                                    const SectioningSettings& settings);

// The boundaries the cumulative difference method finds before any merging:
// indices of the points at local extrema of Z, in order (for the plot and
// the tests).  Same cleaning of the points as above.
std::vector<int> cumulativeDifferenceBoundaries(const std::vector<MeasurementPoint>& points);

// The least squares partition of values y at increasing stations: the
// index of each section's first point after the first section, minimising
// the sections' squared deviations plus `penalty` per section, every
// section at least minLength long (a section ends at the station of the
// next one's first point, the last at the last station).  Exact while the
// pruning keeps at most 100 starts in play (a series with a change every
// fifty points or so); over longer stretches without a change only the 50
// starts nearest the best stay, which keeps the work linear.  The
// optimal partition runs it on ln r.  Fewer than two points, or a range
// shorter than minLength: no boundary.
std::vector<int> leastSquaresPartition(const std::vector<double>& stations, const std::vector<double>& y,
                                       double minLength, double penalty);

// The point at `station` is one of the left-out stations.
bool excludedStation(double station, const std::vector<double>& excluded);

// What is wrong with the designer's boundaries or left-out stations on a
// measurement; the first fault found, in the order boundaries, exclusions.
enum class StationFault {
    NoFault,
    OutsideRange,   // not inside the measured range (a boundary) or not within it (a point)
    NotIncreasing,  // not above the value before it
    NoPointAt,      // a left-out station where no point was measured
    EmptySection,   // a boundary with no counted point before the next one
    NothingLeft,    // every point left out
};
struct StationCheck {
    StationFault fault = StationFault::NoFault;
    bool boundary = false;  // the faulty value is a boundary (else a left-out station)
    double value = 0.0;     // m
};
StationCheck checkDesignerStations(const std::vector<MeasurementPoint>& points, const SectioningSettings& settings);
// The fault in Finnish, naming the value as a chainage; empty for NoFault.
std::string stationFaultText(const StationCheck& c);

// Reads a list of chainages (metres or km+m).  Items are apart at ';' or
// blanks, and a comma between a digit and the digits that end an item is
// then a decimal comma ("1+250,5; 1+300", "800,5 900"); any other comma
// separates too ("0+800, 1+500").  A list without ';' and blanks is apart at
// every comma ("800,1+500"), as the options have always been read.  False
// with the item that is no chainage in `bad`.  An empty text is an empty
// list.
bool readStationList(const std::string& text, std::vector<double>& stations, std::string& bad);
// The stations as such a list: "800, 1+500" as chainageText writes them.
std::string stationListText(const std::vector<double>& stations);

// One line naming how the sections were found: the method and its minimum
// length and merge share, or the designer's boundaries, and the left-out
// points.  For the dialog and the plot's caption.
std::string sectioningCaption(const SectioningSettings& settings);
