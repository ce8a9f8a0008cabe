// Layout of the cross-section picture: every line, polyline, arrowhead, text
// and style change that the drawing widget issues, as plain numbers computed
// from the section geometry and the widget's box.  No drawing happens here;
// section_painter replays the result with FLTK.
#pragma once

#include "section_geometry.h"

// What the picture depends on besides the widget's box.
struct SectionScene {
    SectionGeometry g;
    double W;                // half pavement width, m
    double s;                // crossfall
    double k;                // side-slope gradient
    double ditchDepth;       // d, m
    double ditchInnerSlope;  // k_in
    double ditchOuterSlope;  // k_out
    bool levelGround;        // bearing class A: no ditches
    bool row3HasThickness;   // decided from the thickness fields
    bool row4HasThickness;
};

// One drawing call of the picture.
enum class DrawKind {
    Color,      // fl_color(arg[0])
    RectFill,   // fl_rectf(arg[0], arg[1], arg[2], arg[3])
    Polyline,   // fl_begin_line(), fl_vertex(vx[i], vy[i]) for each vertex, fl_end_line()
    Line,       // fl_line(arg[0], arg[1], arg[2], arg[3])
    Triangle,   // fl_polygon(arg[0] .. arg[5]): a filled arrowhead
    Font,       // fl_font(arg[0], arg[1]): face, size
    Text,       // fl_draw(text, arg[0], arg[1]): baseline at arg[1]
    LineStyle,  // fl_line_style(arg[0], arg[1], dashes), no dash list when dashes is empty
};

struct DrawOp {
    static constexpr int kMaxVertices = 7;
    static constexpr int kTextSize = 100;
    static constexpr int kDashSize = 8;

    DrawKind kind;
    int arg[6];                 // integer arguments in the order the call takes them
    int vertexCount;            // Polyline only
    double vx[kMaxVertices];
    double vy[kMaxVertices];
    char text[kTextSize];       // Text only: UTF-8, zero-terminated
    char dashes[kDashSize];     // LineStyle only: zero-terminated dash lengths
};

// The dimension line a text of the picture tells the length of, in pixels;
// set only for the dimensions' numbers and captions.
struct CaptionAnchor {
    bool set;
    double x1, y1, x2, y2;
};

// The whole picture, in drawing order.  Fixed capacity: laying out allocates
// nothing.
struct SectionPicture {
    static constexpr int kCapacity = 100;
    DrawOp ops[kCapacity];
    CaptionAnchor anchor[kCapacity];  // by the index of a Text call
    int count;
};

// The box a text of the picture takes, by an estimate of its font (about 0.6
// of the size a character, 0.8 of it above the baseline, 0.25 below).
struct TextBox {
    double left, top, right, bottom;
};
TextBox textBox(const char* utf8, double x, double baseline, double size);

// Whether the segment from (x1, y1) to (x2, y2) passes through the box.
bool segmentCrossesBox(double x1, double y1, double x2, double y2, const TextBox& b);

// Distance in pixels from a box to a segment (0 when they touch).
double boxToSegment(const TextBox& b, double x1, double y1, double x2, double y2);

// How far a caption of the printed page may stand from its dimension line,
// in font sizes.
constexpr double kCaptionReach = 3.0;

// Line styles of LineStyle calls: FLTK's FL_SOLID and FL_DASHDOT, which live
// in the drawing header that this layout does not include.
constexpr int kSolidLine = 0;
constexpr int kDashDotLine = 3;
// Colours of Color calls and the face of Font calls, by FLTK's numbers
// (FL_BLACK, FL_BLUE, FL_WHITE, FL_HELVETICA): the window's painter passes
// them on as they are, the PDF's painter maps them.
constexpr int kPictureBlack = 56;
constexpr int kPictureBlue = 216;
constexpr int kPictureWhite = 255;
constexpr int kPictureFace = 0;

// Every pixel coordinate of the picture lies within [-kPixelLimit,
// kPixelLimit]: the X11 protocol carries 16-bit coordinates, so anything
// farther out is pinned to this range before it becomes an int.
constexpr double kPixelLimit = 32000.0;

// How the picture maps the section's metres (ξ from the left toe to the
// right, z upwards from the toe level) to the pixels of its box: the ground
// from ditch to ditch fills the middle 90 % of the width, and the box's
// vertical middle shows the height halfway between the ditch bottom level
// and the surface crown.
struct SectionScale {
    double G, H, F;  // pixels per metre on both axes; screen x of the left toe; screen y of the toe level
    double X(double xi) const { return xi * G + H; }
    double Y(double z) const { return z * (-G) + F; }
};
SectionScale sectionScale(const SectionScene& scene, int x, int y, int w, int h);

// Metres of ground drawn beyond each toe: the ditch and 0.5 m beyond it, or
// 0.5 m of level ground on bearing class A.
double groundMargin(const SectionScene& scene);
// Metres from the left end of the drawn ground to its right end.
double groundExtent(const SectionScene& scene);

// Lays the cross-section out in the box (x, y, w, h).  When the section has no
// geometry (side slope not steeper than the crossfall, or a value that is not
// a number) the picture is the white box with one line of text saying so.
// With captionEvery (the printed page) every dimension says what it
// measures: the half-widths at the layer bottoms and the ditch's distance
// from the centre line as well as the two captioned widths.
SectionPicture layoutSection(const SectionScene& scene, int x, int y, int w, int h, bool captionEvery = false);
