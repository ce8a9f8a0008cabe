// The verdict on the design's target and the words it is shown in.
#include "target_check.h"

#include <charconv>
#include <cmath>

#include "design.h"
#include "design_tables.h"
#include "number_text.h"

const char* const cappedModulusLegend =
    "Punainen: moduuli rajattu kuuteen kertaan alemman kerroksen kantavuudesta";

namespace {

// A shortfall as the designer reads it: two decimals, and one that would
// round to nothing said to be under a hundredth, so an unreached target never
// shows a shortfall of 0.00.
std::string shortfallText(float shortfall)
{
    if (!std::isfinite(shortfall))
        return {};
    if (shortfall < 0.005f)
        return ", puuttuu alle 0.01 MN/m²";
    char buf[100];
    return std::string(", puuttuu ") + formatFieldNumber(shortfall, buf) + " MN/m²";
}

// The target as its class names it: 80, not 80.00.
std::string targetText(float target)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(target));
    return std::string(buf, end.ptr);
}

}  // namespace

bool reachesTarget(const Design& d)
{
    if (d.pluokka < 1 || d.pluokka > 4)
        return false;
    // A bearing that is not a number reaches nothing.
    return d.bearingTotal.value() >= targetBearing[d.pluokka - 1];
}

Verdict verdictOf(const Design& d)
{
    Verdict v;
    if (d.pluokka < 1 || d.pluokka > 4)
        return v;
    v.known = true;
    v.target = targetBearing[d.pluokka - 1];
    v.targetInSpring = targetInSpring[d.pluokka - 1];
    v.bearing = d.bearingTotal.value();
    v.reached = reachesTarget(d);
    if (!v.reached)
        v.shortfall = v.target - v.bearing;

    // Only the two season items say for which season the subgrade is assessed.
    const int season = d.layer[4].index;
    if (season == summerSeason || season == springSeason)
        v.seasonDiffers = (season == springSeason) != v.targetInSpring;

    v.text = "Tavoitekantavuus " + targetText(v.target) + " MN/m² (";
    v.text += v.targetInSpring ? "kevät): " : "kesä): ";
    v.text += v.reached ? "saavutetaan" : "ei saavuteta" + shortfallText(v.shortfall);
    if (v.seasonDiffers)
        v.text += v.targetInSpring ? " – pohjamaa arvioitu kesälle" : " – pohjamaa arvioitu keväälle";
    return v;
}
