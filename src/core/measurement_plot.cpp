// The measurement plot's layout: the chainage and bearing scaled into the
// plot area, nice tick steps, then frame, ticks, boundaries, design values,
// target and, on top, the points as drawing ops.
#include "measurement_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "design_tables.h"

namespace {

// Room around the plot area for the tick labels and the axis titles.
const int kLeftMargin = 56;
const int kRightMargin = 12;
const int kTopMargin = 22;
const int kBottomMargin = 36;
const int kTickLength = 4;
const int kFontSize = 11;
const int kMarkSize = 3;
const int kHollowSize = 7;  // a left-out point's open square
// Pixels between ticks that the tick step aims at.
const double kXTickSpacing = 90.0;
const double kYTickSpacing = 40.0;
// More ticks than this only where a range is too small for doubles.
const int kMaxTicks = 200;

const char kStationTitle[] = "Paalu, m";
const char kBearingTitle[] = "Kantavuus, MN/m\xC2\xB2";
const char kTargetLabel[] = "Tavoite";
const char kNoMeasurement[] = "Ei mittausta";

// The step of 1, 2 or 5 times a power of ten nearest above span / count.
double niceStep(double span, double count)
{
    const double raw = span / std::max(count, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}

std::string tickText(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return buf;
}

// Appends the plot's ops at whole pixels.
class PlotBuilder {
public:
    explicit PlotBuilder(Picture& p) : p_(p) { p_.clear(); }
    static int pixel(double v)
    {
        if (!std::isfinite(v))
            return 0;
        return static_cast<int>(std::lround(std::clamp(v, -kPixelLimit, kPixelLimit)));
    }
    void line(double x1, double y1, double x2, double y2) { p_.line(pixel(x1), pixel(y1), pixel(x2), pixel(y2)); }
    void text(std::string_view s, double x, double y, TextAlign align) { p_.text(s, pixel(x), pixel(y), align); }

    Picture& p_;
};

}  // namespace

PlotArea measurementPlotArea(int x, int y, int w, int h)
{
    return {x + kLeftMargin, y + kTopMargin, std::max(w - kLeftMargin - kRightMargin, 1),
            std::max(h - kTopMargin - kBottomMargin, 1)};
}

MeasurementPlotData measurementPlotData(const std::vector<MeasurementPoint>& points,
                                        const SectioningSettings& settings)
{
    return measurementPlotData(points, settings, homogeneousSections(points, settings));
}

MeasurementPlotData measurementPlotData(const std::vector<MeasurementPoint>& points,
                                        const SectioningSettings& settings,
                                        std::vector<HomogeneousSection> sections)
{
    MeasurementPlotData data;
    data.points = points;
    data.sections = std::move(sections);
    if (settings.pluokka >= 1 && settings.pluokka <= 4)
        data.target = targetBearing[settings.pluokka - 1];
    data.excluded = settings.excluded;
    data.caption = sectioningCaption(settings);
    return data;
}

namespace {

// The stations the plot spans: the usable points', widened when they are
// one; false without a usable point.
bool stationRange(const MeasurementPlotData& data, double& x0, double& x1)
{
    bool any = false;
    for (const MeasurementPoint& q : data.points) {
        if (!usableMeasurementPoint(q))
            continue;
        x0 = any ? std::min(x0, q.station) : q.station;
        x1 = any ? std::max(x1, q.station) : q.station;
        any = true;
    }
    if (!any)
        x0 = x1 = 0;
    if (!(x1 > x0)) {
        x0 -= 50;
        x1 += 50;
    }
    return any;
}

}  // namespace

double measurementPlotPixel(const MeasurementPlotData& data, int x, int y, int w, int h, double station)
{
    const PlotArea a = measurementPlotArea(x, y, w, h);
    double x0 = 0, x1 = 0;
    stationRange(data, x0, x1);
    return a.x + (station - x0) * a.w / (x1 - x0);
}

double measurementPlotStation(const MeasurementPlotData& data, int x, int y, int w, int h, double pixel)
{
    const PlotArea a = measurementPlotArea(x, y, w, h);
    double x0 = 0, x1 = 0;
    stationRange(data, x0, x1);
    return x0 + (pixel - a.x) * (x1 - x0) / a.w;
}

Picture layoutMeasurementPlot(const MeasurementPlotData& data, int x, int y, int w, int h)
{
    Picture p;
    layoutMeasurementPlot(data, x, y, w, h, p);
    return p;
}

void layoutMeasurementPlot(const MeasurementPlotData& data, int x, int y, int w, int h, Picture& picture)
{
    PlotBuilder b(picture);
    const PlotArea a = measurementPlotArea(x, y, w, h);
    picture.colour(Tint::White);
    picture.fillRect(x, y, std::max(w, 0), std::max(h, 0));
    picture.font(kFontSize);
    picture.style(LineKind::Solid, 1);

    // The ranges: the usable points' stations, and bearings from 0 to above
    // the largest of points, design values and target.
    double x0 = 0, x1 = 0, top = 0;
    const bool any = stationRange(data, x0, x1);
    for (const MeasurementPoint& q : data.points)
        if (usableMeasurementPoint(q))
            top = std::max(top, q.bearing);
    for (const HomogeneousSection& s : data.sections)
        if (std::isfinite(s.designValue))
            top = std::max(top, s.designValue);
    if (std::isfinite(data.target))
        top = std::max(top, data.target);
    if (!(top > 0))
        top = 100;
    const double yStep = niceStep(top * 1.05, a.h / kYTickSpacing);
    top = std::ceil(top * 1.05 / yStep) * yStep;
    const double gx = a.w / (x1 - x0), gy = a.h / top;
    auto X = [&](double station) { return a.x + (station - x0) * gx; };
    auto Y = [&](double bearing) { return a.y + a.h - bearing * gy; };

    // Frame, ticks and their labels, the axis titles.
    picture.colour(Tint::Black);
    b.line(a.x, a.y, a.x, a.y + a.h);
    b.line(a.x, a.y + a.h, a.x + a.w, a.y + a.h);
    const double xStep = niceStep(x1 - x0, a.w / kXTickSpacing);
    const double xFirst = std::ceil(x0 / xStep) * xStep;
    for (int i = 0; i < kMaxTicks; ++i) {
        const double t = xFirst + i * xStep;
        if (!(t <= x1 + xStep * 1e-9))
            break;
        b.line(X(t), a.y + a.h, X(t), a.y + a.h + kTickLength);
        b.text(tickText(t), X(t), a.y + a.h + kTickLength + kFontSize + 1, TextAlign::Centre);
    }
    for (int i = 0; i < kMaxTicks; ++i) {
        const double t = i * yStep;
        if (!(t <= top + yStep * 1e-9))
            break;
        b.line(a.x - kTickLength, Y(t), a.x, Y(t));
        b.text(tickText(t), a.x - kTickLength - 2, Y(t) + kFontSize / 2 - 1, TextAlign::Right);
    }
    b.text(kStationTitle, a.x + a.w, y + h - 3, TextAlign::Right);
    b.text(kBearingTitle, x + 4, y + kFontSize + 3, TextAlign::Left);
    if (!data.caption.empty())
        b.text(data.caption, a.x + a.w, y + kFontSize + 3, TextAlign::Right);
    if (!any) {
        b.text(kNoMeasurement, a.x + a.w / 2.0, a.y + a.h / 2.0, TextAlign::Centre);
        picture.style(LineKind::Solid, 0);
        return;
    }

    // The boundaries between sections, each pixel column once.
    picture.colour(Tint::DarkGrey);
    int lastBoundary = -1;
    for (std::size_t i = 1; i < data.sections.size(); ++i) {
        const int bx = PlotBuilder::pixel(X(data.sections[i].start));
        if (i > 1 && bx == lastBoundary)
            continue;
        lastBoundary = bx;
        b.line(bx, a.y, bx, a.y + a.h);
    }

    // Each section's design value.  Sections narrower than a pixel that
    // follow each other in one pixel column become one vertical stroke over
    // their values' span.
    picture.colour(Tint::DarkGreen);
    picture.style(LineKind::Solid, 2);
    int spanColumn = 0, spanTop = 0, spanBottom = -1;
    auto finishSpan = [&] {
        if (spanBottom >= spanTop)
            b.line(spanColumn, spanTop, spanColumn, spanBottom);
        spanBottom = spanTop - 1;
    };
    for (const HomogeneousSection& s : data.sections) {
        const int x0 = PlotBuilder::pixel(X(s.start)), x1 = PlotBuilder::pixel(X(s.end));
        const int y = PlotBuilder::pixel(Y(s.designValue));
        if (x1 > x0) {
            finishSpan();
            b.line(x0, y, x1, y);
            continue;
        }
        if (spanBottom >= spanTop && x0 == spanColumn) {
            spanTop = std::min(spanTop, y);
            spanBottom = std::max(spanBottom, y);
            continue;
        }
        finishSpan();
        spanColumn = x0;
        spanTop = spanBottom = y;
    }
    finishSpan();

    // The target.
    if (data.target > 0) {
        picture.colour(Tint::Red);
        picture.style(LineKind::Dash, 1);
        b.line(a.x, Y(data.target), a.x + a.w, Y(data.target));
        b.text(std::string(kTargetLabel) + " " + tickText(data.target), a.x + a.w - 2,
               Y(data.target) - 3, TextAlign::Right);
    }

    // The points, on top of the lines.  A point's mark is the square of
    // kMarkSize pixels of a grid of that size that holds its pixel; the
    // squares of a grid column that touch each other are filled as one
    // rectangle.  That paints the same pixels as a square per point, and a
    // long measurement costs no more than the box has squares.  The points
    // come in station order, so a column is finished when the next begins.
    picture.style(LineKind::Solid, 0);
    picture.colour(Tint::Blue);
    const int rows = a.h / kMarkSize + 2;
    std::vector<char> occupied(static_cast<std::size_t>(rows), 0);
    int column = 0, low = rows, high = -1;
    auto finishColumn = [&] {
        for (int r = low; r <= high; ++r) {
            if (!occupied[r])
                continue;
            int e = r;
            while (e + 1 <= high && occupied[e + 1])
                ++e;
            picture.fillRect(a.x + column * kMarkSize, a.y + r * kMarkSize, kMarkSize, (e - r + 1) * kMarkSize);
            std::fill(occupied.begin() + r, occupied.begin() + e + 1, 0);
            r = e;
        }
        low = rows;
        high = -1;
    };
    auto cell = [](int pixel, int origin) {
        const int d = pixel - origin;
        return d >= 0 ? d / kMarkSize : -((kMarkSize - 1 - d) / kMarkSize);
    };
    struct Square {
        int x, y, w, h;
    };
    std::vector<Square> hollow;  // the left-out points
    for (const MeasurementPoint& q : data.points) {
        if (!usableMeasurementPoint(q))
            continue;
        if (excludedStation(q.station, data.excluded)) {
            hollow.push_back({PlotBuilder::pixel(X(q.station)) - kHollowSize / 2,
                              PlotBuilder::pixel(Y(q.bearing)) - kHollowSize / 2, kHollowSize, kHollowSize});
            continue;
        }
        const int cx = cell(PlotBuilder::pixel(X(q.station)), a.x);
        const int cy = std::clamp(cell(PlotBuilder::pixel(Y(q.bearing)), a.y), 0, rows - 1);
        if (cx != column) {
            finishColumn();
            column = cx;
        }
        occupied[cy] = 1;
        low = std::min(low, cy);
        high = std::max(high, cy);
    }
    finishColumn();
    picture.style(LineKind::Solid, 1);
    for (const Square& m : hollow) {
        const int r = m.x + m.w - 1, bottom = m.y + m.h - 1;
        picture.line(m.x, m.y, r, m.y);
        picture.line(r, m.y, r, bottom);
        picture.line(r, bottom, m.x, bottom);
        picture.line(m.x, bottom, m.x, m.y);
    }
    picture.style(LineKind::Solid, 0);
    picture.colour(Tint::Black);
}

std::vector<PictureOp> measurementPlotMarks(const Picture& picture)
{
    std::vector<PictureOp> marks;
    bool blue = false;
    for (const PictureOp& op : picture.ops) {
        if (op.kind == OpKind::Colour)
            blue = op.colour.tint == Tint::Blue;
        else if (op.kind == OpKind::FillRect && blue)
            marks.push_back(op);
    }
    return marks;
}
