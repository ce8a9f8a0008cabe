// Does the design reach its target?  The pavement class's target bearing at
// the top of the base, compared with the bearing the design computes there.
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
    bool seasonDiffers = false;  // the subgrade is assessed for another season
    std::string text;          // the verdict in words, as the window shows it
};

Verdict verdictOf(const Design& d);
