// Layout of the cross-section picture: model coordinates in metres (ξ from the
// left toe to the right, z upwards from the toe level) scaled into the
// widget's box, then the outline, ground, layer bottoms, dimension rows,
// captions and centre line as a list of drawing calls.
#include "section_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

const char kFormationCaption[] = "Alusrakenteen tasausleveys";
const char kPavementCaption[] = "P\xC3\xA4\xC3\xA4llysrakenteen leveys";
// Captions of the other dimensions, on the printed page only.
const char kHalfWidthCaption[] = "kerros %d, puolileveys";
const char kDitchCaption[] = "ojan pohjasta keskilinjaan";
const char kInvalidSlopeNote[] = "Luiskakaltevuus ei kelpaa (1:n, 0 < n < 20)";

// Dash lists: short dashes for extension lines, dot-dash for the centre line.
const char kExtensionDashes[] = {2, 5, 0};
const char kCentreDashes[] = {2, 20, 10, 20, 0};

const int kArrowLength = 8;
// The least spacing of the printed page's dimension rows, pixels.
const double kPaperRowUnit = 20.0;
const int kArrowHalfWidth = 4;

// Appends drawing calls and converts coordinates to pixels.  Any coordinate
// or number that is not finite marks the picture as unusable instead of being
// drawn; finite coordinates are pinned to the drawable range first, so the
// conversion to int is always defined.
class PictureBuilder {
public:
    explicit PictureBuilder(Picture& picture, bool captions = false) : p_(picture), captions_(captions) {}

    // Every dimension is captioned, not only the widths of the pavement and
    // the formation (the printed page).
    bool captions() const { return captions_; }

    bool usable() const { return usable_; }

    int pixel(double v)
    {
        if (!std::isfinite(v)) {
            usable_ = false;
            return 0;
        }
        return static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit));
    }

    void color(Tint c) { p_.colour(c); }

    void rectFill(int x, int y, int w, int h) { p_.fillRect(x, y, w, h); }

    void font(int size) { p_.font(size); }

    void line(double x1, double y1, double x2, double y2) { p_.line(pixel(x1), pixel(y1), pixel(x2), pixel(y2)); }

    // Filled arrowhead with its tip at (px, py); the base lies 8 pixels back,
    // to the left for an arrow pointing right.
    void arrowRight(double px, double py) { arrow(px, py, px - kArrowLength); }
    void arrowLeft(double px, double py) { arrow(px, py, px + kArrowLength); }

    void text(const char* s, double x, double y) { p_.text(s, pixel(x), pixel(y)).dimension = dimension_; }

    // The dimension line that the following texts tell about, until the
    // next one.
    void dimension(double x1, double y1, double x2, double y2) { dimension_ = {true, x1, y1, x2, y2}; }

    // A length in metres with one decimal.
    void number(double v, double x, double y)
    {
        if (!std::isfinite(v))
            usable_ = false;
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.1lf", v);
        text(digits, x, y);
    }

    void dashed(int width, const char* dashes) { p_.style(LineKind::DashDot, width, dashes); }

    void solid() { p_.style(LineKind::Solid, 0); }

    // Polyline through screen points given as (x, y) pairs.
    using Vertex = PicturePoint;
    void polyline(std::initializer_list<Vertex> vertices)
    {
        PicturePoint pinned[8];
        std::size_t n = 0;
        for (const Vertex& v : vertices)
            if (n < std::size(pinned))
                pinned[n++] = {vertexCoordinate(v.x), vertexCoordinate(v.y)};
        p_.polyline(pinned, n);
    }

