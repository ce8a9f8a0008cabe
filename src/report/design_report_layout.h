// What the design report's page says and where its cross-section goes: every
// text of the page as the window shows it, the drawing scale, the layout's
// box in millimetres and the names of the layers with their leaders.  Plain
// data worked out from the design; the PDF writer only draws it.
#pragma once

#include <string>
#include <vector>

#include "layer_detail.h"
#include "report_sheet.h"
#include "section_drawing.h"

struct Design;
struct ReportSource;

// The program as the report names it: in the title block, the PDF's
// metadata and the design basis.
constexpr const char* kReportProgram = "Ruvelko 1.0";

// The drawing scales of a road plan, largest first: 1:10, 1:20, 1:25, 1:50,
// 1:100, 1:200, 1:250, 1:500, ...  The denominator after n.
long nextScale(long n);
constexpr long kFirstScale = 10;

// The layout's pixels on paper, about: its 12-pixel numbers come out at 8.5 pt.
constexpr double kMillimetresPerPixel = 0.25;

// Font size of the layer names, mm (8 pt).
constexpr double kNameSizeMm = 8.0 * 25.4 / 72.0;

// A layer's name in the picture: its text from baseline (x, y) and a leader
// from (fromX, fromY) to a point inside its band (toX, toY); mm on the page.
struct LayerName {
    int row;  // 0-3: rows 1-4
    std::string text;
    double x, y;
    double fromX, fromY, toX, toY;
};

struct ReportSection {
    long scale = 0;  // 1:scale; 0 when no scale is stated (no section, or none fits)
    double mmPerPixel = kMillimetresPerPixel;
    double boxX = 0, boxY = 0;  // the layout's box (0, 0, boxW, boxH) on the page, mm
    int boxW = 0, boxH = 0;
    Picture picture;
    std::vector<LayerName> names;
    // The page area given to the picture, mm; nothing is drawn outside it.
    double areaX = 0, areaY = 0, areaW = 0, areaH = 0;

    // A point of the picture (layout pixels) on the page (mm).
    double pageX(double px) const { return boxX + px * mmPerPixel; }
    double pageY(double py) const { return boxY + py * mmPerPixel; }
};

// Lays the design's cross-section out at the largest scale at which the
// whole picture fits the page area (x, y, w, h), in mm, and names rows 1-4
// that have thickness.
ReportSection reportSection(const Design& d, double x, double y, double w, double h);

// The cross-section laid out at 1:scale in the page area, its box centred
// across it, the layers named; it may not fit.
ReportSection sectionAtScale(const Design& d, long scale, double x, double y, double w, double h);
// Everything the picture draws lies within its area (texts by an estimate
// of their width).
bool fitsItsArea(const ReportSection& r);

// The cross-section's area under its heading: from this far under the
// heading's baseline down to the bottom margin, at least kSectionLeastMm
// high, else on a sheet of its own.
constexpr double kSectionUnderHeadingMm = 4.0;
constexpr double kSectionLeastMm = 60.0;

// What a design's page says and how it is set: its texts and tables, then
// the sheets as printed, the cross-section on the last of them (the tables
// continue on further sheets where one does not hold them).
struct ReportPage {
    std::string classes;  // "Kantavuusluokka D (Hiekka), päällysrakenneluokka 3"
    std::string subgradeOrigin;  // how a measured design value was found, lines by "\n"; empty: none told
    std::string verdict;  // the target and whether it is reached; empty without a pavement class
    Table layers;         // rows 1-5 with thickness, the subgrade and the totals
    std::string legend;   // what a red modulus means; empty when none is capped
    std::string quantityInputs[3];  // road length, pavement width, side slope
    Table quantities;               // rows 1-4 with thickness and the totals
    std::string sectionHeading;     // "Poikkileikkaus 1:50 ..."
    ReportSection section;
    // The layer stack enlarged, right of the section, when a layer is too
    // thin to see at the section's scale; placed on the page (mm).
    LayerDetail detail;
    // As printed, each under its title block (the first sheet's is the
    // page's); the section and the detail are drawn on the last.
    std::vector<PageSheet> sheets;

    const TitleBlock& block() const { return sheets.front().block; }
};

// The title block of a page of the source: its title, the name of the
// design or road, and the source's file, date, designer, client, project
// number and page label; laid out.
TitleBlock titleBlockFor(const std::string& title, const std::string& name, const ReportSource& source);

// The page of one design under its title block, the section's line (when
// the source names one) under it.  A typed number is shown with its
// column's two decimals, every number as paper prints it (decimal comma);
// rows 1-4 of no thickness are left out of the layer table and of the
// quantities.  A page of several sheets is numbered "sivu 1/2", ... unless
// the source's page label stands.
ReportPage reportPage(const Design& d, const ReportSource& source);
