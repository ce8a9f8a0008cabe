// A picture as plain drawing ops, in drawing order: colour, line style and
// font changes, filled rectangles and polygons, lines, polylines and texts
// anchored at a baseline point, in the units of the layout that made it
// (the window's pixels, or millimetres on the page).  The cross-section, the
// road's strip and the measurement plot are laid out as pictures; the
// window's FLTK painter and the report's cairo painter replay any of them.
// Header only: the PDF writer module sees headers and links no library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The named colours of the pictures, or a grey level.  The painters keep
// tables in this order.
enum class Tint : std::uint8_t { Black, White, Blue, Red, DarkGreen, DarkGrey, Grey };

struct PictureColour {
    Tint tint = Tint::Black;
    double grey = 0.0;  // Grey only: 0 black, 1 white
    bool operator==(const PictureColour& o) const { return tint == o.tint && (tint != Tint::Grey || grey == o.grey); }
    bool operator!=(const PictureColour& o) const { return !(*this == o); }
};

inline PictureColour greyLevel(double level) { return {Tint::Grey, level}; }

// The painters keep a table in this order.
enum class LineKind : std::uint8_t { Solid, Dash, DashDot };

// A pen's width on paper, mm: the window's one-pixel line.
constexpr double kPenMm = 0.18;

struct LineStyle {
    static constexpr int kDashSize = 8;
    LineKind kind = LineKind::Solid;
    // In pens: 0 and 1 are the thin pen (one pixel in the window, kPenMm on
    // paper), 2 twice that.
    double width = 0.0;
    // Lengths of dashes and gaps in the picture's units, zero-terminated;
    // empty: the painter's own dashes for the kind.
    char dashes[kDashSize] = {};
};

// Every pixel coordinate of a window's picture lies within [-kPixelLimit,
// kPixelLimit]: the X11 protocol carries 16-bit coordinates, so anything
// farther out is pinned to this range before it becomes an int.
constexpr double kPixelLimit = 32000.0;

enum class TextAlign : std::uint8_t { Left, Centre, Right };

// The dimension line a text tells the length of, in the picture's units.
struct DimensionLine {
    bool set = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

enum class OpKind : std::uint8_t {
    Colour,       // colour
    Style,        // style
    Font,         // bold, size (the text's height in the picture's units)
    FillRect,     // v: left, top, width, height
    Line,         // v: x1, y1, x2, y2
    Polyline,     // the points [first, first + count) of the picture
    FillPolygon,  // the points [first, first + count), closed and filled
    Text,         // v[0], v[1]: the anchor on the baseline; align; the
                  // picture's text [first, first + count); dimension
};

struct PicturePoint {
    double x, y;
};

struct PictureOp {
    OpKind kind = OpKind::Colour;
    double v[4] = {};
    std::size_t first = 0, count = 0;
    PictureColour colour;
    LineStyle style;
    bool bold = false;
    double size = 0.0;
    TextAlign align = TextAlign::Left;
    DimensionLine dimension;
};

// The ops and the points and texts they refer to.  Clearing keeps the
// storage, so a picture laid out again and again allocates once.
struct Picture {
    std::vector<PictureOp> ops;
    std::vector<PicturePoint> points;
    std::string texts;

    void clear()
    {
        ops.clear();
        points.clear();
        texts.clear();
    }

    std::string_view textOf(const PictureOp& op) const { return std::string_view(texts).substr(op.first, op.count); }
    const PicturePoint* pointsOf(const PictureOp& op) const
    {
        // Only polylines and polygons index the points; a text's range is in the texts.
        const bool hasPoints = op.kind == OpKind::Polyline || op.kind == OpKind::FillPolygon;
        return hasPoints && op.count > 0 ? points.data() + op.first : nullptr;
    }

    PictureOp& colour(PictureColour c)
    {
        PictureOp& op = add(OpKind::Colour);
        op.colour = c;
        return op;
    }
    PictureOp& colour(Tint tint) { return colour(PictureColour{tint, 0.0}); }
    PictureOp& style(LineKind kind, double width, const char* dashes = nullptr)
    {
        PictureOp& op = add(OpKind::Style);
        op.style.kind = kind;
        op.style.width = width;
        for (int i = 0; dashes && dashes[i] && i < LineStyle::kDashSize - 1; ++i)
            op.style.dashes[i] = dashes[i];
        return op;
    }
    PictureOp& font(double size, bool bold = false)
    {
        PictureOp& op = add(OpKind::Font);
        op.size = size;
        op.bold = bold;
        return op;
    }
    PictureOp& fillRect(double x, double y, double w, double h) { return add(OpKind::FillRect, x, y, w, h); }
    PictureOp& line(double x1, double y1, double x2, double y2) { return add(OpKind::Line, x1, y1, x2, y2); }
    PictureOp& polyline(std::initializer_list<PicturePoint> pts) { return polyline(pts.begin(), pts.size()); }
    PictureOp& polyline(const PicturePoint* pts, std::size_t n) { return withPoints(OpKind::Polyline, pts, n); }
    PictureOp& fillPolygon(std::initializer_list<PicturePoint> pts) { return fillPolygon(pts.begin(), pts.size()); }
    PictureOp& fillPolygon(const PicturePoint* pts, std::size_t n) { return withPoints(OpKind::FillPolygon, pts, n); }
    PictureOp& text(std::string_view s, double x, double y, TextAlign align = TextAlign::Left)
    {
        PictureOp& op = add(OpKind::Text, x, y);
        op.first = texts.size();
        op.count = s.size();
        op.align = align;
        texts.append(s);
        return op;
    }

    // Every text replaced by what f makes of it (paper's decimal comma, a
    // text made valid UTF-8).
    template <class F>
    void mapTexts(F f)
    {
        std::string old;
        old.swap(texts);
        for (PictureOp& op : ops) {
            if (op.kind != OpKind::Text)
                continue;
            const std::string s = f(std::string_view(old).substr(op.first, op.count));
            op.first = texts.size();
            op.count = s.size();
            texts.append(s);
        }
    }

private:
    PictureOp& add(OpKind kind, double a = 0, double b = 0, double c = 0, double d = 0)
    {
        ops.emplace_back();
        PictureOp& op = ops.back();
        op.kind = kind;
        op.v[0] = a;
        op.v[1] = b;
        op.v[2] = c;
        op.v[3] = d;
        return op;
    }
    PictureOp& withPoints(OpKind kind, const PicturePoint* pts, std::size_t n)
    {
        PictureOp& op = add(kind);
        op.first = points.size();
        op.count = n;
        points.insert(points.end(), pts, pts + n);
        return op;
    }
};
