// The report's sheets set: texts wrapped and shortened by the width
// estimate, the title block's rows, and tables flowing from sheet to sheet.
#include "report_sheet.h"

#include <algorithm>

#include "number_text.h"
#include "utf8_text.h"

double textWidthEstimate(const std::string& utf8, double size)
{
    long chars = 0;
    for (unsigned char c : utf8)
        chars += (c & 0xC0) != 0x80;  // count lead bytes only
    return 0.6 * size * static_cast<double>(chars);
}

void paperTexts(Picture& p)
{
    p.mapTexts([](std::string_view t) { return withReplacementCharacters(paperText(std::string(t))); });
}

std::vector<std::string> wrapText(const std::string& text, double width, double pt)
{
    const double size = mmOfPoints(pt);
    std::vector<std::string> lines;
    std::string rest = text;
    while (width > 0 && textWidthEstimate(rest, size) > width) {
        // The longest start of rest that fits, cut after a space or a dash
        // where there is one.
        size_t fits = 0, breakAt = 0;
        for (size_t i = 1; i <= rest.size(); ++i) {
            if (i < rest.size() && (static_cast<unsigned char>(rest[i]) & 0xC0) == 0x80)
                continue;  // inside a character
            if (textWidthEstimate(rest.substr(0, i), size) > width)
                break;
            fits = i;
            if (rest[i - 1] == ' ' || rest.compare(i >= 3 ? i - 3 : 0, 3, "–") == 0 || rest[i - 1] == '-')
                breakAt = i;
        }
        const size_t cut = breakAt ? breakAt : std::max<size_t>(fits, 1);
        std::string line = rest.substr(0, cut);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
        rest = rest.substr(cut);
    }
    lines.push_back(rest);
    return lines;
}

std::string shortenedText(const std::string& text, double width, double pt)
{
    const double size = mmOfPoints(pt);
    if (textWidthEstimate(text, size) <= width)
        return text;
    std::string shown = text;
    while (!shown.empty() && textWidthEstimate(shown + "…", size) > width)
        dropLastCharacter(shown);
    while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    return shown + "…";
}

bool hasSecondRow(const TitleBlock& b)
{
    return !b.designer.empty() || !b.client.empty() || !b.projectNumber.empty() || !b.pageLabel.empty();
}

void layOutTitleBlock(TitleBlock& b)
{
    std::string* values[7] = {&b.name, &b.fileName, &b.date, &b.designer, &b.client, &b.projectNumber, &b.pageLabel};
    b.title = withReplacementCharacters(b.title);
    for (std::string* v : values)
        *v = withReplacementCharacters(*v);
    // A row's cells wrapped; its height grows by the further lines of its
    // tallest value.
    const auto row = [&](int first, const double* cellX, int n) {
        size_t lines = 1;
        for (int i = 0; i < n; ++i) {
            const std::string& v = *values[first + i];
            b.valueLines[first + i] = wrapText(v.empty() ? "–" : v, titleValueWidth(cellX[i], cellX[i + 1]), kBodyPt);
            lines = std::max(lines, b.valueLines[first + i].size());
        }
        return kTitleValueLineMm * static_cast<double>(lines - 1);
    };
    b.bottom = kPageTopMm + kTitleRowMm + kTitleCellsMm + row(0, kTitleCellX, 3);
    for (int i = 3; i < 7; ++i)
        b.valueLines[i].clear();
    if (hasSecondRow(b))
        b.bottom += kTitleSecondRowMm + row(3, kTitleSecondCellX, 4);
}

void numberPages(const std::vector<TitleBlock*>& blocks)
{
    for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i]->pageLabel = "sivu " + std::to_string(i + 1) + "/" + std::to_string(blocks.size());
        layOutTitleBlock(*blocks[i]);
    }
}

SheetFlow::SheetFlow(std::function<PageSheet&()> newSheet, double top)
    : newSheet_(std::move(newSheet)), top_(top), y_(top)
{
    nextSheet();
}

bool SheetFlow::room(double h) const
{
    return y_ + h <= kPageBottomMm;
}

void SheetFlow::nextSheet()
{
    sheet_ = &newSheet_();
    y_ = top_;
}