private:
    void arrow(double px, double py, double baseX)
    {
        const PicturePoint head[3] = {{double(pixel(px)), double(pixel(py))},
                                      {double(pixel(baseX)), double(pixel(py - kArrowHalfWidth))},
                                      {double(pixel(baseX)), double(pixel(py + kArrowHalfWidth))}};
        p_.fillPolygon(head, 3);
    }

    double vertexCoordinate(double v)
    {
        if (!std::isfinite(v)) {
            usable_ = false;
            return 0.0;
        }
        return std::clamp(v, -kPixelLimit, kPixelLimit);
    }

    Picture& p_;
    bool captions_ = false;
    bool usable_ = true;
    DimensionLine dimension_{};
};

// What the dimension rows need besides the scene.
struct RowFrame {
    SectionScale sc;
    double B;   // formation half-width
    double xc;  // screen x of the centre line
    double u;   // row spacing, pixels
};

// Dimension from the centre line to the right end of the bottom of layer
// row `row` (1-3), which meets the slope X from the toe.
void halfWidthRow(PictureBuilder& pb, const SectionScene& sn, const RowFrame& f, double yr, double X, int row)
{
    const double Xe = f.sc.X((f.B + f.B) - X);
    pb.dimension(f.xc, yr, Xe, yr);
    pb.line(f.xc, yr, Xe, yr);
    pb.arrowRight(Xe, yr);
    pb.font(12);
    pb.number(f.B - X, (Xe + f.xc) * 0.5, yr - 0.2 * f.u);
    if (pb.captions()) {
        // Left of the centre line, where the rows leave room, ending there
        // (12-pixel DejaVu Sans runs to about 7.2 pixels a character).
        char caption[64];
        const int n = std::snprintf(caption, sizeof caption, kHalfWidthCaption, row);
        pb.text(caption, f.xc - 0.3 * f.u - 7.2 * n, yr + 0.2 * f.u);
    }
    pb.dashed(0, kExtensionDashes);
    pb.line(Xe, f.sc.Y(sn.k * X) + 0.1 * f.u, Xe, yr - 0.1 * f.u);
    pb.solid();
}

// Dimension across the formation from the left toe to Xr (value v), with the
// caption; the extensions start at height Ys.
void fullWidthRow(PictureBuilder& pb, const RowFrame& f, double yr, double Xr, double v, double Ys)
{
    const double toe = f.sc.X(0);
    pb.dimension(toe, yr, Xr, yr);
    pb.line(toe, yr, Xr, yr);
    pb.arrowLeft(toe, yr);
    pb.arrowRight(Xr, yr);
    pb.font(12);
    pb.number(v, 0.1 * f.u + (Xr + toe) * 0.5, yr - 0.2 * f.u);
    pb.font(14);
    pb.text(kFormationCaption, (Xr + toe) * 0.5 - 84, 0.8 * f.u + yr);
    pb.dashed(0, kExtensionDashes);
    pb.line(Xr, Ys + 0.1 * f.u, Xr, yr - 0.1 * f.u);
    pb.line(toe, Ys + 0.1 * f.u, toe, yr - 0.1 * f.u);
    pb.solid();
}

