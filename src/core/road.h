// The road: its title block and an ordered series of sections, each a whole
// design of its own, with the unit prices of its materials and the bearing
// measurement it may have been sectioned from.  Plain data; the summaries,
// the design file, the report and the window work on it.
#pragma once

#include <string>
#include <vector>

#include "design.h"

// What a section was designed from.  A section made from a bearing
// measurement ("Luo tieosat") keeps its measured design value and the
// classes and least base it was designed with, so that "Peruuta muutokset"
// returns it to that design; a section filled from the class tables has none.
struct SectionOrigin {
    bool measured = false;
    double designValue = 0.0;  // MN/m2, row 5's measured modulus
    int kluokka = 6;           // bearing class whose table design rows 1-2 start from
    int pluokka = 1;
    double minBase = 100.0;    // mm: least thickness of the base (row 2)
};

// One section of the road: a design with its own name and start chainage.
// Its length is the design's road length ("Tieosuuden pituus"), so it ends
// at start + length.  An empty name is none typed: the section is known by
// its chainage.
struct RoadSection {
    std::string name;
    double start = 0.0;  // chainage of its start, m
    Design design;
    SectionOrigin origin;
};

// A unit price of a material, by the material's text as the layer table
// shows it (the same text is the same material).
struct MaterialPrice {
    std::string material;
    double eurPerTon = 0.0;
};

// One measured point: the station along the road and the bearing there.
struct MeasurementPoint {
    double station = 0.0;  // m
    double bearing = 0.0;  // MN/m2 (MPa)
};

// How the homogeneous sections are found: the least squares optimal
// partition (the default) or the cumulative difference method.
enum class SectioningMethod { Optimal, CumulativeDifference };

// How a measurement is cut into homogeneous sections and designed.
struct SectioningSettings {
    SectioningMethod method = SectioningMethod::Optimal;
    double minLength = 200.0;   // m: a shorter section is merged into a neighbour
    double mergeShare = 0.10;   // neighbours whose means differ by less are merged
    double k = 1.0;             // design value = (mean - k*s) * seasonFactor
    double seasonFactor = 1.0;
    int pluokka = 1;            // pavement class of the created sections
    double minBase = 100.0;     // mm: least thickness of the base (row 2)
    // The designer's boundaries, m, increasing: when given, the sections are
    // these and the method only computes their values.
    std::vector<double> boundaries;
    // Stations of points left out (a culvert, a frost heave): not counted.
    std::vector<double> excluded;
};

struct Road {
    std::string name;           // "Kohde"
    std::string designer;       // "Suunnittelija"
    std::string client;         // "Tilaaja"
    std::string projectNumber;  // "Työnumero"
    std::vector<RoadSection> sections;
    std::vector<MaterialPrice> prices;
    double vatPercent = 25.5;
    std::vector<MeasurementPoint> measurement;  // empty: none imported
    SectioningSettings sectioning;
};

// Equal in every field: undo compares the road as shown with its snapshots,
// and the unsaved mark with the road last saved.  A field added above must
// be compared here too.
bool operator==(const SectionOrigin& a, const SectionOrigin& b);
bool operator==(const RoadSection& a, const RoadSection& b);
bool operator==(const MaterialPrice& a, const MaterialPrice& b);
bool operator==(const MeasurementPoint& a, const MeasurementPoint& b);
bool operator==(const SectioningSettings& a, const SectioningSettings& b);
bool operator==(const Road& a, const Road& b);
inline bool operator!=(const Road& a, const Road& b) { return !(a == b); }
