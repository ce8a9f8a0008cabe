// Painters of the report's pictures with cairo: any laid-out Picture (the
// cross-section, the road's strip, the measurement plot) placed on the page,
// and the layer stack's detail.
#pragma once

#include <cairo.h>

#include "layer_detail.h"
#include "picture.h"

// Where a picture stands on the page: the page point (mm) of the picture's
// origin and the millimetres of one of its units.
struct PagePlacement {
    double left = 0.0, top = 0.0;
    double mmPerUnit = 1.0;
};

// Draws the picture into cr, whose user space is millimetres on the page:
// pens in kPenMm, texts in the report's typeface at their size in the
// picture's units, runs of lines stroked and runs of rectangles filled as
// one path.  On an image surface nothing is smoothed and a line is at least
// a device pixel wide, so that level and upright lines show whole.
void paintPicturePdf(cairo_t* cr, const Picture& p, const PagePlacement& at);

// The report's typeface.
constexpr const char* kReportFont = "DejaVu Sans";

// Draws the layer stack's detail into cr, whose user space is millimetres on
// the page: each band shaded by its row as in the strip and outlined, the
// leaders, then the texts.
void paintLayerDetailPdf(cairo_t* cr, const LayerDetail& detail);
