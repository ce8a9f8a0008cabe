// Tests of the measurement plot's layout: every point, boundary, design value
// and the target where the scale of the plot area puts them, ticks with their
// labels, a long measurement marked once per square, and empty or one-point
// data.
#include "measurement_plot.h"

#include <gtest/gtest.h>

#include "picture_ops.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

const int kBoxX = 10, kBoxY = 20, kBoxW = 640, kBoxH = 300;

std::vector<MeasurementPoint> steps()
{
    std::vector<MeasurementPoint> p;
    for (int i = 0; i <= 30; ++i)
        p.push_back({50.0 * i, i <= 10 ? 50.0 : i <= 20 ? 120.0 : 60.0});
    return p;
}

// A point's mark: a filled rectangle in blue.
struct PlotMark {
    int x, y, w, h;
};

// A laid-out plot: its ops flat, its marks apart.
struct PlotView {
    std::vector<FlatOp> ops;
    std::vector<PlotMark> marks;
};

PlotView viewOf(const Picture& picture)
{
    PlotView v{opsOf(picture), {}};
    for (const PictureOp& m : measurementPlotMarks(picture))
        v.marks.push_back({static_cast<int>(m.v[0]), static_cast<int>(m.v[1]), static_cast<int>(m.v[2]),
                           static_cast<int>(m.v[3])});
    return v;
}

std::vector<FlatOp> opsOf(const PlotView& p, OpKind kind, Tint colour)
{
    std::vector<FlatOp> out;
    bool current = false;
    for (const FlatOp& op : p.ops) {
        if (op.kind == OpKind::Colour)
            current = op.colour.tint == colour;
        else if (op.kind == kind && current)
            out.push_back(op);
    }
    return out;
}

constexpr int kDashLine = static_cast<int>(LineKind::Dash);
constexpr int kTextCentre = static_cast<int>(TextAlign::Centre);
constexpr int kTextRight = static_cast<int>(TextAlign::Right);

// The plot's scale recovered from two of its points: pixels per metre and
// per MN/m2, and the pixels of station 0 / bearing 0.
struct Scale {
    double gx, x0, gy, y0;
    double X(double station) const { return x0 + station * gx; }
    double Y(double bearing) const { return y0 - bearing * gy; }
};

