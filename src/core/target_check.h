// Does the design reach its target?  The pavement class's target bearing at
// the top of the base, compared with the bearing the design computes there,
// and the legend of the red (capped) modulus.
#pragma once

#include <string>

struct Design;

struct Verdict {
    bool known = false;        // the pavement class is set
    float target = 0.0f;       // MN/m2
    bool targetInSpring = false;
    float bearing = 0.0f;      // the computed bearing at the top of the base
    bool reached = false;
    float shortfall = 0.0f;    // how much is missing, when not reached
    bool seasonDiffers = false;  // the subgrade is assessed for the other season
    std::string text;          // the verdict in words, as the window shows it
};

// The verdict on the totals-row bearing as computed (not its rounded text)
// against the target of the design's pavement class; nothing known and no
// words while no pavement class is set.
Verdict verdictOf(const Design& d);

// Whether the computed bearing at the top of the base reaches the pavement
// class's target (false without a class): the verdict's decision alone.
bool reachesTarget(const Design& d);

// What a red modulus means: capped at six times the bearing of the layer
// below.  The modulus fields' tooltip and the report's legend.
extern const char* const cappedModulusLegend;
