// The measurement plot's two painters on one layout: FLTK into an off-screen
// buffer (the MeasurementPlot widget's own drawing) and cairo into an image,
// each read back pixel by pixel: the points blue, the design values green,
// the target's dashes red, and white where the layout draws nothing.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "measurement_plot.h"
#include "report_painter.h"
#include "measurement_plot_view.h"

namespace {

const int kW = 500, kH = 260;

// The widget with its drawing callable from here.
struct OpenPlot : MeasurementPlot {
    using MeasurementPlot::MeasurementPlot;
    using MeasurementPlot::draw;
};

MeasurementPlotData stepData()
{
    std::vector<MeasurementPoint> p;
    for (int i = 0; i <= 30; ++i)
        p.push_back({50.0 * i, i <= 10 ? 40.0 : i <= 20 ? 120.0 : 60.0});
    SectioningSettings s;
    s.pluokka = 1;
    return measurementPlotData(p, s);
}

struct Rgb {
    int r, g, b;
};
using Pixel = std::function<Rgb(int x, int y)>;

bool blue(Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }
bool red(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool green(Rgb c) { return c.g > 100 && c.r < 60 && c.b < 60; }
bool white(Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }

void expectPlotPainted(const Picture& picture, const MeasurementPlotData& data, const Pixel& at)
{
    const std::vector<PictureOp> marks = measurementPlotMarks(picture);
    ASSERT_EQ(marks.size(), data.points.size()) << "the points lie apart";
    for (const PictureOp& m : marks)
        for (int x = static_cast<int>(m.v[0]); x < m.v[0] + m.v[2]; ++x)
            for (int y = static_cast<int>(m.v[1]); y < m.v[1] + m.v[3]; ++y)
                EXPECT_TRUE(blue(at(x, y))) << x << "," << y;
    int lineOps = 0;
    Tint colour = Tint::Black;
    for (const PictureOp& op : picture.ops) {
        if (op.kind == OpKind::Colour)
            colour = op.colour.tint;
        if (op.kind != OpKind::Line || (colour != Tint::Red && colour != Tint::DarkGreen))
            continue;
        ++lineOps;
        const int a[4] = {static_cast<int>(op.v[0]), static_cast<int>(op.v[1]), static_cast<int>(op.v[2]),
                          static_cast<int>(op.v[3])};
        // The middle third of the line, away from the marks at its ends.
        int coloured = 0, total = 0;
        for (int x = a[0] + (a[2] - a[0]) / 3; x < a[2] - (a[2] - a[0]) / 3; ++x) {
            // A one-pixel line may fall on the row above its coordinate.
            const Rgb c = at(x, a[1]), above = at(x, a[1] - 1);
            coloured += colour == Tint::Red ? red(c) || red(above) : green(c) || blue(c);
            ++total;
        }
        if (colour == Tint::Red)  // dashed: some of it, not all
            EXPECT_TRUE(coloured > total / 4 && coloured < total) << coloured << "/" << total;
        else
            EXPECT_GT(coloured, total * 9 / 10);
    }
    EXPECT_EQ(lineOps, static_cast<int>(data.sections.size()) + 1);
    // A corner of the plot area above everything stays white.
    const PlotArea area = measurementPlotArea(0, 0, kW, kH);
    EXPECT_TRUE(white(at(area.x + 3, area.y + 2)));
}

TEST(MeasurementPlotPainters, FltkPaintsTheLayout)
{
    Fl_Window window(kW, kH);
    OpenPlot plot(0, 0, kW, kH);
    window.end();
    plot.show(stepData());
    window.show();
    window.wait_for_expose();  // mapped and exposed, however long the server takes
    Fl::flush();
    window.make_current();
    const Fl_Offscreen buffer = fl_create_offscreen(kW, kH);
    fl_begin_offscreen(buffer);
    plot.draw();  // the widget's own drawing: layout, then the FLTK painter
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kW) * kH * 3);
    fl_read_image(rgb.data(), 0, 0, kW, kH);
    fl_end_offscreen();
    fl_delete_offscreen(buffer);
    ASSERT_FALSE(plot.picture().ops.empty());
    expectPlotPainted(plot.picture(), plot.data(), [&](int x, int y) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    });
}

TEST(MeasurementPlotPainters, CairoPaintsTheLayout)
{
    const MeasurementPlotData data = stepData();
    const Picture picture = layoutMeasurementPlot(data, 0, 0, kW, kH);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(surface);
    // A page's scale, a pixel of the layout a quarter millimetre and four
    // of the image: its thin pen is under a pixel, and still shows.
    cairo_scale(cr, 4, 4);
    paintPicturePdf(cr, picture, {0, 0, 0.25});
    cairo_surface_flush(surface);
    const unsigned char* data32 = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    expectPlotPainted(picture, data, [&](int x, int y) {
        const auto word = *reinterpret_cast<const std::uint32_t*>(data32 + y * stride + x * 4);
        return Rgb{static_cast<int>(word >> 16 & 0xFF), static_cast<int>(word >> 8 & 0xFF),
                   static_cast<int>(word & 0xFF)};
    });
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
