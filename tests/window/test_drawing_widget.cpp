// The cross-section widget as FLTK runs it: a graphics driver that records
// every drawing call is made current, the real window's PlWidget::draw() runs
// into it, and the calls it issued are checked against the picture's layout
// for the same design and against hand-worked numbers of the worked example
// (pavement 4 m, slopes 1:2, layers 50/200/300/500 mm).

// GoogleTest before the device header: that one brings in Xlib, whose
// macros None and Bool would clash with names inside GoogleTest.
#include <gtest/gtest.h>

#include <FL/Fl_Device.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "section_drawing.h"
#include "section_geometry.h"
#include "window_fixture.h"

namespace {

// ------------------------------------------------------------ recording

// One drawing call as the graphics driver received it.  `args` holds the
// numbers in the order the call takes them; `text` the drawn string, or the
// dash list of a line style.
struct Call {
    std::string what;
    std::vector<double> args;
    std::string text;

    bool operator==(const Call& o) const
    {
        return what == o.what && args == o.args && text == o.text;
    }
    bool operator!=(const Call& o) const { return !(*this == o); }
};

void PrintTo(const Call& c, std::ostream* os)
{
    *os << c.what << "(";
    for (size_t i = 0; i < c.args.size(); ++i)
        *os << (i ? ", " : "") << c.args[i];
    if (c.what == "text")
        *os << ", \"" << c.text << "\"";
    else if (!c.text.empty()) {
        *os << ", dashes {";
        for (size_t i = 0; i < c.text.size(); ++i)
            *os << (i ? " " : "") << static_cast<int>(static_cast<unsigned char>(c.text[i]));
        *os << "}";
    }
    *os << ")";
}

std::string describe(const Call& c)
{
    std::ostringstream os;
    PrintTo(c, &os);
    return os.str();
}

using Calls = std::vector<Call>;

// Stands in for the display's driver: keeps every call, draws nothing.
// Calls the picture never needs are kept under their own names, so that any
// of them shows up as a difference.
class RecordingDriver : public Fl_Graphics_Driver {
public:
    Calls calls;

