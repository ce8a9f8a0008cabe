// Painter of the cross-section picture: the one place where the laid-out
// drawing calls meet FLTK.
#include "section_painter.h"

#include <FL/fl_draw.H>

#include <algorithm>

// These asserts make the layout's line-style, colour and font constants equal FLTK's own, so the
// replay below passes the stored numbers straight to FLTK with no translation table.
static_assert(kSolidLine == FL_SOLID && kDashDotLine == FL_DASHDOT,
              "line styles of the layout are FLTK's");
static_assert(kPictureBlack == FL_BLACK && kPictureBlue == FL_BLUE && kPictureWhite == FL_WHITE &&
                  kPictureFace == FL_HELVETICA,
              "colours and face of the layout are FLTK's");

void paintSection(const SectionPicture& p, int x, int y, int w, int h)
{
    // The colour is saved here and restored at the end because Color ops change the current
    // colour; the caller's colour is the same afterwards.
    const Fl_Color saved = fl_color();
    fl_push_clip(x, y, w, h);
    // Both the count and the array's capacity bound the loop, so a count above kCapacity replays
    // only the stored ops.
    for (int i = 0; i < p.count && i < SectionPicture::kCapacity; ++i) {
        const DrawOp& op = p.ops[i];
        const int* a = op.arg;
        switch (op.kind) {
        case DrawKind::Color:
            fl_color(static_cast<Fl_Color>(a[0]));
            break;
        case DrawKind::RectFill:
            fl_rectf(a[0], a[1], a[2], a[3]);
            break;
        case DrawKind::Polyline:
            fl_begin_line();
            // The vertex count is capped at kMaxVertices in the same way, so a larger count reads
            // no vertex past the arrays.
            for (int v = 0; v < op.vertexCount && v < DrawOp::kMaxVertices; ++v)
                fl_vertex(op.vx[v], op.vy[v]);
            fl_end_line();
            break;
        case DrawKind::Line:
            fl_line(a[0], a[1], a[2], a[3]);
            break;
        case DrawKind::Triangle:
            fl_polygon(a[0], a[1], a[2], a[3], a[4], a[5]);
            break;
        case DrawKind::Font:
            fl_font(static_cast<Fl_Font>(a[0]), static_cast<Fl_Fontsize>(a[1]));
            break;
        case DrawKind::Text:
            fl_draw(op.text, a[0], a[1]);
            break;
        case DrawKind::LineStyle: {
            // fl_line_style takes a modifiable dash list; hand it a copy.
            char dashes[DrawOp::kDashSize];
            std::copy(op.dashes, op.dashes + DrawOp::kDashSize, dashes);
            // The last byte of the copy is forced to zero so the dash list always ends; a zero
            // first byte means no pattern and passes nullptr instead.
            dashes[DrawOp::kDashSize - 1] = 0;
            fl_line_style(a[0], a[1], dashes[0] ? dashes : nullptr);
            break;
        }
        }
    }
    fl_pop_clip();
    fl_color(saved);
}
