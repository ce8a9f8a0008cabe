// The PDF writer's module: the design report's page drawn with cairo into a
// PDF in memory, title block, classes and verdict, layer table, quantities
// and the cross-section, from the texts and layout the program worked out.
// Page coordinates are millimetres from the top left corner of the sheet.
#include <cairo-pdf.h>
#include <cairo.h>
#include <locale.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

#include "design_report_layout.h"
#include "road_report_layout.h"
#include "design_report_module.h"
#include "report_painter.h"

namespace {

const double kPointsPerMm = 72.0 / 25.4;
const double kLeft = kPageLeftMm, kRight = kPageRightMm, kTop = kPageTopMm;
const double kRowStep = kTableRowMm;

// Sizes in points.
const double kTitlePt = 14, kHeadingPt = 11, kBodyPt = kTableBodyPt, kSmallPt = 8;

enum class Align { Left, Right };

const double kRed[3] = {0.85, 0.0, 0.0};  // a capped modulus and its legend

// A text as cairo takes it: valid UTF-8, any byte that starts no character
// shown as U+FFFD.
std::string validUtf8(const std::string& text)
{
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!utf8)
        return text;
    const locale_t previous = uselocale(utf8);
    std::string out;
    std::mbstate_t state{};
    size_t i = 0;
    while (i < text.size()) {
        wchar_t wc;
        const size_t n = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
        if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
            out += "\xEF\xBF\xBD";
            state = std::mbstate_t{};
            ++i;
        } else {
            const size_t len = n == 0 ? 1 : n;  // an embedded NUL
            out.append(text, i, len);
            i += len;
        }
    }
    uselocale(previous);
    return out;
}

// Removes the last UTF-8 character: its continuation bytes, then its lead byte.
void dropLastCharacter(std::string& s)
{
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty())
        s.pop_back();
}

// Drawing on the page in millimetres.
class Page {
public:
    explicit Page(cairo_t* cr) : cr_(cr) {}

    void font(double points, bool bold = false)
    {
        cairo_select_font_face(cr_, kReportFont, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, points / kPointsPerMm);
    }

    void colour(double r, double g, double b) { cairo_set_source_rgb(cr_, r, g, b); }

    // A text from its baseline at x (Left) or ending at x (Right), cut short
    // with an ellipsis where it would run wider than maxWidth.
    void text(double x, double y, const std::string& s, Align align = Align::Left, double maxWidth = 0)
    {
        std::string shown = validUtf8(s);
        if (maxWidth > 0 && width(shown) > maxWidth) {
            while (!shown.empty() && width(shown + "…") > maxWidth)
                dropLastCharacter(shown);
            shown += "…";
        }
        cairo_move_to(cr_, align == Align::Right ? x - width(shown) : x, y);
        cairo_show_text(cr_, shown.c_str());
    }

    void line(double x1, double y1, double x2, double y2, double widthMm = 0.2)
    {
        cairo_set_line_width(cr_, widthMm);
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        cairo_stroke(cr_);
    }

    void rectangle(double x, double y, double w, double h, double widthMm = 0.3)
    {
        cairo_set_line_width(cr_, widthMm);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_stroke(cr_);
    }

    cairo_t* context() const { return cr_; }

private:
    double width(const std::string& s)
    {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, s.c_str(), &e);
        return e.x_advance;
    }

    cairo_t* cr_;
};

// Title block: the record's title and the program, then the design's name,
// its file and the date in three labelled cells; under them, when any is
// set, the designer, the client, the project number and the page.  A value
// too long for its cell wraps and its row grows.
double drawTitleBlock(Page& pg, const TitleBlock& block)
{
    const double top = kTop, bottom = block.bottom;
    pg.colour(0, 0, 0);
    pg.rectangle(kLeft, top, kRight - kLeft, bottom - top);
    pg.font(kTitlePt, true);
    pg.text(kLeft + 4, top + 8, block.title, Align::Left, 140);
    pg.font(kBodyPt);
    pg.text(kRight - 4, top + 8, kReportProgram, Align::Right);
    pg.line(kLeft, top + kTitleRowMm, kRight, top + kTitleRowMm);
    // A row of labelled cells from rowTop, its values' lines wrapped; the
    // row's bottom.
    const auto cells = [&](double rowTop, double height, const double* cellX, const char* const* labels,
                           const std::vector<std::string>* lines, int n) {
        size_t most = 1;
        for (int i = 0; i < n; ++i)
            most = std::max(most, lines[i].size());
        const double rowBottom = rowTop + height + kTitleValueLineMm * static_cast<double>(most - 1);
        const double labelY = rowTop + 5 * height / 16, valueY = rowTop + height - 4;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                pg.line(cellX[i], rowTop, cellX[i], rowBottom);
            pg.colour(0.35, 0.35, 0.35);
            pg.font(kSmallPt);
            pg.text(cellX[i] + 3, labelY, labels[i]);
            pg.colour(0, 0, 0);
            pg.font(kTitleValuePt);
            for (size_t l = 0; l < lines[i].size(); ++l)
                pg.text(cellX[i] + 3, valueY + kTitleValueLineMm * static_cast<double>(l), lines[i][l]);
        }
        return rowBottom;
    };
    const char* const labels[3] = {"Kohde", "Tiedosto", "Päivämäärä"};
    const double firstBottom = cells(top + kTitleRowMm, kTitleCellsMm, kTitleCellX, labels, block.valueLines, 3);
    if (!block.valueLines[3].empty()) {
        pg.line(kLeft, firstBottom, kRight, firstBottom);
        // The page box needs no label of its own: its value says "sivu 2/4".
        const char* const secondLabels[4] = {"Suunnittelija", "Tilaaja", "Työnumero", ""};
        cells(firstBottom, kTitleSecondRowMm, kTitleSecondCellX, secondLabels, block.valueLines + 3, 4);
    }
    return bottom;
}