void SheetFlow::text(double x, double y, const std::string& s, double pt, bool bold, bool right, bool red,
                     double maxWidth)
{
    sheet_->texts.push_back(PageText{x, y, pt, bold, right, red, maxWidth, withReplacementCharacters(s)});
}

void SheetFlow::paragraph(const std::string& s, double pt, bool bold, bool red)
{
    for (const std::string& line : wrapText(s, kPageRightMm - kPageLeftMm, pt)) {
        if (!room(0))
            nextSheet();
        text(kPageLeftMm, y_, line, pt, bold, false, red, kPageRightMm - kPageLeftMm);
        y_ += lineStepMm(pt);
    }
}

void SheetFlow::rule(double y, double width)
{
    sheet_->lines.push_back({kPageLeftMm, y, kPageRightMm, y, width});
}

void SheetFlow::heading(const std::string& s)
{
    text(kPageLeftMm, y_, s, kHeadingPt, true, false, false, kPageRightMm - kPageLeftMm);
    y_ += kHeadingStepMm;
}

void SheetFlow::tableHead(const Table& t, bool continued, bool withHeading)
{
    withHeading = withHeading && !t.heading.empty();
    // The heading, the header and a first row go together.
    const double need = (withHeading ? kHeadingStepMm : 0) + kTableHeaderMm + kFirstRowMm;
    if (!room(need))
        nextSheet();
    if (withHeading)
        heading(t.heading + (continued ? " (jatkuu)" : ""));
    for (const TableColumn& c : t.columns) {
        const double x = c.alignRight ? c.right : c.left;
        text(x, y_, c.name, kSmallPt, true, c.alignRight);
        if (*c.unit)
            text(x, y_ + lineStepMm(kSmallPt), c.unit, kSmallPt, false, c.alignRight);
    }
    rule(y_ + kTableHeaderMm);
    y_ += kTableHeaderMm + kFirstRowMm;
}

namespace {

// What a cell's text is allowed over the estimate: DejaVu's digits run
// wider than its letters, bold wider still.
double widthAllowance(bool bold)
{
    return bold ? 1.15 : 1.07;
}

// A cell's width on the page, by the estimate with that allowance.
double figureWidth(const std::string& s, double pt, bool bold)
{
    return textWidthEstimate(s, mmOfPoints(pt)) * widthAllowance(bold);
}

// The widest piece of a text that wrapping keeps whole: the text broken
// after its spaces and dashes.
double longestWord(const std::string& text, double pt, bool bold)
{
    double widest = 0;
    size_t from = 0;
    for (size_t i = 1; i <= text.size(); ++i) {
        const bool breaks = i == text.size() || text[i - 1] == ' ' || text[i - 1] == '-' ||
                            (i >= 3 && text.compare(i - 3, 3, "–") == 0);
        if (!breaks)
            continue;
        std::string word = text.substr(from, i - from);
        while (!word.empty() && word.back() == ' ')
            word.pop_back();
        widest = std::max(widest, figureWidth(word, pt, bold));
        from = i;
    }
    return widest;
}

}  // namespace

