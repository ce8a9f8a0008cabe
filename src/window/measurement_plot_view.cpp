// The FLTK painter of the measurement plot and the widget that uses it.
#include "measurement_plot_view.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <utility>

static_assert(kDashLine == FL_DASH && kSolidLine == FL_SOLID, "line styles are FLTK's");
static_assert(kPlotRed == FL_RED && kPlotGreen == FL_DARK_GREEN && kPlotGray == FL_DARK3,
              "the plot's colours are FLTK's");

void paintMeasurementPlot(const MeasurementPicture& p, int x, int y, int w, int h)
{
    const Fl_Color saved = fl_color();
    fl_push_clip(x, y, w, h);
    for (const PlotOp& op : p.ops) {
        const int* a = op.a;
        switch (op.kind) {
        case PlotKind::Color:
            fl_color(static_cast<Fl_Color>(a[0]));
            break;
        case PlotKind::RectFill:
            fl_rectf(a[0], a[1], a[2], a[3]);
            break;
        case PlotKind::LineStyle:
            fl_line_style(a[0], a[1]);
            break;
        case PlotKind::Line:
            fl_line(a[0], a[1], a[2], a[3]);
            break;
        case PlotKind::Marks: {
            const std::size_t end =
                std::min<std::size_t>(p.marks.size(), static_cast<std::size_t>(a[0]) + a[1]);
            for (std::size_t i = static_cast<std::size_t>(a[0]); i < end; ++i)
                fl_rectf(p.marks[i].x, p.marks[i].y, p.marks[i].w, p.marks[i].h);
            break;
        }
        case PlotKind::Font:
            fl_font(static_cast<Fl_Font>(a[0]), static_cast<Fl_Fontsize>(a[1]));
            break;
        case PlotKind::Text: {
            const int width = static_cast<int>(fl_width(op.text.c_str()));
            const int left = a[2] == kTextRight ? a[0] - width : a[2] == kTextCentre ? a[0] - width / 2 : a[0];
            fl_draw(op.text.c_str(), left, a[1]);
            break;
        }
        }
    }
    fl_line_style(FL_SOLID, 0);
    fl_pop_clip();
    fl_color(saved);
}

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
    paintMeasurementPlot(picture_, x(), y(), w(), h());
}

double MeasurementPlot::pixelOf(double station) const
{
    return measurementPlotPixel(data_, x(), y(), w(), h(), station);
}

int MeasurementPlot::handle(int event)
{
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