// The tables: the row's number, layer type and material, then three
// numbers right-aligned at their column's right edge under a heading of a
// name and a unit.
struct Column {
    double left, right;
    const char* name;
    const char* unit;
};

const double kNumberX = kLeft + 1, kLayerX = kTableLayerXMm, kMaterialX = kTableMaterialXMm,
             kMaterialEnd = kTableMaterialEndMm;
const double kHeadingHeight = 3.6;  // the unit line under the names

void tableHeading(Page& pg, double y, const Column (&cols)[3])
{
    pg.font(kSmallPt, true);
    pg.text(kLayerX, y, "Kerros");
    pg.text(kMaterialX, y, "Materiaali");
    for (const Column& c : cols) {
        pg.text(c.right, y, c.name, Align::Right);
        pg.text(c.right, y + kHeadingHeight, c.unit, Align::Right);
    }
    pg.line(kLeft, y + kHeadingHeight + 1.8, kRight, y + kHeadingHeight + 1.8);
}

void tableRow(Page& pg, double y, const ReportRow& row, const Column (&cols)[3])
{
    pg.font(kBodyPt, row.total);
    pg.text(kNumberX, y, row.number);
    for (size_t l = 0; l < row.layerLines.size(); ++l)
        pg.text(kLayerX, y + kTableWrapMm * static_cast<double>(l), row.layerLines[l]);
    for (size_t l = 0; l < row.materialLines.size(); ++l)
        pg.text(kMaterialX, y + kTableWrapMm * static_cast<double>(l), row.materialLines[l]);
    for (int i = 0; i < 3; ++i) {
        if (i == 0 && row.firstInRed)
            pg.colour(kRed[0], kRed[1], kRed[2]);
        pg.text(cols[i].right, y, row.values[i], Align::Right, cols[i].right - cols[i].left);
        pg.colour(0, 0, 0);
    }
}

const Column kLayerColumns[3] = {{kMaterialEnd, 140, "E-moduuli", "MN/m²"},
                                 {142, 167, "Paksuus", "mm"},
                                 {169, kRight - 1, "Kantavuus", "MN/m²"}};
const Column kQuantityColumns[3] = {{kMaterialEnd, 140, "Tilavuus", "m³-rtr"},
                                    {142, 167, "Kerroin", "t/m³-rtr"},
                                    {169, kRight - 1, "Massa", "t"}};

// A table of rows with a line above the totals row, the last of them; a
// row whose texts wrap takes their further lines.
double drawTable(Page& pg, double y, const ReportRow* rows, size_t N, const Column (&cols)[3])
{
    tableHeading(pg, y, cols);
    y += kHeadingHeight;
    for (size_t i = 0; i < N; ++i) {
        if (i == N - 1)
            pg.line(kLeft, y + 1.8, kRight, y + 1.8);
        y += kRowStep;
        tableRow(pg, y, rows[i], cols);
        y += kTableWrapMm * static_cast<double>(rows[i].lines - 1);
    }
    return y;
}

double drawLayerTable(Page& pg, const ReportPage& page, double y)
{
    pg.font(kHeadingPt, true);
    pg.text(kLeft, y, "Kerrosrakenne");
    y = drawTable(pg, y + 7, page.layers.data(), page.layers.size(), kLayerColumns);
    if (!page.legend.empty()) {
        pg.colour(kRed[0], kRed[1], kRed[2]);
        pg.font(kSmallPt);
        pg.text(kLeft, y + kRowStep, page.legend, Align::Left, kRight - kLeft);
        pg.colour(0, 0, 0);
    }
    return y + kRowStep;  // the legend's line is kept also when empty
}

double drawQuantities(Page& pg, const ReportPage& page, double y)
{
    pg.font(kHeadingPt, true);
    pg.text(kLeft, y, "Määrät");
    y += 6.5;
    pg.font(kBodyPt);
    const double inputX[4] = {kLeft, 75, 140, kRight};
    for (int i = 0; i < 3; ++i)
        pg.text(inputX[i], y, page.quantityInputs[i], Align::Left, inputX[i + 1] - inputX[i] - 3);
    return drawTable(pg, y + 7, page.quantities.data(), page.quantities.size(), kQuantityColumns);
}