TEST(MeasurementPlotLayout, EverythingSitsOnTheAreaScale)
{
    SectioningSettings settings;
    settings.pluokka = 1;  // target 80
    settings.method = SectioningMethod::CumulativeDifference;
    const MeasurementPlotData data = measurementPlotData(steps(), settings);
    ASSERT_EQ(data.sections.size(), 3u);
    EXPECT_DOUBLE_EQ(data.target, 80.0);
    const PlotView p = viewOf(layoutMeasurementPlot(data, kBoxX, kBoxY, kBoxW, kBoxH));
    const PlotArea a = measurementPlotArea(kBoxX, kBoxY, kBoxW, kBoxH);

    // The stations span the area's width; bearing 0 is its bottom; the
    // first section's design value, 50, gives the vertical scale.
    const double gx = a.w / 1500.0;
    const auto design = opsOf(p, OpKind::Line, Tint::DarkGreen);
    ASSERT_EQ(design.size(), 3u);
    const double gy = (a.y + a.h - design[0].arg[1]) / 50.0;
    EXPECT_GT(gy, 0.0);
    const Scale s{gx, static_cast<double>(a.x), gy, static_cast<double>(a.y + a.h)};
    // Every point lies in a mark of its own: the points are 3 squares apart.
    ASSERT_EQ(p.marks.size(), 31u);
    for (std::size_t i = 0; i < data.points.size(); ++i) {
        const double px = s.X(data.points[i].station), py = s.Y(data.points[i].bearing);
        const PlotMark& m = p.marks[i];
        EXPECT_EQ(m.w, 3);
        EXPECT_EQ(m.h, 3);
        EXPECT_TRUE(px >= m.x - 1 && px <= m.x + m.w && py >= m.y - 1 && py <= m.y + m.h)
            << i << ": " << px << "," << py << " in " << m.x << "," << m.y;
    }
    // The highest value, 120, lies inside the area.
    EXPECT_GE(s.Y(120), a.y);

    // One design line a section, from its start to its end at its value.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(design[i].arg[0], s.X(data.sections[i].start), 1.0);
        EXPECT_NEAR(design[i].arg[2], s.X(data.sections[i].end), 1.0);
        EXPECT_NEAR(design[i].arg[1], s.Y(data.sections[i].designValue), 1.0);
        EXPECT_EQ(design[i].arg[1], design[i].arg[3]);
    }
    // A boundary between each two sections, the full height of the area.
    const auto bounds = opsOf(p, OpKind::Line, Tint::DarkGrey);
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_NEAR(bounds[0].arg[0], s.X(500), 1.0);
    EXPECT_NEAR(bounds[1].arg[0], s.X(1050), 1.0);
    EXPECT_EQ(bounds[0].arg[1], a.y);
    EXPECT_EQ(bounds[0].arg[3], a.y + a.h);

    // The target: one dashed line across the area, labelled.
    const auto target = opsOf(p, OpKind::Line, Tint::Red);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_NEAR(target[0].arg[1], s.Y(80), 1.0);
    EXPECT_EQ(target[0].arg[0], a.x);
    EXPECT_EQ(target[0].arg[2], a.x + a.w);
    bool dashedBefore = false;
    for (const FlatOp& op : p.ops) {
        if (op.kind == OpKind::Style)
            dashedBefore = op.arg[0] == kDashLine;
        if (op.kind == OpKind::Line && op.arg[1] == target[0].arg[1] && op.arg[0] == a.x) {
            EXPECT_TRUE(dashedBefore);
        }
    }
    const auto labels = opsOf(p, OpKind::Text, Tint::Red);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "Tavoite 80");

    // Ticks: the x labels name stations at their pixel, the y labels
    // bearings at theirs.
    std::set<std::string> xLabels;
    int yLabels = 0;
    for (const FlatOp& op : opsOf(p, OpKind::Text, Tint::Black)) {
        if (op.arg[2] == kTextCentre && op.arg[1] > a.y + a.h) {
            xLabels.insert(op.text);
            EXPECT_NEAR(op.arg[0], s.X(std::stod(op.text)), 1.0) << op.text;
        } else if (op.arg[2] == kTextRight && op.arg[0] < a.x) {
            ++yLabels;
            EXPECT_NEAR(op.arg[1], s.Y(std::stod(op.text)) + 4, 2.0) << op.text;
        }
    }
    EXPECT_TRUE(xLabels.count("0") && xLabels.count("500") && xLabels.count("1500"));
    EXPECT_GE(yLabels, 3);
    // The axis titles and the caption naming the method and its settings.
    const auto texts = opsOf(p, OpKind::Text, Tint::Black);
    EXPECT_EQ(texts.size(), xLabels.size() + yLabels + 3);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const FlatOp& op) {
        return op.text == "Kumulatiiviset erotukset, lyhin osuus 200 m, yhdistämisraja 10 %" &&
               op.arg[2] == kTextRight;
    }));

    // Nothing outside the box.
    for (const FlatOp& op : p.ops)
        if (op.kind == OpKind::Line || op.kind == OpKind::Text) {
            EXPECT_GE(op.arg[0], kBoxX);
            EXPECT_LE(op.arg[0], kBoxX + kBoxW);
            EXPECT_GE(op.arg[1], kBoxY);
            EXPECT_LE(op.arg[1], kBoxY + kBoxH);
        }
}

