// A sheet of the report as printed, and the one way every page of it is set:
// the paper and its margins, the font scale, the title block, texts and
// rules placed in millimetres, and the table engine that flows a table's
// rows down the sheets, its heading and header repeated on each sheet it
// continues on.  Plain data; the PDF writer only draws it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "picture.h"

// The page, A4 portrait, in millimetres from its top left corner.
constexpr double kPageWidthMm = 210.0, kPageHeightMm = 297.0;
constexpr double kPageLeftMm = 15.0, kPageRightMm = 195.0, kPageTopMm = 15.0, kPageBottomMm = 282.0;

// The report's font scale, points: every text of every page is one of these.
constexpr double kTitlePt = 14;    // the title block's title
constexpr double kHeadingPt = 11;  // a table's or a picture's heading
constexpr double kBodyPt = 8.5;    // table cells, the title block's values, the page's lines
constexpr double kSmallPt = 7.5;   // column names and units, labels, notes

constexpr double mmOfPoints(double pt) { return pt * 25.4 / 72.0; }
// A text's further lines, baseline to baseline, and a table row's height:
// both from the font's size.
constexpr double lineStepMm(double pt) { return 1.2 * mmOfPoints(pt); }
constexpr double rowStepMm(double pt) { return 1.7 * mmOfPoints(pt); }
// Below a heading's baseline to the next baseline.
constexpr double kHeadingStepMm = 2 * mmOfPoints(kHeadingPt);

// An estimate of a text's width at a size (mm): DejaVu Sans runs to about
// 0.6 of its size per character.
double textWidthEstimate(const std::string& utf8, double size);
// A picture's texts as paper prints them: numbers with a decimal comma and
// grouped digits, any stray byte a replacement character.
void paperTexts(Picture& p);

// A text in lines no wider than widthMm at the size (pt), by the width
// estimate: broken after a space or a dash, a word wider than the line
// broken where it must.  Every text of the report that could run past its
// room wraps by this.
std::vector<std::string> wrapText(const std::string& text, double widthMm, double pt);

// Removes the last UTF-8 character: its continuation bytes, then its lead
// byte.  The layout's and the painter's shortening alike.
inline void dropLastCharacter(std::string& s)
{
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty())
        s.pop_back();
}

// A text cut short with "…" to no wider than widthMm at the size (pt), by
// the width estimate; as it is when it fits.
std::string shortenedText(const std::string& text, double widthMm, double pt);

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
// the second row; a wrapped value's further lines, mm apart.
constexpr double kTitleCellX[4] = {kPageLeftMm, 105, 160, kPageRightMm};
constexpr double kTitleSecondCellX[5] = {kPageLeftMm, 75, 125, 165, kPageRightMm};
constexpr double kTitleValueLineMm = lineStepMm(kBodyPt);
// A value's room in the cell from x to next, mm.
constexpr double titleValueWidth(double x, double next) { return next - x - 6; }
// Mends the block's texts for print, wraps its values to their cells ("–"
// for none) and finds its bottom: its rows grow by the lines of values
// that wrap.
void layOutTitleBlock(TitleBlock& block);
// Whether the block has its second row.
bool hasSecondRow(const TitleBlock& block);
// Numbers the blocks' pages in order, "sivu 1/N" to "sivu N/N", and lays
// them out again.  The label never wraps, so no block grows by it when
// its page was set with a label already.
void numberPages(const std::vector<TitleBlock*>& blocks);
// The first baseline under the block, mm.
constexpr double kUnderTitleBlockMm = 9;

// A text placed on the page: baseline at y, from x (or ending at x when
// right-aligned), cut short with an ellipsis past maxWidth (0: never).
struct PageText {
    double x = 0, y = 0;
    double pt = kBodyPt;
    bool bold = false, right = false, red = false;
    double maxWidth = 0;
    std::string text;
};

struct PageLine {
    double x1, y1, x2, y2;
    double width;
};

// One printed sheet: its title block, texts and rules.
struct PageSheet {
    TitleBlock block;
    std::vector<PageText> texts;
    std::vector<PageLine> lines;
};

// A table's column: its name and unit over it, its left and right edges
// (mm), and whether its cells stand at the right edge.
struct TableColumn {
    const char* name;
    const char* unit;
    double left, right;
    bool alignRight;
};

struct TableRow {
    std::vector<std::string> cells;
    bool bold = false;           // a totals row: a rule above it, its texts bold
    bool red = false;            // the whole row in red
    std::vector<size_t> redCells;  // cells in red
};

struct Table {
    std::string heading;  // over the table; empty: none
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows;
};

// The table's columns fitted to its cells: a figure column (right-aligned,
// never wrapped) grows to its widest figure, the text columns giving way
// in proportion, none below its longest word; the gaps between columns and
// the table's left edge as given.
std::vector<TableColumn> fittedColumns(const Table& t);

// The sheets of a page filled from the top down: a cursor at the next
// baseline, and a new sheet under its title block when the room runs out.
class SheetFlow {
public:
    // newSheet adds a sheet and gives it; top is the first baseline on it.
    SheetFlow(std::function<PageSheet&()> newSheet, double top);

    // Whether h mm more fit on this sheet under the cursor.
    bool room(double h) const;
    void nextSheet();
    PageSheet& sheet() { return *sheet_; }
    double& y() { return y_; }

    // Texts are mended for print (no byte that is not UTF-8 reaches the page).
    void text(double x, double y, const std::string& s, double pt = kBodyPt, bool bold = false,
              bool right = false, bool red = false, double maxWidth = 0);
    // Lines across the page from the cursor, each wrapped to its width.
    void paragraph(const std::string& s, double pt, bool bold = false, bool red = false);
    void rule(double y, double width = 0.2);
    // A heading at the cursor, the cursor under it.
    void heading(const std::string& s);

    // The table from the cursor: its heading, the column names and units
    // over a rule, then its rows, every cell wrapped to its column; a row
    // that does not fit goes on the next sheet under the heading
    // ("… (jatkuu)") and the column names again.  The cursor ends under it.
    // headingAbove: the caller has set the heading (with what stands under
    // it) already; only the sheets the table continues on repeat it.
    void table(const Table& t, bool headingAbove = false);

private:
    void tableHead(const Table& t, bool continued, bool withHeading);

    std::function<PageSheet&()> newSheet_;
    PageSheet* sheet_ = nullptr;
    double top_, y_;
};

// Table rows by the body font, mm: the first baseline under the header's
// rule, and the header's height from its names' baseline to the rule.
constexpr double kTableHeaderMm = lineStepMm(kSmallPt) + 1.2;
constexpr double kFirstRowMm = lineStepMm(kBodyPt) + 0.4;