    // The colour and font are also kept as the base driver keeps them, so
    // that fl_color() answers as on the display.
    void color(Fl_Color c) override
    {
        Fl_Graphics_Driver::color(c);
        rec("color", c);
    }
    void color(uchar r, uchar g, uchar b) override { rec("color_rgb", r, g, b); }
    void font(Fl_Font face, Fl_Fontsize size) override
    {
        Fl_Graphics_Driver::font(face, size);
        rec("font", face, size);
    }
    void draw(const char* str, int n, int x, int y) override
    {
        add("text", {double(x), double(y)}, std::string(str, static_cast<size_t>(n)));
    }
    void draw(int angle, const char* str, int n, int x, int y) override
    {
        add("text_angle", {double(angle), double(x), double(y)},
            std::string(str, static_cast<size_t>(n)));
    }
    void rtl_draw(const char* str, int n, int x, int y) override
    {
        add("text_rtl", {double(x), double(y)}, std::string(str, static_cast<size_t>(n)));
    }
    using Fl_Graphics_Driver::draw;

protected:
    void rectf(int x, int y, int w, int h) override { rec("rectf", x, y, w, h); }
    void rect(int x, int y, int w, int h) override { rec("rect", x, y, w, h); }
    // A missing dash list is told apart from an empty one by the third number.
    void line_style(int style, int width, char* dashes) override
    {
        add("line_style", {double(style), double(width), dashes ? 1.0 : 0.0}, dashes ? dashes : "");
    }
    void line(int x, int y, int x1, int y1) override { rec("line", x, y, x1, y1); }
    void line(int x, int y, int x1, int y1, int x2, int y2) override
    {
        rec("line3", x, y, x1, y1, x2, y2);
    }
    void xyline(int x, int y, int x1) override { rec("xyline", x, y, x1); }
    void xyline(int x, int y, int x1, int y2) override { rec("xyline", x, y, x1, y2); }
    void xyline(int x, int y, int x1, int y2, int x3) override { rec("xyline", x, y, x1, y2, x3); }
    void yxline(int x, int y, int y1) override { rec("yxline", x, y, y1); }
    void yxline(int x, int y, int y1, int x2) override { rec("yxline", x, y, y1, x2); }
    void yxline(int x, int y, int y1, int x2, int y3) override { rec("yxline", x, y, y1, x2, y3); }
    void point(int x, int y) override { rec("point", x, y); }
    void loop(int x0, int y0, int x1, int y1, int x2, int y2) override
    {
        rec("loop", x0, y0, x1, y1, x2, y2);
    }
    void loop(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) override
    {
        rec("loop", x0, y0, x1, y1, x2, y2, x3, y3);
    }
    void polygon(int x0, int y0, int x1, int y1, int x2, int y2) override
    {
        rec("polygon", x0, y0, x1, y1, x2, y2);
    }
    void polygon(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) override
    {
        rec("polygon4", x0, y0, x1, y1, x2, y2, x3, y3);
    }
    void begin_points() override { rec("begin_points"); }
    void begin_line() override { rec("begin_line"); }
    void begin_loop() override { rec("begin_loop"); }
    void begin_polygon() override { rec("begin_polygon"); }
    void begin_complex_polygon() override { rec("begin_complex_polygon"); }
    void vertex(double x, double y) override { rec("vertex", x, y); }
    void transformed_vertex(double x, double y) override { rec("transformed_vertex", x, y); }
    void curve(double, double, double, double, double, double, double, double) override
    {
        rec("curve");
    }
    void circle(double x, double y, double r) override { rec("circle", x, y, r); }
    void arc(double x, double y, double r, double, double) override { rec("arc", x, y, r); }
    void arc(int x, int y, int w, int h, double, double) override { rec("arc", x, y, w, h); }
    void pie(int x, int y, int w, int h, double, double) override { rec("pie", x, y, w, h); }
    void gap() override { rec("gap"); }
    void end_points() override { rec("end_points"); }
    void end_line() override { rec("end_line"); }
    void end_loop() override { rec("end_loop"); }
    void end_polygon() override { rec("end_polygon"); }
    void end_complex_polygon() override { rec("end_complex_polygon"); }
    void push_clip(int x, int y, int w, int h) override { rec("push_clip", x, y, w, h); }
    void push_no_clip() override { rec("push_no_clip"); }
    void pop_clip() override { rec("pop_clip"); }

private:
    void add(const char* what, std::vector<double> args, std::string text = {})
    {
        calls.push_back({what, std::move(args), std::move(text)});
    }
    template <class... Number>
    void rec(const char* what, Number... n)
    {
        add(what, {static_cast<double>(n)...});
    }
};

// A drawing surface whose driver is the recorder.
class RecordingSurface : public Fl_Surface_Device {
public:
    explicit RecordingSurface(Fl_Graphics_Driver* driver) : Fl_Surface_Device(driver) {}
};

// Makes the recorder the current surface for its lifetime and puts the
// surface that was current back afterwards.
class Recording {
public:
    Recording() : previous_(Fl_Surface_Device::surface()), surface_(&driver_)
    {
        surface_.set_current();
    }
    ~Recording() { previous_->set_current(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    RecordingDriver& driver() { return driver_; }

private:
    Fl_Surface_Device* previous_;
    RecordingDriver driver_;
    RecordingSurface surface_;
};

// A colour that the picture never uses, current when the widget starts
// drawing, so that putting the caller's colour back is visible.
const Fl_Color kCallersColour = FL_DARK_GREEN;

// What the widget's draw() issues, starting with kCallersColour current.
Calls recordDraw(PlWidget* widget)
{
    Recording rec;
    fl_color(kCallersColour);
    rec.driver().calls.clear();
    widget->draw();
    return rec.driver().calls;
}

// ------------------------------------------------------------ the layout

struct Box {
    int x, y, w, h;
};

Box boxOf(const Fl_Widget* w)
{
    return {w->x(), w->y(), w->w(), w->h()};
}

// The calls that replaying `picture` in the box must produce: the box as the
// clip around the picture's own calls, then the caller's colour again.
Calls callsOf(const Picture& picture, const Box& b)
{
    Calls out;
    auto add = [&out](const char* what, std::vector<double> args, std::string text = {}) {
        out.push_back({what, std::move(args), std::move(text)});
    };
    // The cross-section's colours, face and line styles are FLTK's own.
    auto colourOf = [](const PictureColour& c) -> double {
        switch (c.tint) {
        case Tint::Black: return FL_BLACK;
        case Tint::White: return FL_WHITE;
        case Tint::Blue: return FL_BLUE;
        default: return -1;  // none other in the cross-section
        }
    };
    auto styleOf = [](LineKind k) -> double { return k == LineKind::DashDot ? FL_DASHDOT : k == LineKind::Dash ? FL_DASH : FL_SOLID; };
    add("push_clip", {double(b.x), double(b.y), double(b.w), double(b.h)});
    for (const PictureOp& op : picture.ops) {
        const double* a = op.v;
        const PicturePoint* v = picture.pointsOf(op);
        switch (op.kind) {
        case OpKind::Colour:
            add("color", {colourOf(op.colour)});
            break;
        case OpKind::FillRect:
            add("rectf", {a[0], a[1], a[2], a[3]});
            break;
        case OpKind::Polyline:
            add("begin_line", {});
            for (std::size_t i = 0; i < op.count; ++i)
                add("vertex", {v[i].x, v[i].y});
            add("end_line", {});
            break;
        case OpKind::Line:
            add("line", {a[0], a[1], a[2], a[3]});
            break;
        case OpKind::FillPolygon:
            EXPECT_EQ(op.count, 3u) << "the cross-section's polygons are arrowheads";
            add("polygon", {v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y});
            break;
        case OpKind::Font:
            add("font", {double(op.bold ? FL_HELVETICA_BOLD : FL_HELVETICA), op.size});
            break;
        case OpKind::Text:
            EXPECT_EQ(op.align, TextAlign::Left);
            add("text", {a[0], a[1]}, std::string(picture.textOf(op)));
            break;
        case OpKind::Style:
            add("line_style", {styleOf(op.style.kind), op.style.width, op.style.dashes[0] ? 1.0 : 0.0},
                op.style.dashes);
            break;
        }
    }
    add("pop_clip", {});
    add("color", {double(kCallersColour)});
    return out;
}

// Both call lists the same, naming the first call where they part.
::testing::AssertionResult sameCalls(const Calls& got, const Calls& want)
{
    const size_t n = std::min(got.size(), want.size());
    for (size_t i = 0; i < n; ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure()
                   << "call " << i << ": drawn " << describe(got[i]) << ", laid out "
                   << describe(want[i]);
    if (got.size() != want.size())
        return ::testing::AssertionFailure()
               << got.size() << " calls drawn, " << want.size() << " laid out; first extra: "
               << describe(got.size() > n ? got[n] : want[n]);
    return ::testing::AssertionSuccess();
}

// ------------------------------------------------------------ designs

// A design as the user enters it: bearing class (1 = A, level ground; 2-6 =
// B-F, with ditches), the four layer thicknesses in mm, the pavement width in
// m and the slope n of 1:n, all as typed.
struct Design {
    const char* name;
    int bearingClass;
    const char* thick[4];
    const char* width;
    const char* slope;
};

void PrintTo(const Design& d, std::ostream* os)
{
    *os << d.name;
}

float typed(const char* text)
{
    return std::strtof(text, nullptr);
}

// The scene of a design, worked out from what was typed: half the width, the
// gradient 1/n for the side slope and both ditch walls, the constant 5 %
// crossfall and 0.5 m deep ditches.
SectionScene sceneOf(const Design& d)
{
    const LayerThicknesses t{typed(d.thick[0]), typed(d.thick[1]), typed(d.thick[2]),
                             typed(d.thick[3])};
    const double W = static_cast<double>(typed(d.width)) * 0.5;
    const double k = 1.0 / static_cast<double>(typed(d.slope));
    SectionScene sn{};
    sn.g = crossSection(t, W, 0.05, k);
    sn.W = W;
    sn.s = 0.05;
    sn.k = k;
    sn.ditchDepth = 0.5;
    sn.ditchInnerSlope = k;
    sn.ditchOuterSlope = k;
    sn.levelGround = d.bearingClass == 1;
    sn.row3HasThickness = t.t3 > 0;
    sn.row4HasThickness = t.t4 > 0;
    return sn;
}

const Design kWorkedExampleB{"WorkedExampleB", 2, {"50", "200", "300", "500"}, "4", "2"};

// The real window, filled for a bearing class with pavement class 1 and then
// given a design through its fields, one Enter at a time.
class DrawingWidget : public WindowTest {
protected:
    void enterDesign(const Design& d)
    {
        fill(d.bearingClass, 1);
        enter(win->pavementWidth, d.width);
        enter(win->ditchSlope, d.slope);
        PP_Input* const fields[] = {win->thick1, win->thick2, win->thick3, win->thick4};
        for (int i = 0; i < 4; ++i)
            enter(fields[i], d.thick[i]);
    }

    Calls draw() { return recordDraw(win->plWidget); }
};

// ------------------------------------------------------------ the layout, replayed

class WidgetDrawsTheLayout : public DrawingWidget, public ::testing::WithParamInterface<Design> {};

TEST_P(WidgetDrawsTheLayout, EveryCallOfTheLayoutInOrderInsideTheClip)
{
    const Design& d = GetParam();
    enterDesign(d);
    const Box b = boxOf(win->plWidget);
    const Picture picture = layoutSection(sceneOf(d), b.x, b.y, b.w, b.h);
    ASSERT_GT(picture.ops.size(), 2u) << "the design has a section to draw";
    EXPECT_TRUE(sameCalls(draw(), callsOf(picture, b)));
}

const Design kDesigns[] = {
    kWorkedExampleB,
    {"WorkedExampleA", 1, {"50", "200", "300", "500"}, "4", "2"},
    {"NoFilterLayer", 2, {"50", "200", "300", "0"}, "4", "2"},
    {"BaseOnFormation", 4, {"50", "200", "0", "0"}, "4", "2"},
    {"NoSubBaseButFilter", 1, {"50", "200", "0", "500"}, "4", "2"},
    {"NoWearingCourse", 2, {"0", "200", "300", "500"}, "4", "2"},
    {"WideGentleSlope", 3, {"50", "100", "170", "200"}, "7.5", "4"},
    {"NarrowSteepSlope", 6, {"50", "300", "260", "270"}, "3", "1.5"},
};

INSTANTIATE_TEST_SUITE_P(WidgetDesigns, WidgetDrawsTheLayout, ::testing::ValuesIn(kDesigns),
                         [](const ::testing::TestParamInfo<Design>& info) {
                             return std::string(info.param.name);
                         });

// The widget draws into its own box wherever the window puts it.
TEST_F(DrawingWidget, FollowsTheBoxWhenMoved)
{
    enterDesign(kWorkedExampleB);
    win->plWidget->resize(100, 50, 800, 300);
    const Box b{100, 50, 800, 300};
    const Calls calls = draw();
    const Picture picture = layoutSection(sceneOf(kWorkedExampleB), b.x, b.y, b.w, b.h);
    EXPECT_TRUE(sameCalls(calls, callsOf(picture, b)));
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], (Call{"push_clip", {100, 50, 800, 300}, {}}));
    EXPECT_EQ(calls[2], (Call{"rectf", {100, 50, 800, 300}, {}}));
    // Symmetric extent: the centre line is the box's middle, x + w/2.
    bool centreLine = false;
    for (const Call& c : calls)
        if (c.what == "line" && c.args[0] == 500 && c.args[2] == 500)
            centreLine = true;
    EXPECT_TRUE(centreLine);
}

// Road length and mass coefficients are quantities only: the picture stays.
TEST_F(DrawingWidget, QuantityInputsLeaveThePictureAlone)
{
    enterDesign(kWorkedExampleB);
    const Calls before = draw();
    enter(win->roadLength, "250");
    enter(win->massCoef2, "1.9");
    EXPECT_TRUE(sameCalls(draw(), before));
}

// On screen, an edit that changes nothing the picture shows leaves the
// drawing undamaged; a new thickness or slope asks for a redraw.
TEST_F(DrawingWidget, RedrawsOnlyWhenThePictureChanges)
{
    win->show();
    win->wait_for_expose();  // mapped and exposed: then drawn once
    Fl::flush();
    const struct {
        PP_Input* PlWindow::*field;
        const char* text;
        bool redraws;
    } edits[] = {{&PlWindow::ymod2, "120", false},     {&PlWindow::roadLength, "25", false},
                 {&PlWindow::ymod5, nullptr, false},    {&PlWindow::thick3, "150", true},
                 {&PlWindow::ditchSlope, "3", true},   {&PlWindow::pavementWidth, "5", true},
                 {&PlWindow::pavementWidth, nullptr, false}};
    for (const auto& e : edits) {
        Fl::flush();
        ASSERT_EQ(win->plWidget->damage(), 0);
        if (e.text)
            enter(win->*e.field, e.text);
        else
            enter(win->*e.field);
        EXPECT_EQ(win->plWidget->damage() != 0, e.redraws) << (e.text ? e.text : "unchanged");
    }
    win->hide();
}

// ------------------------------------------------------------ hand-worked numbers

// The worked example in class B, worked by hand.  Layers 1.05 m in all, so
// the slope run D = 1.05 / (0.5 - 0.05) = 2.3333 and the formation half-width
// B = 2 + D = 4.3333; the surface crown z0 = 0.5 D + 0.05 * 2 = 1.2667.  The
// margin beside each toe holds a ditch, 1 m in and 1 m out, and 0.5 m of
// ground: E = 2.5.  The box (42, 307, 1144, 450) spends its middle 90 %
// (x 99.2 .. 1128.8) on 2B + 2E = 13.6667 m: G = 75.3366 px/m; the left toe
// at H = 99.2 + 2.5 G = 287.54; the toe level at F = 307 + 225 + (z0 - 0.5) /
// 2 * G = 560.88.  Row unit u = 450 / 20 = 22.5.
class WidgetWorkedExample : public DrawingWidget {
protected:
    void SetUp() override
    {
        DrawingWidget::SetUp();
        enterDesign(kWorkedExampleB);
        calls = draw();
    }