TEST(MeasurementPlotLayout, LongMeasurementIsMarkedOncePerSquare)
{
    MeasurementPlotData data;
    for (int i = 0; i < 100000; ++i)
        data.points.push_back({50.0 * i, 40.0 + (i * 7919 % 97)});
    // The cumulative difference method cuts this noise into many sections.
    SectioningSettings cda;
    cda.method = SectioningMethod::CumulativeDifference;
    data.sections = homogeneousSections(data.points, cda);
    const PlotView p = viewOf(layoutMeasurementPlot(data, 0, 0, 800, 400));
    const PlotArea a = measurementPlotArea(0, 0, 800, 400);
    // Marks on the 3-pixel grid, none overlapping another.
    std::set<std::pair<int, int>> squares;
    for (const PlotMark& m : p.marks) {
        EXPECT_EQ((m.x - a.x) % 3, 0);
        EXPECT_EQ((m.y - a.y) % 3, 0);
        EXPECT_EQ(m.w, 3);
        EXPECT_EQ(m.h % 3, 0);
        EXPECT_GE(m.x, a.x);
        EXPECT_LE(m.x, a.x + a.w);
        for (int y = m.y; y < m.y + m.h; y += 3)
            EXPECT_TRUE(squares.insert({m.x, y}).second) << m.x << "," << y;
    }
    EXPECT_LE(p.marks.size(), static_cast<std::size_t>((a.w / 3 + 2) * (a.h / 3 + 2)));
    // Every point's pixel is marked: a spread of them, the first and last.
    // The vertical scale from the labels of the lowest and highest ticks.
    const double gx = a.w / (50.0 * 99999);
    double topValue = 0, topY = 0, zeroY = 0;
    for (const FlatOp& op : opsOf(p, OpKind::Text, Tint::Black))
        if (op.arg[2] == kTextRight && op.arg[0] < a.x) {
            if (op.text == "0")
                zeroY = op.arg[1];
            if (std::stod(op.text) > topValue) {
                topValue = std::stod(op.text);
                topY = op.arg[1];
            }
        }
    ASSERT_GT(topValue, 0.0);
    const double gy = (zeroY - topY) / topValue;
    for (int i = 0; i < 100000; i += i < 99000 ? 997 : 1) {
        const double x = a.x + data.points[i].station * gx;
        const double y = a.y + a.h - data.points[i].bearing * gy;
        const bool found = std::any_of(p.marks.begin(), p.marks.end(), [&](const PlotMark& m) {
            return x >= m.x - 1 && x <= m.x + m.w && y >= m.y - 2 && y <= m.y + m.h + 1;
        });
        EXPECT_TRUE(found) << i;
    }
    // Every section's design value is drawn: as its own horizontal line, or
    // within the vertical stroke of the sections sharing its pixel column.
    const auto design = opsOf(p, OpKind::Line, Tint::DarkGreen);
    EXPECT_LT(design.size(), data.sections.size());
    for (std::size_t i = 0; i < data.sections.size(); i += 7) {
        const double x = a.x + (data.sections[i].start * gx);
        const double y = a.y + a.h - data.sections[i].designValue * gy;
        const bool drawn = std::any_of(design.begin(), design.end(), [&](const FlatOp& op) {
            if (op.arg[1] == op.arg[3] && op.arg[2] > op.arg[0])
                return x >= op.arg[0] - 1 && x <= op.arg[2] + 1 && std::fabs(y - op.arg[1]) <= 2;
            return op.arg[0] == op.arg[2] && std::fabs(x - op.arg[0]) <= 1 && y >= op.arg[1] - 2 &&
                   y <= op.arg[3] + 2;
        });
        EXPECT_TRUE(drawn) << "section " << i;
    }
}

// A left-out point is an open square about its pixel, not a mark; the
// caption names the designer's boundaries and the point.
TEST(MeasurementPlotLayout, LeftOutPointIsHollowAndNamed)
{
    SectioningSettings settings;
    settings.boundaries = {800};
    settings.excluded = {250};
    const MeasurementPlotData data = measurementPlotData(steps(), settings);
    EXPECT_EQ(data.caption, "Suunnittelijan rajat 0+800; pois jätetty 0+250");
    const PlotView p = viewOf(layoutMeasurementPlot(data, kBoxX, kBoxY, kBoxW, kBoxH));
    EXPECT_EQ(p.marks.size(), data.points.size() - 1);
    const auto blue = opsOf(p, OpKind::Line, Tint::Blue);
    ASSERT_EQ(blue.size(), 4u);
    const double px = measurementPlotPixel(data, kBoxX, kBoxY, kBoxW, kBoxH, 250);
    for (const FlatOp& op : blue) {
        EXPECT_NEAR((op.arg[0] + op.arg[2]) / 2.0, px, 4.0);
        EXPECT_LE(std::abs(op.arg[0] - op.arg[2]) + std::abs(op.arg[1] - op.arg[3]), 7);
    }
    // The pixel and the station are each other's inverse, the ends at the
    // area's edges.
    const PlotArea a = measurementPlotArea(kBoxX, kBoxY, kBoxW, kBoxH);
    EXPECT_NEAR(measurementPlotPixel(data, kBoxX, kBoxY, kBoxW, kBoxH, 0), a.x, 1e-9);
    EXPECT_NEAR(measurementPlotPixel(data, kBoxX, kBoxY, kBoxW, kBoxH, 1500), a.x + a.w, 1e-9);
    EXPECT_NEAR(measurementPlotStation(data, kBoxX, kBoxY, kBoxW, kBoxH, px), 250, 1e-9);
}

TEST(MeasurementPlotLayout, EmptyAndOnePointData)
{
    const PlotView none = viewOf(layoutMeasurementPlot(MeasurementPlotData{}, 0, 0, 400, 200));
    EXPECT_TRUE(none.marks.empty());
    bool said = false;
    for (const FlatOp& op : none.ops)
        said = said || op.text == "Ei mittausta";
    EXPECT_TRUE(said);

    const MeasurementPlotData one = measurementPlotData({{250, 45}}, SectioningSettings{});
    for (const auto& [w, h] : {std::pair{400, 200}, std::pair{5, 5}, std::pair{0, 0}}) {
        const PlotView p = viewOf(layoutMeasurementPlot(one, 3, 4, w, h));
        ASSERT_EQ(p.marks.size(), 1u);
        for (const FlatOp& op : p.ops)
            for (double v : op.arg)
                EXPECT_LE(std::abs(v), 32000);
    }
}

}  // namespace
