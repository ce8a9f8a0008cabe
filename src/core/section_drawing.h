// Layout of the cross-section picture: every line, polyline, arrowhead, text
// and style change that the drawing widget issues, as a Picture in pixels
// computed from the section geometry and the widget's box.  No drawing
// happens here; the painters replay the result.
#pragma once

#include "picture.h"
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

// The box a text of the picture takes, by an estimate of its font (about 0.6
// of the size a character, 0.8 of it above the baseline, 0.25 below).
struct TextBox {
    double left, top, right, bottom;
};
TextBox textBox(std::string_view utf8, double x, double baseline, double size);

// Whether the segment from (x1, y1) to (x2, y2) passes through the box.
bool segmentCrossesBox(double x1, double y1, double x2, double y2, const TextBox& b);

// Distance in pixels from a box to a segment (0 when they touch).
double boxToSegment(const TextBox& b, double x1, double y1, double x2, double y2);

// How far a caption of the printed page may stand from its dimension line,
// in font sizes.
constexpr double kCaptionReach = 3.0;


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
// The dimensions' numbers and captions carry their dimension line.  The
// window's coordinates are whole pixels (the lines, arrowheads and texts';
// the polylines' vertices keep their fractions), truncated towards zero
// after pinning to kPixelLimit.
Picture layoutSection(const SectionScene& scene, int x, int y, int w, int h, bool captionEvery = false);
// The same into `picture`, reusing its storage.
void layoutSection(const SectionScene& scene, int x, int y, int w, int h, bool captionEvery, Picture& picture);