    // The vertices of the n-th polyline drawn.
    std::vector<std::vector<double>> polyline(int n) const
    {
        std::vector<std::vector<double>> v;
        int seen = -1;
        bool inside = false;
        for (const Call& c : calls) {
            if (c.what == "begin_line")
                inside = ++seen == n;
            else if (c.what == "end_line")
                inside = false;
            else if (inside && c.what == "vertex")
                v.push_back(c.args);
        }
        return v;
    }

    std::vector<const Call*> all(const char* what) const
    {
        std::vector<const Call*> v;
        for (const Call& c : calls)
            if (c.what == what)
                v.push_back(&c);
        return v;
    }

    Calls calls;
};

TEST_F(WidgetWorkedExample, WhiteBoxClippedToTheWidget)
{
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], (Call{"push_clip", {42, 307, 1144, 450}, {}}));
    EXPECT_EQ(calls[1], (Call{"color", {double(FL_WHITE)}, {}}));
    EXPECT_EQ(calls[2], (Call{"rectf", {42, 307, 1144, 450}, {}}));
    // The clip is taken off and the caller's colour put back at the end.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[calls.size() - 2], (Call{"pop_clip", {}, {}}));
    EXPECT_EQ(calls.back(), (Call{"color", {double(kCallersColour)}, {}}));
    EXPECT_EQ(all("push_clip").size(), 1u);
    EXPECT_EQ(all("pop_clip").size(), 1u);
}

