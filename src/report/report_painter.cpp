// The cairo painter of pictures: the one place where laid-out drawing ops
// meet the PDF page (and the benchmark's and tests' image surfaces).
#include "report_painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "road_strip.h"

namespace {

// The dashes of a dashed line without its own list, mm.
const double kDashMm[] = {1.2, 0.8};
// The dot-dash of a dash-dot line without its own list, mm.
const double kDashDotMm[] = {2.0, 0.8, 0.4, 0.8};

// The named tints in the order of Tint: black, white, blue, red, dark
// green, dark grey.
const double kTintRgb[][3] = {{0, 0, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {0, 0.57, 0}, {0.33, 0.33, 0.33}};
// Tint::Grey has no row here, since it takes its own level. Every tint numbered below Grey
// therefore indexes a row of kTintRgb that exists.
static_assert(std::size(kTintRgb) == static_cast<std::size_t>(Tint::Grey), "a colour for each named tint");

// Grey paints its level clamped to 0..1, so 1.4 paints white and -0.2 black. Any other tint reads
// its row of kTintRgb.
void setColour(cairo_t* cr, const PictureColour& c)
{
    if (c.tint == Tint::Grey) {
        const double g = std::clamp(c.grey, 0.0, 1.0);
        cairo_set_source_rgb(cr, g, g, g);
        return;
    }
    const double* rgb = kTintRgb[static_cast<int>(c.tint)];
    cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
}

// Replays the ops in cr, whose user space is the picture's units.
class Replay {
public:
    // On an image surface, smoothing is turned off and least_ becomes one device pixel measured in
    // picture units. If the CTM maps one unit to 4 device pixels, least_ is 0.25. pen(0) sets the
    // thin default before any Style op arrives.
    Replay(cairo_t* cr, const Picture& p, double mmPerUnit) : cr_(cr), p_(p), mmPerUnit_(mmPerUnit)
    {
        if (cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE) {
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            double dx = 1.0, dy = 0.0;
            cairo_device_to_user_distance(cr, &dx, &dy);
            least_ = std::hypot(dx, dy);
        }
        pen(0);
        cairo_select_font_face(cr, kReportFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_source_rgb(cr, 0, 0, 0);
    }

    // The final flush strokes or fills the path still gathered; without it, a closing run of lines
    // or rectangles would never reach the page.
    void run()
    {
        for (const PictureOp& op : p_.ops)
            draw(op);
        flush();
    }

private:
    enum class Pending { Nothing, Stroke, Fill };

    // A width of 0 or less counts as 1. The width is multiplied by kPenMm and divided by
    // mmPerUnit_ to get picture units, but never drops below least_. With mmPerUnit_ 0.5, width 2
    // gives 4·kPenMm units.
    void pen(double width)
    {
        cairo_set_line_width(cr_, std::max((width > 0 ? width : 1.0) * kPenMm / mmPerUnit_, least_));
    }

    // The style's own dashes are read as bytes up to the first zero or kDashSize entries, and are
    // used as picture units. With no list, Dash takes kDashMm and any other non-solid kind takes
    // kDashDotMm, both converted from mm. Solid passes zero dashes.
    void style(const LineStyle& s)
    {
        pen(s.width);
        double dashes[LineStyle::kDashSize];
        int n = 0;
        for (; n < LineStyle::kDashSize && s.dashes[n]; ++n)
            dashes[n] = static_cast<unsigned char>(s.dashes[n]);
        if (n == 0 && s.kind != LineKind::Solid) {
            const double* own = s.kind == LineKind::Dash ? kDashMm : kDashDotMm;
            n = s.kind == LineKind::Dash ? 2 : 4;
            for (int i = 0; i < n; ++i)
                dashes[i] = own[i] / mmPerUnit_;
        }
        cairo_set_dash(cr_, dashes, s.kind == LineKind::Solid ? 0 : n, 0);
    }

    // Lines and rectangles one after another share a path, stroked or
    // filled when anything else comes.
    void flush()
    {
        if (pending_ == Pending::Stroke)
            cairo_stroke(cr_);
        else if (pending_ == Pending::Fill)
            cairo_fill(cr_);
        pending_ = Pending::Nothing;
    }
    // Only a change between stroke and fill flushes, so a run of the same kind grows one path and
    // a fill is never stroked.
    void gather(Pending kind)
    {
        if (pending_ != kind)
            flush();
        pending_ = kind;
    }

    // v[0] is the anchor and v[1] the baseline. Right alignment moves the start back by the full
    // advance and centre by half: an advance of 12 centred at 50 starts at 44.
    void text(const PictureOp& op)
    {
        const std::string s(p_.textOf(op));
        double left = op.v[0];
        if (op.align != TextAlign::Left) {
            cairo_text_extents_t e;
            cairo_text_extents(cr_, s.c_str(), &e);
            left -= op.align == TextAlign::Right ? e.x_advance : e.x_advance / 2;
        }
        cairo_move_to(cr_, left, op.v[1]);
        cairo_show_text(cr_, s.c_str());
    }

    // Colour, Style and Text flush first because cairo applies the source and dash to the whole
    // path when it strokes or fills. Without the flush, a pending path would take the new colour
    // or dash. Font changes leave the path alone.
    void draw(const PictureOp& op)
    {
        const double* a = op.v;
        const PicturePoint* v = p_.pointsOf(op);
        switch (op.kind) {
        case OpKind::Colour:
            flush();
            setColour(cr_, op.colour);
            break;
        case OpKind::Style:
            flush();
            style(op.style);
            break;
        case OpKind::Font:
            cairo_select_font_face(cr_, kReportFont, CAIRO_FONT_SLANT_NORMAL,
                                   op.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr_, op.size);
            break;
        case OpKind::FillRect:
            gather(Pending::Fill);
            cairo_rectangle(cr_, a[0], a[1], a[2], a[3]);
            break;
        case OpKind::Line:
            gather(Pending::Stroke);
            cairo_move_to(cr_, a[0], a[1]);
            cairo_line_to(cr_, a[2], a[3]);
            break;
        case OpKind::Polyline:
            gather(Pending::Stroke);
            for (std::size_t i = 0; i < op.count; ++i)
                (i ? cairo_line_to : cairo_move_to)(cr_, v[i].x, v[i].y);
            break;
        case OpKind::FillPolygon:
            gather(Pending::Fill);
            for (std::size_t i = 0; i < op.count; ++i)
                (i ? cairo_line_to : cairo_move_to)(cr_, v[i].x, v[i].y);
            cairo_close_path(cr_);
            break;
        case OpKind::Text:
            flush();
            text(op);
            break;
        }
    }

    cairo_t* cr_;
    const Picture& p_;
    double mmPerUnit_;
    double least_ = 0.0;  // a device pixel in user units on an image, else 0
    // Which drawing the path under construction awaits; gather and flush keep it in step with the
    // path.
    Pending pending_ = Pending::Nothing;
};

// A layer's band, shaded by its row as the strip shades it, outlined in
// black.
void shadedBand(cairo_t* cr, double x, double y, double w, double h, int row)
{
    // The row is clamped to 0..3 before indexing kStripRowShade. fill_preserve keeps the
    // rectangle, so the black outline strokes the same path.
    const double shade = kStripRowShade[std::clamp(row, 0, 3)];
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, shade, shade, shade);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
}

}  // namespace

// Translating and then scaling places picture point (10,0) at left+5 mm when mmPerUnit is 0.5.
// save/restore returns the caller's transform, dash, pen and smoothing unchanged.
void paintPicturePdf(cairo_t* cr, const Picture& p, const PagePlacement& at)
{
    cairo_save(cr);
    cairo_translate(cr, at.left, at.top);
    cairo_scale(cr, at.mmPerUnit, at.mmPerUnit);
    Replay(cr, p, at.mmPerUnit).run();
    cairo_restore(cr);
}

// Coordinates go to cairo as page millimetres with no transform. Bands are outlined at kPenMm and
// leaders at 0.13 mm, each leader stroked alone, and every text selects its own weight and size.
void paintLayerDetailPdf(cairo_t* cr, const LayerDetail& detail)
{
    cairo_save(cr);
    cairo_set_line_width(cr, kPenMm);
    for (const DetailBand& b : detail.bands)
        shadedBand(cr, b.x, b.y, b.w, b.h, b.row);
    cairo_set_line_width(cr, 0.13);
    for (const DetailLine& l : detail.leaders) {
        cairo_move_to(cr, l.x1, l.y1);
        cairo_line_to(cr, l.x2, l.y2);
        cairo_stroke(cr);
    }
    for (const DetailText& t : detail.texts) {
        cairo_select_font_face(cr, kReportFont, CAIRO_FONT_SLANT_NORMAL,
                               t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, t.size);
        cairo_move_to(cr, t.x, t.y);
        cairo_show_text(cr, t.text.c_str());
    }
    cairo_restore(cr);
}
