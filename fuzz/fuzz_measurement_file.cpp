// libFuzzer target of the measurement file reader: any bytes are either
// refused with a message naming the file, leaving the points as they were,
// or read into points with increasing stations and positive finite
// bearings, which the sectioning, the plot's layout and the road built from
// them take without a non-finite number or a gap, under the sanitizers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "measurement_file.h"
#include "measurement_plot.h"
#include "measurement_road.h"
#include "measurement_sections.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz_measurement_file: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// The road's sections are designed one solver scan each: a few suffice.
const std::size_t kRoadPoints = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<MeasurementPoint> points = {{-1.0, 1.0}};
    std::vector<int> skipped;
    std::string error;
    if (!measurementFromText(text, "fuzz.csv", points, error, &skipped)) {
        if (error.find("fuzz.csv") == std::string::npos)
            broken("refused without naming the file", error);
        if (points.size() != 1 || points[0].station != -1.0)
            broken("a refused file changed the points", error);
        return 0;
    }
    if (points.empty())
        broken("accepted without a point", text);
    for (std::size_t i = 0; i < skipped.size(); ++i)
        if (skipped[i] < 1 || (i > 0 && skipped[i] <= skipped[i - 1]))
            broken("skipped lines out of order", text);
    if (skippedPointsNote("fuzz.csv", skipped).empty() != skipped.empty())
        broken("skipped points not told", text);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!usableMeasurementPoint(points[i]))
            broken("an unusable point was accepted", text);
        if (i > 0 && !(points[i].station > points[i - 1].station))
            broken("stations do not increase", text);
    }

    SectioningSettings settings;
    settings.pluokka = static_cast<int>(size % 4) + 1;
    const auto sections = homogeneousSections(points, settings);
    double end = points.front().station;
    int next = 0;
    for (const HomogeneousSection& s : sections) {
        if (s.start != end || s.firstPoint != next || s.count < 1 || !std::isfinite(s.designValue) ||
            !std::isfinite(s.s) || s.designValue < 0)
            broken("sections with a gap or a non-finite value", text);
        end = s.end;
        next += s.count;
    }
    if (end != points.back().station || next != static_cast<int>(points.size()))
        broken("sections do not cover the measurement", text);

    layoutMeasurementPlot(measurementPlotData(points, settings), 0, 0, 700, 320);
    if (points.size() > kRoadPoints)
        points.resize(kRoadPoints);
    const MeasuredRoad road = roadFromMeasurement(points, settings);
    if (road.road.sections.size() != road.sections.size())
        broken("a road section without its outcome", text);
    return 0;
}