TEST_F(WidgetWorkedExample, OnlyWhiteBlackAndBlue)
{
    const auto colours = all("color");
    for (size_t i = 0; i + 1 < colours.size(); ++i) {
        const auto c = static_cast<Fl_Color>(colours[i]->args[0]);
        EXPECT_TRUE(c == FL_WHITE || c == FL_BLACK || c == FL_BLUE) << "colour " << c;
    }
}

TEST_F(WidgetWorkedExample, OutlineThroughToesEdgesAndCrowns)
{
    // Toe, formation crown, toe, right pavement edge, surface crown, left
    // pavement edge, back to the toe.
    const double expected[7][2] = {{287.54, 560.88}, {614.0, 544.56}, {940.46, 560.88},
                                   {764.67, 472.99}, {614.0, 465.45}, {463.33, 472.99},
                                   {287.54, 560.88}};
    const auto outline = polyline(0);
    ASSERT_EQ(outline.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(outline[i][0], expected[i][0], 0.01) << "vertex " << i;
        EXPECT_NEAR(outline[i][1], expected[i][1], 0.01) << "vertex " << i;
    }
    // The outline is black.
    const Call black{"color", {double(FL_BLACK)}, {}};
    const auto blackAt = std::find(calls.begin(), calls.end(), black);
    const auto firstLine = std::find(calls.begin(), calls.end(), Call{"begin_line", {}, {}});
    EXPECT_TRUE(blackAt < firstLine);
}

