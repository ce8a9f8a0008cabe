// The FLTK painter of pictures: the one place where laid-out drawing ops
// meet FLTK.  Coordinates of lines, rectangles, arrowheads and texts are
// whole pixels in the layouts; they reach FLTK's integer calls rounded.
#include "picture_painter.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

int px(double v)
{
    return static_cast<int>(std::lround(v));
}

// The named tints in the order of Tint.
const Fl_Color kTintColour[] = {FL_BLACK, FL_WHITE, FL_BLUE, FL_RED, FL_DARK_GREEN, FL_DARK3};
static_assert(std::size(kTintColour) == static_cast<std::size_t>(Tint::Grey), "a colour for each named tint");

Fl_Color flColour(const PictureColour& c)
{
    if (c.tint != Tint::Grey)
        return kTintColour[static_cast<int>(c.tint)];
    const auto level = static_cast<uchar>(std::lround(std::clamp(c.grey, 0.0, 1.0) * 255));
    return fl_rgb_color(level, level, level);
}

// The line kinds in the order of LineKind.
const int kLineKindStyle[] = {FL_SOLID, FL_DASH, FL_DASHDOT};
static_assert(std::size(kLineKindStyle) == static_cast<std::size_t>(LineKind::DashDot) + 1, "a style for each kind");

void polygon(const PicturePoint* v, std::size_t n)
{
    if (n == 3) {
        fl_polygon(px(v[0].x), px(v[0].y), px(v[1].x), px(v[1].y), px(v[2].x), px(v[2].y));
    } else if (n == 4) {
        fl_polygon(px(v[0].x), px(v[0].y), px(v[1].x), px(v[1].y), px(v[2].x), px(v[2].y), px(v[3].x),
                   px(v[3].y));
    } else if (n > 4) {
        fl_begin_polygon();
        for (std::size_t i = 0; i < n; ++i)
            fl_vertex(v[i].x, v[i].y);
        fl_end_polygon();
    }
}

void text(const Picture& p, const PictureOp& op)
{
    const std::string_view s = p.textOf(op);
    const int n = static_cast<int>(s.size());
    int left = px(op.v[0]);
    if (op.align != TextAlign::Left) {
        const int width = static_cast<int>(fl_width(s.data(), n));
        left -= op.align == TextAlign::Right ? width : width / 2;
    }
    fl_draw(s.data(), n, left, px(op.v[1]));
}

}  // namespace

void paintPicture(const Picture& p, int x, int y, int w, int h)
{
    const Fl_Color saved = fl_color();
    bool styled = false;  // a line style other than the thin solid one is set
    fl_push_clip(x, y, w, h);
    for (const PictureOp& op : p.ops) {
        const double* a = op.v;
        switch (op.kind) {
        case OpKind::Colour:
            fl_color(flColour(op.colour));
            break;
        case OpKind::Style: {
            // fl_line_style takes a modifiable dash list; hand it a copy.
            char dashes[LineStyle::kDashSize];
            std::copy(op.style.dashes, op.style.dashes + LineStyle::kDashSize, dashes);
            dashes[LineStyle::kDashSize - 1] = 0;
            const int width = static_cast<int>(op.style.width);
            fl_line_style(kLineKindStyle[static_cast<int>(op.style.kind)], width, dashes[0] ? dashes : nullptr);
            styled = op.style.kind != LineKind::Solid || width != 0 || dashes[0];
            break;
        }
        case OpKind::Font:
            fl_font(op.bold ? FL_HELVETICA_BOLD : FL_HELVETICA, static_cast<Fl_Fontsize>(std::lround(op.size)));
            break;
        case OpKind::FillRect:
            fl_rectf(px(a[0]), px(a[1]), px(a[2]), px(a[3]));
            break;
        case OpKind::Line:
            fl_line(px(a[0]), px(a[1]), px(a[2]), px(a[3]));
            break;
        case OpKind::Polyline: {
            const PicturePoint* v = p.pointsOf(op);
            fl_begin_line();
            for (std::size_t i = 0; i < op.count; ++i)
                fl_vertex(v[i].x, v[i].y);
            fl_end_line();
            break;
        }
        case OpKind::FillPolygon:
            polygon(p.pointsOf(op), op.count);
            break;
        case OpKind::Text:
            text(p, op);
            break;
        }
    }
    if (styled)
        fl_line_style(FL_SOLID, 0);
    fl_pop_clip();
    fl_color(saved);
}