std::vector<TableColumn> fittedColumns(const Table& t)
{
    std::vector<TableColumn> cols = t.columns;
    if (cols.empty())
        return cols;
    // A figure column as wide as its widest figure and its name, a text
    // column as its longest word; what they take more is taken from the
    // other columns, a figure column down to its widest figure, a text
    // column down to its longest word (8 mm at least), in proportion to
    // what each can give.
    double more = 0, canGive = 0;
    std::vector<double> width(cols.size()), least(cols.size());
    for (size_t c = 0; c < cols.size(); ++c) {
        width[c] = cols[c].right - cols[c].left;
        if (cols[c].alignRight) {
            double need = std::max(figureWidth(cols[c].name, kSmallPt, true), figureWidth(cols[c].unit, kSmallPt, false));
            for (const TableRow& row : t.rows)
                if (c < row.cells.size())
                    need = std::max(need, figureWidth(row.cells[c], kBodyPt, row.bold));
            more += std::max(0.0, need - width[c]);
            width[c] = std::max(width[c], need);
            least[c] = need;
            canGive += width[c] - need;
        } else {
            // Its name and unit stand on one line each.
            least[c] = std::max(figureWidth(cols[c].name, kSmallPt, true), figureWidth(cols[c].unit, kSmallPt, false));
            for (const TableRow& row : t.rows)
                if (c < row.cells.size())
                    least[c] = std::max(least[c], longestWord(row.cells[c], kBodyPt, row.bold) + 0.05);
            // A word wider than the column widens it; a column of short
            // words can give down to them, 8 mm at least.
            more += std::max(0.0, least[c] - width[c]);
            width[c] = std::max(width[c], least[c]);
            least[c] = std::max(least[c], std::min(width[c], 8.0));
            canGive += width[c] - least[c];
        }
    }
    const double share = canGive > 0 ? std::min(1.0, more / canGive) : 0;
    std::vector<double> gap(cols.size(), 0.0);
    double span = 0;
    for (size_t c = 0; c < cols.size(); ++c) {
        width[c] -= share * (width[c] - least[c]);
        if (c > 0)
            gap[c] = t.columns[c].left - t.columns[c - 1].right;
        span += gap[c] + width[c];
    }
    // Still wider than the table was given: the gaps close up to 0.6 mm,
    // then every column and gap is narrowed alike, so that nothing passes
    // its right edge.
    const double given = t.columns.back().right - t.columns.front().left;
    double spareGap = 0;
    for (size_t c = 1; c < cols.size(); ++c)
        spareGap += std::max(0.0, gap[c] - 0.6);
    if (span > given && spareGap > 0) {
        const double close = std::min(1.0, (span - given) / spareGap);
        for (size_t c = 1; c < cols.size(); ++c) {
            const double by = close * std::max(0.0, gap[c] - 0.6);
            gap[c] -= by;
            span -= by;
        }
    }
    const double narrow = span > given ? given / span : 1.0;
    double x = cols[0].left;
    for (size_t c = 0; c < cols.size(); ++c) {
        cols[c].left = x + narrow * gap[c];
        cols[c].right = cols[c].left + narrow * width[c];
        x = cols[c].right;
    }
    return cols;
}

void SheetFlow::table(const Table& given, bool headingAbove)
{
    Table t = given;
    t.columns = fittedColumns(given);
    tableHead(t, false, !headingAbove);
    const double descent = 0.25 * mmOfPoints(kBodyPt);
    for (const TableRow& row : t.rows) {
        std::vector<std::vector<std::string>> cells;
        size_t lines = 1;
        for (size_t c = 0; c < t.columns.size() && c < row.cells.size(); ++c) {
            const TableColumn& col = t.columns[c];
            // A figure stands on one line; a text wraps to its column.
            cells.push_back(col.alignRight ? std::vector<std::string>{row.cells[c]}
                                           : wrapText(row.cells[c], col.right - col.left,
                                                      kBodyPt * widthAllowance(row.bold)));
            lines = std::max(lines, cells.back().size());
        }
        const double extra = lineStepMm(kBodyPt) * static_cast<double>(lines - 1);
        if (!room(extra + descent)) {
            nextSheet();
            tableHead(t, true, true);
        }
        if (row.bold)
            rule(y_ - rowStepMm(kBodyPt) + lineStepMm(kBodyPt) * 0.6);
        for (size_t c = 0; c < cells.size(); ++c) {
            const TableColumn& col = t.columns[c];
            const bool red = row.red || std::find(row.redCells.begin(), row.redCells.end(), c) != row.redCells.end();
            for (size_t l = 0; l < cells[c].size(); ++l)
                text(col.alignRight ? col.right : col.left, y_ + lineStepMm(kBodyPt) * static_cast<double>(l),
                     cells[c][l], kBodyPt, row.bold, col.alignRight, red,
                     col.right - col.left + (col.alignRight ? 1.0 : 0.0));
        }
        y_ += rowStepMm(kBodyPt) + extra;
    }
    // The cursor stands a row under the last one: back to just under it.
    y_ += lineStepMm(kBodyPt) - rowStepMm(kBodyPt);
}
