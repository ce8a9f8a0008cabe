// Layout of the measurement plot: the measured bearing along the chainage as
// points (a left-out one an open square), the homogeneous sections'
// boundaries, a caption naming how they were found, each section's design value
// as a horizontal line and the pavement class's target as a dashed line,
// with axes, ticks and labels.  A list of drawing ops sized for any number of
// points; the window's MeasurementPlot and the report's cairo painter replay
// the same list.
#pragma once

#include <string>
#include <vector>

#include "measurement_sections.h"
#include "road.h"
#include "section_drawing.h"

enum class PlotKind {
    Color,      // a[0]: colour (FLTK's number, as the cross-section's)
    RectFill,   // a[0..3]: x, y, w, h
    LineStyle,  // a[0]: kSolidLine or kDashLine, a[1]: width in pixels
    Line,       // a[0..3]: x1, y1, x2, y2
    Marks,      // the marks [a[0], a[0] + a[1]) of the picture, filled
    Font,       // a[0]: face, a[1]: size
    Text,       // a[0], a[1]: anchor point on the baseline; a[2]: kTextLeft,
                // kTextCentre or kTextRight, the painter measures the width
};

constexpr int kDashLine = 1;  // FL_DASH
constexpr int kTextLeft = 0;
constexpr int kTextCentre = 1;
constexpr int kTextRight = 2;
// The plot's colours besides those of the cross-section (FLTK's numbers).
constexpr int kPlotRed = 88;        // FL_RED: the target
constexpr int kPlotGreen = 60;      // FL_DARK_GREEN: the design values
constexpr int kPlotGray = 39;       // FL_DARK3: section boundaries

struct PlotOp {
    PlotKind kind;
    int a[4];
    std::string text;  // Text only, UTF-8
};

// A filled rectangle of the points' marks: left, top, width, height.
struct PlotMark {
    int x, y, w, h;
};

struct MeasurementPicture {
    std::vector<PlotOp> ops;
    std::vector<PlotMark> marks;  // the measured points' marks
};

// What the plot shows.
struct MeasurementPlotData {
    std::vector<MeasurementPoint> points;
    std::vector<HomogeneousSection> sections;
    double target = 0.0;  // MN/m2; 0: no target line
    std::vector<double> excluded;  // stations of points left out: drawn hollow
    std::string caption;           // how the sections were found, over the plot
};

// The data of a measurement under its settings: its sections, the target of
// the settings' pavement class, the left-out points and the caption.
MeasurementPlotData measurementPlotData(const std::vector<MeasurementPoint>& points,
                                        const SectioningSettings& settings);
// The same with the sections already worked out under those settings.
MeasurementPlotData measurementPlotData(const std::vector<MeasurementPoint>& points,
                                        const SectioningSettings& settings,
                                        std::vector<HomogeneousSection> sections);

// Lays the plot out in the box (x, y, w, h) into `picture`, reusing its
// storage.  A point's mark is the square of a 3-pixel grid holding its
// pixel; touching squares of a grid column are one rectangle, so the list is
// bounded by the box however long the measurement.
void layoutMeasurementPlot(const MeasurementPlotData& data, int x, int y, int w, int h,
                           MeasurementPicture& picture);
MeasurementPicture layoutMeasurementPlot(const MeasurementPlotData& data, int x, int y, int w, int h);

// The plot area inside a box of that size (for tests and the painters'
// clipping): left, top, width, height.
struct PlotArea {
    int x, y, w, h;
};
PlotArea measurementPlotArea(int x, int y, int w, int h);

// The chainage axis of the plot laid out in the box: the pixel column of a
// station and the station of a pixel column.
double measurementPlotPixel(const MeasurementPlotData& data, int x, int y, int w, int h, double station);
double measurementPlotStation(const MeasurementPlotData& data, int x, int y, int w, int h, double pixel);
