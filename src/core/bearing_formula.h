// Odemark's equivalent-thickness formula: the bearing capacity at the top of
// a layer from the bearing below it, the layer's E-modulus and its thickness.
// Pure numbers; the window applies the result to its fields.
#pragma once

// Load radius, mm: the thickness is taken relative to it.
extern const float A;

struct BearingResult {
    float bearing;  // at the top of the layer, MN/m2 (0 when it cannot be had)
    bool capped;    // the modulus exceeded six times the bearing below
    float cap;      // the modulus to store and show in red when capped
};

// Ea = bearing below, E1 = the layer's modulus (MN/m2), h = thickness (mm).
// A value that is not a finite number counts as absent.
BearingResult odemarkBearing(float Ea, float E1, float h);
