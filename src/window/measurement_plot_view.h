// The measurement plot as a widget: lays the plot out in its box whenever it
// draws and paints the layout with the window's picture painter; a press, drag or release of a mouse
// button on it is told to its callback with the station under the pointer.
#pragma once

#include <FL/Fl_Widget.H>

#include "measurement_plot.h"

class MeasurementPlot : public Fl_Widget {
public:
    MeasurementPlot(int x, int y, int w, int h, const char* label = nullptr);

    // What to show; redraws.
    void show(MeasurementPlotData data);
    const MeasurementPlotData& data() const { return data_; }
    // The layout of the last drawing.
    const Picture& picture() const { return picture_; }

    // The mouse event the callback is told of: FL_PUSH, FL_DRAG or
    // FL_RELEASE, its button (1 left, 3 right) and where, as a station and
    // in pixels.
    struct Pick {
        int event = 0, button = 0;
        double station = 0.0;
        int x = 0, y = 0;
    };
    const Pick& pick() const { return pick_; }
    // The pixel column of a station in the plot as laid out now.
    double pixelOf(double station) const;

protected:
    void draw() override;
    int handle(int event) override;

private:
    MeasurementPlotData data_;
    Picture picture_;
    Pick pick_;
};
