// Painter of the cross-section picture on the report page: replays a laid-out
// SectionPicture with cairo, as vector lines, arrowheads and text.
#pragma once

#include <cairo.h>

#include "section_drawing.h"

// Draws the picture into cr, whose user space must map one layout pixel to
// mmPerPixel millimetres on the page; line widths are set in millimetres.
// The white background of the layout is left out: the page is white.
void paintSectionPdf(cairo_t* cr, const SectionPicture& p, double mmPerPixel);

// The report's typeface.
constexpr const char* kReportFont = "DejaVu Sans";
