// The strip along the chainage: every section's layers drawn to scale, the
// chainage running to the right and the thickness downwards from the
// surface, each band named by its layer type where the name fits, the
// section boundaries marked with their chainages.  A plain layout in the
// caller's units (millimetres on the report's page); a painter only replays
// its rectangles, lines and texts.
#pragma once

#include <string>
#include <vector>

#include "road.h"

enum class StripAlign { Left, Centre, Right };

struct StripRect {
    double x, y, w, h;
    int row;  // 0-3: the layer row, which picks its shade
};

struct StripLine {
    double x1, y1, x2, y2;
};

struct StripText {
    double x, y;  // baseline
    double size;  // the text's height, in the layout's units
    StripAlign align;
    std::string text;
};

struct RoadStrip {
    double x = 0, y = 0, w = 0, h = 0;  // the box
    double unitsPerMetre = 0;           // horizontal scale
    double unitsPerMillimetre = 0;      // vertical scale (thickness)
    std::vector<StripRect> bands;       // drawn first, filled and outlined
    std::vector<StripLine> lines;       // axes, ticks and section boundaries
    std::vector<StripText> texts;
};

// Shades of the layer rows 1-4 as grey levels, 0 black - 1 white.
constexpr double kStripRowShade[4] = {0.35, 0.62, 0.80, 0.93};

// The road's strip in the box (x, y, w, h); textSize is the height of its
// texts.  Sections without length take no width.
RoadStrip layoutRoadStrip(const Road& road, double x, double y, double w, double h, double textSize);
