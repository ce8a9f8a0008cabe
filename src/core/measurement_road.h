// A road built from a bearing measurement: one section for each homogeneous
// section of the measurement, its base made just thick enough for the
// pavement class's target on the measured subgrade.
#pragma once

#include <vector>

#include "measurement_sections.h"
#include "road.h"

// The bearing class whose table design the created sections start from.
// Only its rows 1-2, width and slope are kept; row 5's modulus is measured.
constexpr int kMeasuredRoadBearingClass = 6;  // F

// What became of one homogeneous section.
struct CreatedSection {
    HomogeneousSection measured;
    bool reached = false;   // a base up to the solver's limit reaches the target
    int baseThickness = 0;  // mm, row 2 as created
};

struct MeasuredRoad {
    Road road;                             // measurement and settings kept in it
    std::vector<CreatedSection> sections;  // one for each of road.sections
    // Every section reaches its target.
    bool allReached() const;
};

// The section design for one homogeneous section: the table design of
// (kluokka, settings.pluokka); rows 3 and 4 at 0 mm (the improvement builds
// on the old road); row 5 "Kantavuustulos" with the design value as its
// modulus; row 2 the least thickness, in 10 mm steps from the minimum base
// thickness up to the solver's limit, with which the design reaches its
// target, typed and confirmed as the thickness solver does.  When no
// thickness reaches it, row 2 is left at the limit and `reached` is false;
// with either class out of range nothing is filled and nothing reached.
CreatedSection designMeasuredSection(const HomogeneousSection& h, const SectioningSettings& settings,
                                     int kluokka, Design& d);

// The road of a measurement: the sections of homogeneousSections(), each
// starting at its start station with its length as the road length, with
// no name typed (the section bar shows its chainage as it stands) and its
// origin kept.  The road keeps the points and the settings.
MeasuredRoad roadFromMeasurement(const std::vector<MeasurementPoint>& points,
                                 const SectioningSettings& settings,
                                 int kluokka = kMeasuredRoadBearingClass);

// A measured section's design as "Luo tieosat" made it, over the section's
// length as it stands now: its origin's design value, classes and least
// base, its design's name kept.  False, and d untouched, for a section
// filled from the class tables.
bool measuredDesignOf(const RoadSection& s, Design& d);
