// What the report of a road says and where: its summary pages (the title
// block, the sections table, the materials and their cost, the strip along
// the chainage), then one page per section as a design's report has it,
// every page numbered; a road sectioned from a bearing measurement has the
// measurement's plot on its summary.  Plain data worked out from the road; the PDF writer
// only draws it.
#pragma once

#include <string>
#include <vector>

#include "design_report_layout.h"
#include "measurement_plot.h"
#include "road_strip.h"

struct Road;

// A summary sheet: its title block, texts and rules, and the pictures on it.
struct SummaryPage : PageSheet {
    bool hasStrip = false;
    RoadStrip strip;
    // The measurement's plot, laid out in pixels from (0, 0) and drawn with
    // its top left at (plotX, plotY) mm, a pixel kPlotMmPerPixel mm.
    bool hasPlot = false;
    Picture plot;
    double plotX = 0, plotY = 0;
};

// The whole report, in page order: the summary pages, then the sections'.
struct ReportDocument {
    std::string pdfTitle;
    std::string created;  // ISO 8601; empty: now
    std::vector<SummaryPage> summary;
    std::vector<ReportPage> sections;
};

// The strip's height on the summary page, mm, and the size of its texts.
constexpr double kStripHeightMm = 48.0;
constexpr double kStripTextMm = 2.3;

// The measurement plot on the summary page: its box in layout pixels and
// the millimetres of one pixel (the plot spans the page's width).
constexpr int kPlotWidthPx = 720, kPlotHeightPx = 280;
constexpr double kPlotMmPerPixel = (kPageRightMm - kPageLeftMm) / kPlotWidthPx;

// The road's report.  A road of one section without a measurement is that section's page alone,
// as a design's report, with the road's title block; a road of several
// (or with one) has its summary first.  The tables run on to further summary pages when
// one does not hold them.
ReportDocument roadReport(const Road& road, const ReportSource& source);
