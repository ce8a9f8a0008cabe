// The cross-section scene of a design: what the picture of the road is made
// from (the four thicknesses as their fields read, the geometric state and
// whether the ground is level), shared by the window's drawing and the
// design report.
#pragma once

#include "section_drawing.h"
#include "section_geometry.h"

struct Design;

// The inputs of the picture, read once.
struct SectionInputs {
    LayerThicknesses t;
    double W;           // half pavement width, m
    double s;           // crossfall
    double k;           // side-slope gradient
    double ditchDepth;  // m
    double ditchInner;  // gradient of the ditch's road-side wall
    double ditchOuter;  // gradient of its far wall
    bool levelGround;   // bearing class A: no ditches
    bool operator==(const SectionInputs& o) const;
};

SectionInputs sectionInputs(const Design& d);

// A layer shows in the picture when its field holds more than 1e-7 m.
bool layerHasThickness(float mm);

// The section geometry and the rows that have thickness, worked out from the
// inputs.
SectionScene sectionScene(const SectionInputs& in);
SectionScene sectionScene(const Design& d);