TEST_F(WidgetWorkedExample, LeftDitchBottomBelowTheToe)
{
    // 1 m out from the toe (d / k_in = 0.5 / 0.5) and 0.5 m down.
    const auto ditch = polyline(1);
    ASSERT_EQ(ditch.size(), 4u);
    EXPECT_NEAR(ditch[2][0], 287.54 - 75.3366, 0.01);
    EXPECT_NEAR(ditch[2][1], 560.88 + 0.5 * 75.3366, 0.01);
    EXPECT_NEAR(ditch[3][0], 287.54, 0.01);
    EXPECT_NEAR(ditch[3][1], 560.88, 0.01);
}

TEST_F(WidgetWorkedExample, CentreLineDashDotAcrossTheBox)
{
    // x = 42 + 1144 / 2 = 614; from y + h - 2u = 712 up to y + u / 2 = 318.
    const Call centre{"line", {614, 712, 614, 318}, {}};
    const auto at = std::find(calls.begin(), calls.end(), centre);
    ASSERT_NE(at, calls.end()) << "no centre line at x 614 from y 712 to 318";
    ASSERT_TRUE(at > calls.begin() && at + 1 < calls.end());
    const Call dashDot{"line_style", {double(FL_DASHDOT), 2, 1}, std::string{2, 20, 10, 20}};
    EXPECT_EQ(*(at - 1), dashDot);
    EXPECT_EQ(*(at + 1), (Call{"line_style", {double(FL_SOLID), 0, 0}, {}}));
}

