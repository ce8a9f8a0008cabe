// Painters of the report's pictures with cairo: the cross-section (a laid-out
// SectionPicture as vector lines, arrowheads and text) and the road's strip
// along the chainage (a RoadStrip's bands, lines and texts).
#pragma once

#include <cairo.h>

#include "layer_detail.h"
#include "road_strip.h"
#include "section_drawing.h"

// Draws the picture into cr, whose user space must map one layout pixel to
// mmPerPixel millimetres on the page; line widths are set in millimetres.
// The white background of the layout is left out: the page is white.
void paintSectionPdf(cairo_t* cr, const SectionPicture& p, double mmPerPixel);

// The thin pen of the pictures on paper, mm: the window's one-pixel line.
constexpr double kThinPenMm = 0.18;
// Sets a colour of the pictures' layouts (FLTK's numbers: black, blue,
// white, and the measurement plot's red, green and grey) as cairo's source.
void setPictureColour(cairo_t* cr, int colour);

// The report's typeface.
constexpr const char* kReportFont = "DejaVu Sans";

// Draws the strip into cr, whose user space is the strip's own units
// (millimetres on the page): each band filled with its row's shade and
// outlined, then the lines and the texts.
void paintRoadStripPdf(cairo_t* cr, const RoadStrip& strip);

// Draws the layer stack's detail into cr, whose user space is millimetres on
// the page: each band shaded by its row as in the strip and outlined, the
// leaders, then the texts.
void paintLayerDetailPdf(cairo_t* cr, const LayerDetail& detail);