// The cross-section under its heading, clipped to its area, the layers named.
void drawSection(Page& pg, const ReportPage& page)
{
    const ReportSection& r = page.section;
    pg.font(kHeadingPt, true);
    pg.text(kLeft, kSectionHeadingYMm + page.shiftMm, page.sectionHeading);

    cairo_t* cr = pg.context();
    cairo_save(cr);
    cairo_rectangle(cr, r.areaX, r.areaY, r.areaW, r.areaH);
    cairo_clip(cr);
    paintPicturePdf(cr, r.picture, {r.boxX, r.boxY, r.mmPerPixel});

    pg.colour(0, 0, 0);
    pg.font(kNameSizeMm * kPointsPerMm);
    for (const LayerName& n : r.names) {
        pg.line(n.fromX, n.fromY, n.toX, n.toY, 0.13);
        cairo_arc(cr, n.toX, n.toY, 0.35, 0, 2 * 3.14159265358979);
        cairo_fill(cr);
        pg.text(n.x, n.y, n.text);
    }
    cairo_restore(cr);
    paintLayerDetailPdf(cr, page.detail);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// One design's page: title block, the section's line, classes and verdict,
// the layer table, the quantities and the cross-section.
void drawDesignPage(Page& pg, const ReportPage& page)
{
    double y = drawTitleBlock(pg, page.block) + 9;
    // Lines across the page, each step mm under the one before; where the
    // last one stands.
    const auto lines = [&](double at, const std::vector<std::string>& text, double step) {
        for (const std::string& line : text) {
            pg.text(kLeft, at, line);
            at += step;
        }
        return at - step;
    };
    if (!page.sectionLines.empty()) {
        pg.font(kSectionLinePt, true);
        y = lines(y, page.sectionLines, kSectionWrapMm) + kSectionLineMm;
    }
    pg.font(10, true);
    pg.text(kLeft, y, page.classes);
    y += 5.5;
    if (!page.originLines.empty()) {
        pg.font(kOriginPt);
        y = lines(y - 0.5, page.originLines, kOriginLineMm) + 0.5 + kOriginLineMm;
    }
    if (!page.verdictLines.empty()) {
        pg.font(kVerdictPt);
        y = lines(y, page.verdictLines, kVerdictWrapMm);
    }
    y = drawLayerTable(pg, page, y + 10);
    drawQuantities(pg, page, y + 10);
    if (page.sectionApart) {
        cairo_show_page(pg.context());
        drawTitleBlock(pg, page.apartBlock);
    }
    drawSection(pg, page);
}

// A summary page: title block, the placed texts and rules, the strip and
// the measurement's plot.
void drawSummaryPage(Page& pg, const SummaryPage& page)
{
    drawTitleBlock(pg, page.block);
    for (const PageLine& l : page.lines)
        pg.line(l.x1, l.y1, l.x2, l.y2, l.width);
    for (const PageText& t : page.texts) {
        pg.font(t.pt, t.bold);
        if (t.red)
            pg.colour(kRed[0], kRed[1], kRed[2]);
        pg.text(t.x, t.y, t.text, t.right ? Align::Right : Align::Left, t.maxWidth);
        pg.colour(0, 0, 0);
    }
    if (page.hasStrip) {
        Picture strip = page.strip.picture;
        strip.mapTexts([](std::string_view t) { return validUtf8(std::string(t)); });
        paintPicturePdf(pg.context(), strip, {});
    }
    if (page.hasPlot)
        paintPicturePdf(pg.context(), page.plot, {page.plotX, page.plotY, kPlotMmPerPixel});
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool ruvelkoDrawReportPdf(const ReportDocument& doc,
                                                                             std::size_t docSize,
                                                                             std::string& pdf)
{
    pdf.clear();
    if (docSize != sizeof(ReportDocument))
        return false;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        appendBytes, &pdf, kPageWidthMm * kPointsPerMm, kPageHeightMm * kPointsPerMm);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, validUtf8(doc.pdfTitle).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, kReportProgram);
    if (!doc.created.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, doc.created.c_str());
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);

    Page pg(cr);
    for (const SummaryPage& page : doc.summary) {
        drawSummaryPage(pg, page);
        cairo_show_page(cr);
    }
    for (const ReportPage& page : doc.sections) {
        drawDesignPage(pg, page);
        cairo_show_page(cr);
    }
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t finished = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    const bool made = drawn == CAIRO_STATUS_SUCCESS && finished == CAIRO_STATUS_SUCCESS;
    if (!made)
        pdf.clear();
    return made;
}

// The entry has the type the program calls it through.
static_assert(std::is_same<decltype(ruvelkoDrawReportPdf), DrawReportPdf>::value, "entry type");
