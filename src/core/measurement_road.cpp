// The road of a bearing measurement: table design, measured subgrade and the
// solver's least base for every homogeneous section.
#include "measurement_road.h"

#include <algorithm>
#include <cmath>

#include "bearing_chain.h"
#include "design.h"
#include "road_summary.h"
#include "table_fill.h"
#include "thickness_solver.h"

namespace {

// Item 2 of the subgrade's layer-type menu, "Kantavuustulos": the modulus is
// a bearing test result and no season changes it.
const int kBearingTestItem = 2;

}  // namespace

bool MeasuredRoad::allReached() const
{
    return std::all_of(sections.begin(), sections.end(),
                       [](const CreatedSection& c) { return c.reached; });
}

CreatedSection designMeasuredSection(const HomogeneousSection& h, const SectioningSettings& settings,
                                     int kluokka, Design& d)
{
    CreatedSection created;
    created.measured = h;
    fillDesign(d, kluokka, settings.pluokka);
    d.thick[2].put(0);
    d.thick[3].put(0);
    selectItem(d, false, 5, kBearingTestItem);
    d.ymod[4].put(static_cast<float>(h.designValue));
    d.roadLength.put(static_cast<float>(h.length()));
    runChainFrom(d, 5);
    const RowSolution base = solveRow(d, 2, settings.minBase);
    created.reached = base.reached;
    created.baseThickness = base.reached ? base.thickness : kMaxSolvedThickness;
    // Stored and shown as the window shows every thickness it computes.
    d.thick[1].put(static_cast<float>(created.baseThickness));
    runChainFrom(d, 2);
    d.editsPending = true;
    return created;
}

MeasuredRoad roadFromMeasurement(const std::vector<MeasurementPoint>& points,
                                 const SectioningSettings& settings, int kluokka)
{
    MeasuredRoad out;
    out.road.measurement = points;
    out.road.sectioning = settings;
    // Each section starts where the one before it ends: its length is kept
    // in single precision, so it runs from that end to its measured end
    // rather than from its measured start, and no gap opens along the road.
    bool first = true;
    double start = 0.0;
    for (const HomogeneousSection& h : homogeneousSections(points, settings)) {
        RoadSection section;
        section.start = first ? h.start : start;
        section.origin.measured = true;
        section.origin.designValue = h.designValue;
        section.origin.kluokka = kluokka;
        section.origin.pluokka = settings.pluokka;
        section.origin.minBase = settings.minBase;
        HomogeneousSection placed = h;
        placed.start = section.start;
        CreatedSection created = designMeasuredSection(placed, settings, kluokka, section.design);
        created.measured = h;
        out.sections.push_back(created);
        start = sectionEnd(section);
        first = false;
        out.road.sections.push_back(std::move(section));
    }
    return out;
}

bool measuredDesignOf(const RoadSection& s, Design& d)
{
    if (!s.origin.measured)
        return false;
    HomogeneousSection h;
    h.start = s.start;
    h.end = s.start + sectionLength(s);
    h.designValue = s.origin.designValue;
    SectioningSettings settings;
    settings.pluokka = s.origin.pluokka;
    settings.minBase = s.origin.minBase;
    // A design of its own, as "Luo tieosat" starts from, under the same name.
    Design made;
    made.name = d.name;
    designMeasuredSection(h, settings, s.origin.kluokka, made);
    d = made;
    return true;
}
