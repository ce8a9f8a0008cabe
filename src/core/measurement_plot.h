// Layout of the measurement plot: the measured bearing along the chainage as
// points (a left-out one an open square), the homogeneous sections'
// boundaries, a caption naming how they were found, each section's design value
// as a horizontal line and the pavement class's target as a dashed line,
// with axes, ticks and labels.  A picture in pixels sized for any number of
// points; the window's and the report's painters replay the same picture.
#pragma once

#include <string>
#include <vector>

#include "measurement_sections.h"
#include "road.h"
#include "picture.h"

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
// storage; every coordinate is a whole pixel.  A point's mark is the square
// of a 3-pixel grid holding its pixel; touching squares of a grid column are
// one filled rectangle in blue, so the picture is bounded by the box however
// long the measurement.  The target is red and dashed, the design values
// dark green two pens wide, the boundaries dark grey.
void layoutMeasurementPlot(const MeasurementPlotData& data, int x, int y, int w, int h, Picture& picture);
Picture layoutMeasurementPlot(const MeasurementPlotData& data, int x, int y, int w, int h);

// The points' marks of a laid-out plot: its filled rectangles in blue.
std::vector<PictureOp> measurementPlotMarks(const Picture& picture);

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
