// Painter of the measurement plot on the report page: replays a laid-out
// MeasurementPicture with cairo.
#pragma once

#include <cairo.h>

#include "measurement_plot.h"

// Draws the picture into cr, whose user space maps one layout pixel to
// mmPerPixel millimetres on the page (1 for an image surface in pixels).
void paintMeasurementPlotPdf(cairo_t* cr, const MeasurementPicture& p, double mmPerPixel);
