// The enlarged detail of the layer stack on the printed section page: when a
// layer is too thin to see at the cross-section's scale, rows 1-4 drawn as
// bands at a scale of their own, each with its thickness and name.  Plain
// numbers in millimetres on the page; the report's painter draws them.
#pragma once

#include <string>
#include <vector>

// A layer under this many millimetres on paper cannot be told apart.
constexpr double kThinnestVisibleMm = 2.0;

// Whether any of rows 1-4 that has thickness (mm) comes out thinner than
// kThinnestVisibleMm at 1:scale.
bool layersNeedDetail(const float thicknessMm[4], long scale);

struct DetailBand {
    int row;  // 0-3: rows 1-4
    double x, y, w, h;
};
struct DetailText {
    std::string text;
    double x, y;  // baseline start
    double size;  // mm
    bool bold;
};
struct DetailLine {
    double x1, y1, x2, y2;
};

struct LayerDetail {
    long scale = 0;  // 1:scale; 0: no detail
    std::vector<DetailBand> bands;
    std::vector<DetailText> texts;
    std::vector<DetailLine> leaders;
    double width = 0, height = 0;  // what it takes, mm
};

// Size of the detail's texts and of its heading, mm.
constexpr double kDetailTextMm = 7.0 * 25.4 / 72.0;
constexpr double kDetailHeadingMm = 8.5 * 25.4 / 72.0;
// The bands' width, mm.
constexpr double kDetailBandMm = 14.0;

// The detail of rows 1-4 with thickness (mm) and their names at 1:scale, its
// heading ("Kerrosrakenne 1:20") at the top left corner (x, y): the bands
// one under the other, each labelled right of the stack by its thickness
// and name at its middle, or a little lower with a leader where a thin band
// leaves no room.
LayerDetail layoutLayerDetail(const float thicknessMm[4], const std::string names[4], long scale, double x,
                              double y);
