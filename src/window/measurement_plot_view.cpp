// The measurement plot's widget: lays the plot out and paints it as it draws.
#include "measurement_plot_view.h"

#include <FL/Fl.H>

#include <utility>

#include "picture_painter.h"

MeasurementPlot::MeasurementPlot(int x, int y, int w, int h, const char* label)
    : Fl_Widget(x, y, w, h, label)
{
}

void MeasurementPlot::show(MeasurementPlotData data)
{
    data_ = std::move(data);
    redraw();
}

void MeasurementPlot::draw()
{
    layoutMeasurementPlot(data_, x(), y(), w(), h(), picture_);
    paintPicture(picture_, x(), y(), w(), h());
}

double MeasurementPlot::pixelOf(double station) const
{
    return measurementPlotPixel(data_, x(), y(), w(), h(), station);
}

int MeasurementPlot::handle(int event)
{
    // Taking the pointer's entry is what lets the toolkit show the tooltip.
    if (event == FL_ENTER || event == FL_LEAVE)
        return 1;
    if (event != FL_PUSH && event != FL_DRAG && event != FL_RELEASE)
        return Fl_Widget::handle(event);
    pick_.event = event;
    if (event == FL_PUSH)
        pick_.button = Fl::event_button();
    pick_.x = Fl::event_x();
    pick_.y = Fl::event_y();
    pick_.station = measurementPlotStation(data_, x(), y(), w(), h(), pick_.x);
    do_callback();
    return 1;
}