void drawSection(PictureBuilder& pb, const SectionScene& sn, int x, int y, int w, int h)
{
    const SectionGeometry& g = sn.g;
    const double W = sn.W, s = sn.s, k = sn.k, D = g.D;
    const double d = sn.ditchDepth;
    const double inRun = d / sn.ditchInnerSlope;    // toe to ditch bottom
    const double outRun = d / sn.ditchOuterSlope;   // ditch bottom to far edge
    const double B = W + D;
    const double B2 = B + B;

    const double E = groundMargin(sn);
    const double xiL = -E, xiR = B2 + E;
    const SectionScale sc = sectionScale(sn, x, y, w, h);
    // On paper a caption stands between two dimension rows: they are at
    // least a caption and its clearances apart.
    const double u = pb.captions() ? std::max(h / 20.0, kPaperRowUnit) : h / 20.0;
    const double xc = sc.X(B);
    auto P = [&sc](double xi, double z) { return PictureBuilder::Vertex{sc.X(xi), sc.Y(z)}; };

    // Outline: formation toe to toe, slope, surface, slope.
    pb.color(Tint::Black);
    pb.polyline({P(0, 0), P(B, s * B), P(B2, 0), P(B2 - D, k * D), P(B, g.z0), P(D, k * D), P(0, 0)});

    if (sn.levelGround) {
        pb.polyline({P(xiL, 0), P(0, 0)});
        pb.polyline({P(B2, 0), P(xiR, 0)});
    } else {
        // V-shaped ditches, road-side wall k_in, far wall k_out.
        pb.polyline({P(xiL, 0), P(-(outRun + inRun), 0), P(-inRun, -d), P(0, 0)});
        pb.polyline({P(B2, 0), P(B2 + inRun, -d), P(B2 + inRun + outRun, 0),
                     P(B2 + inRun + outRun + 0.5, 0)});
    }

    // Bottoms of rows 1-3, each from slope to slope through its crown.
    pb.color(Tint::Blue);
    const double Xs[3] = {g.X1, g.X2, g.X3};
    const double zs[3] = {g.z1, g.z2, g.z3};
    for (int i = 0; i < 3; ++i)
        pb.polyline({P(Xs[i], k * Xs[i]), P(B, zs[i]), P(B2 - Xs[i], k * Xs[i])});

    pb.color(Tint::Black);
    pb.polyline({P(0, 0), P(B, s * B), P(B2, 0)});

    pb.color(Tint::Blue);

    // Dimension rows below the structure, one row unit apart.  The last row
    // gives the formation width at the bottom of the lowest layer that has
    // thickness and carries the caption; each row and the caption appear once.
    const RowFrame f{sc, B, xc, u};
    double yr = sc.F + u;
    halfWidthRow(pb, sn, f, yr, g.X1, 1);
    yr += u;
    if (!sn.row3HasThickness && !sn.row4HasThickness) {
        fullWidthRow(pb, f, yr, sc.X(B2 - g.X2), (B - g.X2) * 2, sc.Y(k * g.X2));
    } else {
        halfWidthRow(pb, sn, f, yr, g.X2, 2);
        yr += u;
        if (sn.row3HasThickness && sn.row4HasThickness) {
            halfWidthRow(pb, sn, f, yr, g.X3, 3);
            yr += u;
            fullWidthRow(pb, f, yr, sc.X(B2), B2, sc.F);
        } else if (sn.row3HasThickness) {
            fullWidthRow(pb, f, yr, sc.X(B2 - g.X3), (B - g.X3) * 2, sc.Y(k * g.X3));
        } else {
            // Row 3 has no thickness but row 4 has: the formation row runs
            // toe to toe directly under the half-width row of row 2.
            fullWidthRow(pb, f, yr, sc.X(B2), B2, sc.F);
        }
    }

    // Pavement width, two row units above the surface crown.
    const double yt = sc.Y(g.z0) - 2 * u;
    const double Xl = sc.X(D), Xr = sc.X(D + (W + W));
    pb.dimension(Xl, yt, Xr, yt);
    pb.line(Xl, yt, Xr, yt);
    pb.arrowLeft(Xl, yt);
    pb.arrowRight(Xr, yt);
    pb.font(12);
    pb.number(W + W, 0.1 * u + xc, yt - 0.2 * u);
    pb.font(14);
    pb.text(kPavementCaption, xc - 70, yt - 0.9 * u);
    pb.dashed(0, kExtensionDashes);
    pb.line(Xl, sc.Y(k * D) - 0.25 * u, Xl, yt + 0.25 * u);
    pb.line(Xr, sc.Y(k * D) - 0.25 * u, Xr, yt + 0.25 * u);
    pb.solid();

    // Distance from the left ditch bottom to the centre line, one row unit
    // above the surface crown; the number starts a little left of the middle.
    if (!sn.levelGround) {
        const double yd = sc.Y(g.z0) - u;
        const double Xd = sc.H - inRun * sc.G;
        pb.dimension(Xd, yd, xc, yd);
        pb.line(Xd, yd, xc, yd);
        pb.arrowLeft(Xd, yd);
        pb.font(12);
        pb.number(B + inRun, sc.H + ((D - inRun) + W) * (0.5 * sc.G) - 0.2 * u, yd - 0.2 * u);
        if (pb.captions())
            pb.text(kDitchCaption, Xd + 0.3 * u, yd + 0.7 * u);
        pb.dashed(0, kExtensionDashes);
        pb.line(Xd, (sc.F + sc.G * d) - 0.5 * u, Xd, yd + 0.5 * u);
        pb.solid();
    }

    // Centre line across nearly the whole height of the box.
    pb.dashed(2, kCentreDashes);
    pb.line(xc, (y + h) - 2 * u, xc, 0.5 * u + y);
    pb.solid();
}

