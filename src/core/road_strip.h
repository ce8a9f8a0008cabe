// The strip along the chainage: every section's layers drawn to scale, the
// chainage running to the right and the thickness downwards from the
// surface, each band named by its layer type where the name fits, the
// section boundaries marked with their chainages.  A plain layout in the
// caller's units (millimetres on the report's page) as a picture that a
// painter replays.
#pragma once

#include "picture.h"
#include "road.h"

struct RoadStrip {
    double x = 0, y = 0, w = 0, h = 0;  // the box
    double unitsPerMetre = 0;           // horizontal scale
    double unitsPerMillimetre = 0;      // vertical scale (thickness)
    // In the strip's units: each band filled with its row's grey and
    // outlined, then the axes, ticks and section boundaries, then the texts.
    Picture picture;
};

// Shades of the layer rows 1-4 as grey levels, 0 black - 1 white.
constexpr double kStripRowShade[4] = {0.35, 0.62, 0.80, 0.93};
// The bands' outlines and the other lines, mm on paper.
constexpr double kStripOutlineMm = 0.1;
constexpr double kStripLineMm = 0.18;

// The road's strip in the box (x, y, w, h); textSize is the height of its
// texts.  Sections without length take no width.
RoadStrip layoutRoadStrip(const Road& road, double x, double y, double w, double h, double textSize);