TEST_F(WidgetWorkedExample, DimensionRowsAndTheirLengths)
{
    // Rows at F + u, F + 2u, F + 3u from the centre line to the right end of
    // the bottoms of rows 1-3; row 4 toe to toe.
    const struct {
        double x1, y, x2;
    } rows[] = {
        {614, 583, 614 + (4.3333 - 2.2222) * 75.3366},  // bottom of row 1, X1 = 2.2222
        {614, 605, 614 + (4.3333 - 1.7778) * 75.3366},  // bottom of row 2, X2 = 1.7778
        {614, 628, 614 + (4.3333 - 1.1111) * 75.3366},  // bottom of row 3, X3 = 1.1111
        {287, 650, 940},                                // formation, toe to toe
    };
    const auto lines = all("line");
    for (const auto& r : rows) {
        bool found = false;
        for (const Call* c : lines)
            if (c->args[0] == r.x1 && c->args[1] == r.y && c->args[3] == r.y &&
                std::fabs(c->args[2] - r.x2) <= 1.0)
                found = true;
        EXPECT_TRUE(found) << "no row line at y " << r.y << " from x " << r.x1 << " to " << r.x2;
    }

    // Half-widths B - X1, B - X2, B - X3, the formation 2B, the pavement 2W
    // and the ditch bottom from the centre line B + 1, one decimal each.
    std::vector<std::string> numbers;
    for (const Call* c : all("text"))
        if (c->text.find(' ') == std::string::npos)
            numbers.push_back(c->text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"2.1", "2.6", "3.2", "8.7", "4.0", "5.3"}));
}

TEST_F(WidgetWorkedExample, PavementWidthAboveTheCrown)
{
    // Two row units above the crown: 465.45 - 45 = 420; between the pavement
    // edges at x 463 and 764.
    EXPECT_NE(std::find(calls.begin(), calls.end(), Call{"line", {463, 420, 764, 420}, {}}),
              calls.end());
    // Arrowheads at both ends, 8 px long, 8 px wide.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        Call{"polygon", {463, 420, 471, 416, 471, 424}, {}}),
              calls.end());
    // Captions: the pavement's at (xc - 70, yt - 0.9 u) = (544, 400), the
    // formation's at (mid - 84, F + 4u + 0.8u) = (530, 668), both 14 pt.
    int captions = 0;
    for (size_t i = 1; i < calls.size(); ++i)
        if (calls[i].what == "text" && calls[i].text.find(' ') != std::string::npos) {
            ++captions;
            EXPECT_EQ(calls[i - 1], (Call{"font", {double(FL_HELVETICA), 14}, {}}));
            const bool atKnownPlace = (calls[i].args == std::vector<double>{544, 400}) ||
                                      (calls[i].args == std::vector<double>{530, 668});
            EXPECT_TRUE(atKnownPlace) << describe(calls[i]);
        }
    EXPECT_EQ(captions, 2);
}

