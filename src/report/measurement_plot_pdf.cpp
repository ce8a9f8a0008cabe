// The cairo painter of the measurement plot: lines, marks and text of the
// layout, colours mapped from FLTK's numbers, the marks filled and the
// lines of one style stroked as one path.
#include "measurement_plot_pdf.h"

#include <algorithm>
#include <cmath>

#include "report_painter.h"

namespace {

const double kDashMm[] = {1.2, 0.8};

}  // namespace

void paintMeasurementPlotPdf(cairo_t* cr, const MeasurementPicture& p, double mmPerPixel)
{
    cairo_save(cr);
    // On an image every line is level or upright and every rectangle whole
    // pixels: nothing to smooth, and unsmoothed drawing is the fast path, but
    // then a line needs a whole pixel's width to show at all.  A page keeps
    // its pens in millimetres.
    const bool raster = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
    double least = 0.0;
    if (raster) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        double dx = 1.0, dy = 0.0;
        cairo_device_to_user_distance(cr, &dx, &dy);
        least = std::hypot(dx, dy);
    }
    auto pen = [&](int width) {
        cairo_set_line_width(cr, std::max(std::max(width, 1) * kThinPenMm / mmPerPixel, least));
    };
    pen(1);
    cairo_select_font_face(cr, kReportFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Lines one after another share a stroke: one path, stroked when
    // anything else comes.
    bool stroking = false;
    for (const PlotOp& op : p.ops) {
        const int* a = op.a;
        if (stroking && op.kind != PlotKind::Line) {
            cairo_stroke(cr);
            stroking = false;
        }
        switch (op.kind) {
        case PlotKind::Color:
            setPictureColour(cr, a[0]);
            break;
        case PlotKind::RectFill:
            cairo_rectangle(cr, a[0], a[1], a[2], a[3]);
            cairo_fill(cr);
            break;
        case PlotKind::LineStyle: {
            pen(a[1]);
            const double dashes[] = {kDashMm[0] / mmPerPixel, kDashMm[1] / mmPerPixel};
            cairo_set_dash(cr, dashes, a[0] == kDashLine ? 2 : 0, 0);
            break;
        }
        case PlotKind::Line:
            cairo_move_to(cr, a[0], a[1]);
            cairo_line_to(cr, a[2], a[3]);
            stroking = true;
            break;
        case PlotKind::Marks: {
            const std::size_t end =
                std::min<std::size_t>(p.marks.size(), static_cast<std::size_t>(a[0]) + a[1]);
            for (std::size_t i = static_cast<std::size_t>(a[0]); i < end; ++i)
                cairo_rectangle(cr, p.marks[i].x, p.marks[i].y, p.marks[i].w, p.marks[i].h);
            cairo_fill(cr);
            break;
        }
        case PlotKind::Font:
            cairo_set_font_size(cr, a[1]);
            break;
        case PlotKind::Text: {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, op.text.c_str(), &ext);
            const double left = a[2] == kTextRight    ? a[0] - ext.x_advance
                                : a[2] == kTextCentre ? a[0] - ext.x_advance / 2
                                                      : a[0];
            cairo_move_to(cr, left, a[1]);
            cairo_show_text(cr, op.text.c_str());
            break;
        }
        }
    }
    if (stroking)
        cairo_stroke(cr);
    cairo_restore(cr);
}
