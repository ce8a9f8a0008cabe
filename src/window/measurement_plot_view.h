// The measurement plot as a widget: lays the plot out in its box whenever it
// draws and paints the layout with FLTK.
#pragma once

#include <FL/Fl_Widget.H>

#include "measurement_plot.h"

// Replays a laid-out measurement plot with FLTK's drawing calls, clipped to
// the box (x, y, w, h); the current colour and line style are restored.
void paintMeasurementPlot(const MeasurementPicture& p, int x, int y, int w, int h);

class MeasurementPlot : public Fl_Widget {
public:
    MeasurementPlot(int x, int y, int w, int h, const char* label = nullptr);

    // What to show; redraws.
    void show(MeasurementPlotData data);
    const MeasurementPlotData& data() const { return data_; }
    // The layout of the last drawing.
    const MeasurementPicture& picture() const { return picture_; }

protected:
    void draw() override;

private:
    MeasurementPlotData data_;
    MeasurementPicture picture_;
};