// The picture's lines as segments: lines, polylines and arrowheads' edges.
struct Segment {
    double x1, y1, x2, y2;
};

// Solid ones only: the dashed extension and centre lines give way to texts.
std::vector<Segment> solidSegmentsOf(const Picture& p)
{
    std::vector<Segment> out;
    bool dashed = false;
    for (const PictureOp& op : p.ops) {
        const double* a = op.v;
        if (op.kind == OpKind::Style)
            dashed = op.style.kind != LineKind::Solid;
        if (op.kind == OpKind::Line && !dashed)
            out.push_back({a[0], a[1], a[2], a[3]});
        const PicturePoint* v = p.pointsOf(op);
        if (op.kind == OpKind::Polyline)
            for (std::size_t i = 1; i < op.count; ++i)
                out.push_back({v[i - 1].x, v[i - 1].y, v[i].x, v[i].y});
        else if (op.kind == OpKind::FillPolygon)
            for (std::size_t i = 0; i < op.count; ++i)
                out.push_back({v[i].x, v[i].y, v[(i + 1) % op.count].x, v[(i + 1) % op.count].y});
    }
    return out;
}

TextBox grown(const TextBox& b, double by) { return {b.left - by, b.top - by, b.right + by, b.bottom + by}; }

// The part [t0, t1] of the segment inside the box, by its parameter; false
// when it misses the box.
bool clipToBox(const Segment& s, const TextBox& b, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double pv[4] = {-dx, dx, -dy, dy};
    const double qv[4] = {s.x1 - b.left, b.right - s.x1, s.y1 - b.top, b.bottom - s.y1};
    for (int i = 0; i < 4; ++i) {
        if (pv[i] == 0) {
            if (qv[i] < 0)
                return false;
            continue;
        }
        const double t = qv[i] / pv[i];
        if (pv[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Breaks each dashed line where a text stands on it, as a drawing breaks
// its centre line for a dimension's text: the pieces between the texts take
// the line's place in the drawing order.
void breakDashedLines(Picture& p, const std::vector<TextBox>& boxes)
{
    bool dashed = false;
    for (std::size_t i = 0; i < p.ops.size(); ++i) {
        if (p.ops[i].kind == OpKind::Style)
            dashed = p.ops[i].style.kind != LineKind::Solid;
        if (p.ops[i].kind != OpKind::Line || !dashed)
            continue;
        const PictureOp line = p.ops[i];
        const Segment s{line.v[0], line.v[1], line.v[2], line.v[3]};
        // What is left of [0, 1] once every text's stretch is cut out.
        std::vector<double> from{0.0}, to{1.0};
        for (const TextBox& box : boxes) {
            double t0, t1;
            if (!clipToBox(s, grown(box, 1.5), t0, t1))
                continue;
            std::vector<double> nf, nt;
            for (std::size_t k = 0; k < from.size(); ++k) {
                if (to[k] <= t0 || from[k] >= t1) {
                    nf.push_back(from[k]), nt.push_back(to[k]);
                    continue;
                }
                if (from[k] < t0)
                    nf.push_back(from[k]), nt.push_back(t0);
                if (to[k] > t1)
                    nf.push_back(t1), nt.push_back(to[k]);
            }
            from.swap(nf);
            to.swap(nt);
        }
        if (from.size() == 1 && from[0] == 0 && to[0] == 1)
            continue;
        // The pieces in place of the line: later calls move on.
        p.ops.erase(p.ops.begin() + static_cast<std::ptrdiff_t>(i));
        auto at = [&](double t, double& ox, double& oy) {
            ox = static_cast<double>(std::lround(s.x1 + t * (s.x2 - s.x1)));
            oy = static_cast<double>(std::lround(s.y1 + t * (s.y2 - s.y1)));
        };
        for (std::size_t k = 0; k < from.size(); ++k) {
            PictureOp piece = line;
            at(from[k], piece.v[0], piece.v[1]);
            at(to[k], piece.v[2], piece.v[3]);
            p.ops.insert(p.ops.begin() + static_cast<std::ptrdiff_t>(i + k), piece);
        }
        // On past the pieces (none when the line went whole: unsigned
        // wrap-around brings i back to the op now in its place).
        i += from.size();
        --i;
    }
}

bool boxesOverlap(const TextBox& a, const TextBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Moves each text of a dimension, in drawing order, to the first place next
// to its dimension line where it crosses no line of the picture and no text
// placed before it and stays in the box (x, y, w, h): where it is if it may,
// else just above or under the line, slid along it, beside its ends, then a
// little farther out.  A text with no such place stays where it was.
void placeCaptions(Picture& p, int x, int y, int w, int h)
{
    const std::vector<Segment> segments = solidSegmentsOf(p);
    std::vector<TextBox> placed;
    const double gap = 2.0, clearance = 0.5;

    auto open = [&](const TextBox& b) {
        if (b.left < x || b.right > x + w || b.top < y || b.bottom > y + h)
            return false;
        const TextBox g = grown(b, clearance);
        for (const Segment& s : segments)
            if (segmentCrossesBox(s.x1, s.y1, s.x2, s.y2, g))
                return false;
        for (const TextBox& t : placed)
            if (boxesOverlap(g, t))
                return false;
        return true;
    };

    double size = 14;
    for (PictureOp& op : p.ops) {
        if (op.kind == OpKind::Font)
            size = op.size;
        if (op.kind != OpKind::Text)
            continue;
        const DimensionLine& an = op.dimension;
        const std::string_view text = p.textOf(op);
        const TextBox here = textBox(text, op.v[0], op.v[1], size);
        if (!an.set || open(here)) {
            placed.push_back(here);
            continue;
        }
        const double tw = here.right - here.left;
        const double xa = std::min(an.x1, an.x2), xb = std::max(an.x1, an.x2);
        const double ya = (an.y1 + an.y2) * 0.5;
        const double above = ya - gap - 0.25 * size, below = ya + gap + 0.8 * size;
        const double beside = ya + 0.275 * size;
        bool found = false;
        auto tryAt = [&](double left, double baseline) {
            if (found)
                return;
            // Checked where it lands: at whole pixels.
            const int px = static_cast<int>(std::lround(left)), py = static_cast<int>(std::lround(baseline));
            const TextBox b = textBox(text, px, py, size);
            if (open(b)) {
                op.v[0] = px;
                op.v[1] = py;
                placed.push_back(b);
                found = true;
            }
        };
        // Along the line: its middle first, then outwards both ways.
        auto along = [&](double baseline) {
            const double mid = (xa + xb - tw) * 0.5;
            const double half = (xb - xa + tw) * 0.5;  // the text may overhang either end
            for (double d = 0; d <= half && !found; d += 3) {
                tryAt(mid - d, baseline);
                tryAt(mid + d, baseline);
            }
        };
        for (int level = 0; level < 6 && !found; ++level) {
            along(above - level * 0.5 * size);
            along(below + level * 0.5 * size);
            if (level == 0) {
                tryAt(xb + gap + 1, beside);
                tryAt(xa - gap - 1 - tw, beside);
            }
        }
        if (!found)
            placed.push_back(here);
    }
    breakDashedLines(p, placed);
}

void background(PictureBuilder& pb, int x, int y, int w, int h)
{
    pb.color(Tint::White);
    pb.rectFill(x, y, w, h);
}

}  // namespace

TextBox textBox(std::string_view utf8, double x, double baseline, double size)
{
    long chars = 0;
    for (const char c : utf8)
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // lead bytes only
    return {x, baseline - 0.8 * size, x + 0.6 * size * static_cast<double>(chars), baseline + 0.25 * size};
}

bool segmentCrossesBox(double x1, double y1, double x2, double y2, const TextBox& b)
{
    double t0 = 0, t1 = 1;
    return clipToBox({x1, y1, x2, y2}, b, t0, t1);
}

double boxToSegment(const TextBox& b, double x1, double y1, double x2, double y2)
{
    if (segmentCrossesBox(x1, y1, x2, y2, b))
        return 0;
    auto pointToSegment = [](double px, double py, double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
    };
    auto pointToBox = [&b](double px, double py) {
        const double dx = std::max({b.left - px, 0.0, px - b.right});
        const double dy = std::max({b.top - py, 0.0, py - b.bottom});
        return std::hypot(dx, dy);
    };
    const double cx[4] = {b.left, b.right, b.right, b.left}, cy[4] = {b.top, b.top, b.bottom, b.bottom};
    double d = std::min(pointToBox(x1, y1), pointToBox(x2, y2));
    for (int i = 0; i < 4; ++i)
        d = std::min(d, pointToSegment(cx[i], cy[i], x1, y1, x2, y2));
    return d;
}

double groundMargin(const SectionScene& sn)
{
    return sn.levelGround ? 0.5 : 0.5 + (sn.ditchDepth / sn.ditchOuterSlope + sn.ditchDepth / sn.ditchInnerSlope);
}

double groundExtent(const SectionScene& sn)
{
    return 2 * (sn.W + sn.g.D) + 2 * groundMargin(sn);
}

SectionScale sectionScale(const SectionScene& sn, int x, int y, int w, int h)
{
    // Toe to toe plus the ground's margin on either side.
    const double E = groundMargin(sn);
    const double xiL = -E, xiR = 2 * (sn.W + sn.g.D) + E;
    const double px0 = 0.05 * w + x, px1 = w * 0.95 + x;
    SectionScale sc;
    sc.G = (px1 - px0) / (xiR - xiL);
    sc.H = (px0 * xiR - px1 * xiL) / (xiR - xiL);
    sc.F = (0.5 * h + y) + ((sn.g.z0 - sn.ditchDepth) * 0.5) * sc.G;
    return sc;
}

Picture layoutSection(const SectionScene& scene, int x, int y, int w, int h, bool captionEvery)
{
    Picture picture;
    layoutSection(scene, x, y, w, h, captionEvery, picture);
    return picture;
}

void layoutSection(const SectionScene& scene, int x, int y, int w, int h, bool captionEvery, Picture& picture)
{
    picture.clear();
    PictureBuilder pb(picture, captionEvery);
    background(pb, x, y, w, h);
    if (scene.g.valid)
        drawSection(pb, scene, x, y, w, h);
    if (captionEvery && scene.g.valid && pb.usable())
        placeCaptions(picture, x, y, w, h);

    if (!scene.g.valid || !pb.usable()) {
        // No section to draw: a plain note in the box instead of a picture
        // built from numbers that are not numbers.
        picture.clear();
        PictureBuilder note(picture);
        background(note, x, y, w, h);
        note.color(Tint::Black);
        note.font(14);
        note.text(kInvalidSlopeNote, x + 10, y + h / 2);
    }
}