TEST_F(WidgetWorkedExample, PictureFitsTheBox)
{
    const Box b{42, 307, 1144, 450};
    auto inside = [&b](double x, double y) {
        return x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h;
    };
    for (const Call& c : calls) {
        if (c.what == "line" || c.what == "polygon" || c.what == "vertex" || c.what == "text") {
            for (size_t i = 0; i + 1 < c.args.size(); i += 2)
                EXPECT_TRUE(inside(c.args[i], c.args[i + 1])) << describe(c);
        }
    }
}

// ------------------------------------------------------------ no section

// Slopes with which the side slope never meets the formation (not steeper
// than the 5 % crossfall, or no number at all).
class WidgetInvalidSlope : public DrawingWidget,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(WidgetInvalidSlope, WhiteBoxAndOneLineNoteInside)
{
    enterDesign(kWorkedExampleB);
    enter(win->ditchSlope, GetParam());
    const Calls calls = draw();

    const Box b = boxOf(win->plWidget);
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0], (Call{"push_clip", {42, 307, 1144, 450}, {}}));
    EXPECT_EQ(calls[1], (Call{"color", {double(FL_WHITE)}, {}}));
    EXPECT_EQ(calls[2], (Call{"rectf", {42, 307, 1144, 450}, {}}));
    EXPECT_EQ(calls[3], (Call{"color", {double(FL_BLACK)}, {}}));
    EXPECT_EQ(calls[4].what, "font");
    const Call& note = calls[5];
    ASSERT_EQ(note.what, "text");
    EXPECT_EQ(calls[6], (Call{"pop_clip", {}, {}}));
    EXPECT_EQ(calls[7], (Call{"color", {double(kCallersColour)}, {}}));

    // One line of words, no number that is not a number.
    EXPECT_FALSE(note.text.empty());
    EXPECT_EQ(note.text.find('\n'), std::string::npos);
    for (const char* bad : {"nan", "inf", "NAN", "INF"})
        EXPECT_EQ(note.text.find(bad), std::string::npos) << note.text;

    // The whole note, measured in its font on the display, lies in the box.
    fl_font(static_cast<Fl_Font>(calls[4].args[0]), static_cast<Fl_Fontsize>(calls[4].args[1]));
    const int x = static_cast<int>(note.args[0]);
    const int y = static_cast<int>(note.args[1]);
    EXPECT_GE(x, b.x);
    EXPECT_LE(x + fl_width(note.text.c_str()), b.x + b.w);
    EXPECT_GE(y - fl_height() + fl_descent(), b.y);
    EXPECT_LE(y + fl_descent(), b.y + b.h);

    // And it is what the layout gives for this scene.
    Design d = kWorkedExampleB;
    d.slope = GetParam();
    EXPECT_TRUE(sameCalls(calls, callsOf(layoutSection(sceneOf(d), b.x, b.y, b.w, b.h), b)));
}

// Back to a slope that works, the full picture returns.
TEST_P(WidgetInvalidSlope, ValidSlopeAgainRestoresThePicture)
{
    enterDesign(kWorkedExampleB);
    const Calls before = draw();
    enter(win->ditchSlope, GetParam());
    draw();
    enter(win->ditchSlope, "2");
    EXPECT_TRUE(sameCalls(draw(), before));
}

INSTANTIATE_TEST_SUITE_P(WidgetSlopes, WidgetInvalidSlope,
                         ::testing::Values("25", "20", "0", "-2", "1e30", "x"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string s = info.param;
                             if (s == "x")
                                 return std::string("NoNumber");
                             std::string name = "N";
                             for (char c : s)
                                 name += (c == '-') ? 'm' : c;
                             return name;
                         });

}  // namespace
