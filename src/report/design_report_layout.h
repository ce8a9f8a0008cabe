// What the design report's page says and where its cross-section goes: every
// text of the page as the window shows it, the drawing scale, the layout's
// box in millimetres and the names of the layers with their leaders.  Plain
// data worked out from the design; the PDF writer only draws it.
#pragma once

#include <string>
#include <vector>

#include "layer_detail.h"
#include "section_drawing.h"

struct Design;
struct ReportSource;

// The program as the report names it: in the title block, the PDF's
// metadata and the design basis.
constexpr const char* kReportProgram = "Ruvelko 1.0";

// The page, A4 portrait, in millimetres from its top left corner.
constexpr double kPageWidthMm = 210.0, kPageHeightMm = 297.0;
constexpr double kPageLeftMm = 15.0, kPageRightMm = 195.0, kPageTopMm = 15.0, kPageBottomMm = 282.0;
// The cross-section's heading and the area under it, down to the bottom margin.
constexpr double kSectionHeadingYMm = 183.0;
constexpr double kSectionTopMm = 187.0;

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

// An estimate of a text's width at a size: DejaVu Sans runs to about 0.6 of
// its size per character.
double textWidthEstimate(const std::string& utf8, double size);

// A row of the layer table or of the quantities: number, layer type and
// material, then three numbers.
struct ReportRow {
    std::string number, layer, material;
    std::string values[3];
    bool firstInRed = false;  // a capped modulus, red as in the window
    bool total = false;       // the totals row
    // The layer type and the material as printed, wrapped to their columns,
    // and the lines the row takes.
    std::vector<std::string> layerLines, materialLines;
    size_t lines = 1;
};

// A text in lines no wider than widthMm at the size (pt), by the width
// estimate: broken after a space or a dash, a word wider than the line
// broken where it must.  Every text of the report that could run past its
// room wraps by this.
std::vector<std::string> wrapText(const std::string& text, double widthMm, double pt);

// The title block's texts, a design's page's or a summary page's.
struct TitleBlock {
    std::string title, name, fileName, date;
    std::string designer, client, projectNumber, pageLabel;
    // Laid out by layOutTitleBlock: the values as printed in lines (name,
    // file, date, designer, client, project number, page) and the block's
    // bottom on the page, mm.
    std::vector<std::string> valueLines[7];
    double bottom = 0;
};
// The title block's second row (designer, client, project number, page),
// present when any of them is set; the content under the block moves down
// by its height.
constexpr double kTitleSecondRowMm = 12.0;
// The block's first row (the title) and its row of cells, mm.
constexpr double kTitleRowMm = 12.0, kTitleCellsMm = 16.0;
// The cells' left edges and the block's right edge, mm, on the first and
// the second row; their values' size (pt), and a wrapped value's further
// lines, mm apart.
constexpr double kTitleCellX[4] = {kPageLeftMm, 105, 160, kPageRightMm};
constexpr double kTitleSecondCellX[5] = {kPageLeftMm, 75, 125, 165, kPageRightMm};
constexpr double kTitleValuePt = 10, kTitleValueLineMm = 4.2;
// A value's room in the cell from x to next, mm.
constexpr double titleValueWidth(double x, double next) { return next - x - 6; }
// Wraps the block's values to their cells ("–" for none) and finds its
// bottom: its rows grow by the lines of values that wrap.
void layOutTitleBlock(TitleBlock& block);
// Whether the block has its second row.
bool hasSecondRow(const TitleBlock& block);

// The line naming the section of a road of several, under the title block
// (10 pt bold), and its further lines when it wraps.
constexpr double kSectionLineMm = 6.0, kSectionLinePt = 10, kSectionWrapMm = 4.2;
// A line under the classes telling where a measured design value came from (8 pt).
constexpr double kOriginLineMm = 4.2, kOriginPt = 8;
// The verdict's further lines when it wraps (10 pt).
constexpr double kVerdictPt = 10, kVerdictWrapMm = 4.2;

// The section page's tables, mm: the layer type's column from
// kTableLayerXMm, the material's from kTableMaterialXMm to
// kTableMaterialEndMm; rows kTableRowMm apart at kTableBodyPt, a wrapped
// cell's further lines kTableWrapMm apart.
constexpr double kTableLayerXMm = kPageLeftMm + 8, kTableMaterialXMm = 60, kTableMaterialEndMm = 110;
constexpr double kTableRowMm = 5.5, kTableWrapMm = 3.8, kTableBodyPt = 9;

struct ReportPage {
    std::string title;    // also the PDF's title
    std::string created;  // the PDF's creation time, ISO 8601; empty: now
    std::string name, fileName, date;
    std::string designer, client, projectNumber;
    std::string pageLabel;    // "sivu 2/4"; empty on a report of one page
    std::string sectionLine;  // "Tieosa 2/3: Savi, 0+800–1+500 (700.00 m)"; empty for a lone section
    double shiftMm = 0;       // how far the content under the title block moves down
    std::string classes;  // "Kantavuusluokka D (Hiekka), päällysrakenneluokka 3"
    std::string subgradeOrigin;  // how a measured design value was found, lines by "\n"; empty: none told
    std::string verdict;  // the target and whether it is reached; empty without a pavement class
    std::vector<ReportRow> layers;  // rows 1-5 with thickness, the subgrade and the totals
    std::string legend;   // what a red modulus means; empty when none is capped
    std::string quantityInputs[3];  // road length, pavement width, side slope
    std::vector<ReportRow> quantities;  // rows 1-4 with thickness and the totals
    std::string sectionHeading;     // "Poikkileikkaus 1:50 ..."
    ReportSection section;
    // The layer stack enlarged, right of the section, when a layer is too
    // thin to see at the section's scale; placed on the page (mm).
    LayerDetail detail;
    // As printed: the title block laid out, and the section's line, the
    // design value's origin and the verdict wrapped across the page.
    TitleBlock block;
    std::vector<std::string> sectionLines, originLines, verdictLines;
    // The tables leave the section too little room: it goes on a page of
    // its own under the title block, shiftMm then moving its heading there.
    bool sectionApart = false;
    TitleBlock apartBlock;  // that page's title block
};
// The least height of the section's area under the tables, mm.
constexpr double kSectionLeastMm = 60.0;

// A design's page's title block.
inline TitleBlock titleBlockOf(const ReportPage& page)
{
    TitleBlock b;
    b.title = page.title;
    b.name = page.name;
    b.fileName = page.fileName;
    b.date = page.date;
    b.designer = page.designer;
    b.client = page.client;
    b.projectNumber = page.projectNumber;
    b.pageLabel = page.pageLabel;
    return b;
}

// Whether the title block has its second row.
bool hasSecondTitleRow(const ReportPage& page);

// The page of one design.  A typed number is shown with its column's two
// decimals, every number as paper prints it (decimal comma); rows 1-4 of
// no thickness are left out of the layer table and of the quantities.
ReportPage reportPage(const Design& d, const ReportSource& source);
