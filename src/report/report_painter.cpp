// Painter of the cross-section picture with cairo: the one place where the
// laid-out drawing calls meet the PDF page.
#include "report_painter.h"

#include <algorithm>

#include "measurement_plot.h"

void setPictureColour(cairo_t* cr, int colour)
{
    switch (colour) {
    case kPictureWhite:
        cairo_set_source_rgb(cr, 1, 1, 1);
        break;
    case kPictureBlue:
        cairo_set_source_rgb(cr, 0, 0, 1);
        break;
    case kPlotRed:
        cairo_set_source_rgb(cr, 1, 0, 0);
        break;
    case kPlotGreen:
        cairo_set_source_rgb(cr, 0, 0.57, 0);
        break;
    case kPlotGray:
        cairo_set_source_rgb(cr, 0.33, 0.33, 0.33);
        break;
    default:  // black and anything else a layout might choose
        cairo_set_source_rgb(cr, 0, 0, 0);
        break;
    }
}

namespace {

// A layer's band, shaded by its row as the strip and the detail shade it,
// outlined in black.
void shadedBand(cairo_t* cr, double x, double y, double w, double h, int row)
{
    const double shade = kStripRowShade[std::clamp(row, 0, 3)];
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, shade, shade, shade);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
}

void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

void setLineStyle(cairo_t* cr, const DrawOp& op, double mmPerPixel)
{
    const int width = std::max(op.arg[1], 1);
    cairo_set_line_width(cr, width * kThinPenMm / mmPerPixel);
    double dashes[DrawOp::kDashSize];
    int n = 0;
    for (; n < DrawOp::kDashSize && op.dashes[n]; ++n)
        dashes[n] = static_cast<unsigned char>(op.dashes[n]);
    cairo_set_dash(cr, dashes, op.arg[0] == kSolidLine ? 0 : n, 0);
}

}  // namespace

void paintSectionPdf(cairo_t* cr, const SectionPicture& p, double mmPerPixel)
{
    cairo_save(cr);
    cairo_set_line_width(cr, kThinPenMm / mmPerPixel);
    cairo_select_font_face(cr, kReportFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 0; i < p.count && i < SectionPicture::kCapacity; ++i) {
        const DrawOp& op = p.ops[i];
        const int* a = op.arg;
        switch (op.kind) {
        case DrawKind::Color:
            setPictureColour(cr, a[0]);
            break;
        case DrawKind::RectFill:
            break;
        case DrawKind::Polyline:
            for (int v = 0; v < op.vertexCount && v < DrawOp::kMaxVertices; ++v)
                cairo_line_to(cr, op.vx[v], op.vy[v]);
            cairo_stroke(cr);
            break;
        case DrawKind::Line:
            cairo_move_to(cr, a[0], a[1]);
            cairo_line_to(cr, a[2], a[3]);
            cairo_stroke(cr);
            break;
        case DrawKind::Triangle:
            cairo_move_to(cr, a[0], a[1]);
            cairo_line_to(cr, a[2], a[3]);
            cairo_line_to(cr, a[4], a[5]);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case DrawKind::Font:
            cairo_set_font_size(cr, a[1]);
            break;
        case DrawKind::Text:
            cairo_move_to(cr, a[0], a[1]);
            cairo_show_text(cr, op.text);
            break;
        case DrawKind::LineStyle:
            setLineStyle(cr, op, mmPerPixel);
            break;
        }
    }
    cairo_restore(cr);
}

void paintRoadStripPdf(cairo_t* cr, const RoadStrip& strip)
{
    cairo_save(cr);
    cairo_set_line_width(cr, 0.1);
    for (const StripRect& b : strip.bands)
        shadedBand(cr, b.x, b.y, b.w, b.h, b.row);
    cairo_set_line_width(cr, 0.18);
    for (const StripLine& l : strip.lines)
        strokeLine(cr, l.x1, l.y1, l.x2, l.y2);
    cairo_select_font_face(cr, kReportFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (const StripText& t : strip.texts) {
        cairo_set_font_size(cr, t.size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, t.text.c_str(), &e);
        const double x = t.align == StripAlign::Left    ? t.x
                         : t.align == StripAlign::Right ? t.x - e.x_advance
                                                        : t.x - e.x_advance / 2;
        cairo_move_to(cr, x, t.y);
        cairo_show_text(cr, t.text.c_str());
    }
    cairo_restore(cr);
}

void paintLayerDetailPdf(cairo_t* cr, const LayerDetail& detail)
{
    cairo_save(cr);
    cairo_set_line_width(cr, kThinPenMm);
    for (const DetailBand& b : detail.bands)
        shadedBand(cr, b.x, b.y, b.w, b.h, b.row);
    cairo_set_line_width(cr, 0.13);
    for (const DetailLine& l : detail.leaders)
        strokeLine(cr, l.x1, l.y1, l.x2, l.y2);
    for (const DetailText& t : detail.texts) {
        cairo_select_font_face(cr, kReportFont, CAIRO_FONT_SLANT_NORMAL,
                               t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, t.size);
        cairo_move_to(cr, t.x, t.y);
        cairo_show_text(cr, t.text.c_str());
    }
    cairo_restore(cr);
}
