// The PDF writer's module: the report's sheets drawn with cairo into a PDF
// in memory, each its title block, its texts and rules as the layout set
// them, and its pictures (the cross-section, the strip, the plot).  The
// texts come valid UTF-8 from the layout.  Page coordinates are
// millimetres from the top left corner of the sheet.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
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

enum class Align { Left, Right };

const double kRed[3] = {0.85, 0.0, 0.0};  // a capped modulus, a target missed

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
        std::string shown = s;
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
            pg.text(cellX[i] + 3, labelY, labels[i], Align::Left, cellX[i + 1] - cellX[i] - 4);
            pg.colour(0, 0, 0);
            pg.font(kBodyPt);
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

// A sheet: its title block, rules and texts as the layout placed them.
void drawSheet(Page& pg, const PageSheet& sheet)
{
    drawTitleBlock(pg, sheet.block);
    for (const PageLine& l : sheet.lines)
        pg.line(l.x1, l.y1, l.x2, l.y2, l.width);
    for (const PageText& t : sheet.texts) {
        pg.font(t.pt, t.bold);
        if (t.red)
            pg.colour(kRed[0], kRed[1], kRed[2]);
        pg.text(t.x, t.y, t.text, t.right ? Align::Right : Align::Left, t.maxWidth);
        pg.colour(0, 0, 0);
    }
}

// The cross-section, clipped to its area, the layers named.
void drawSection(Page& pg, const ReportPage& page)
{
    const ReportSection& r = page.section;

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

// One design's page: its sheets, the cross-section on the last.
void drawDesignPage(Page& pg, const ReportPage& page)
{
    for (size_t i = 0; i < page.sheets.size(); ++i) {
        if (i > 0)
            cairo_show_page(pg.context());
        drawSheet(pg, page.sheets[i]);
    }
    drawSection(pg, page);
}

// A summary page: its sheet, the strip and the measurement's plot.
void drawSummaryPage(Page& pg, const SummaryPage& page)
{
    drawSheet(pg, page);
    if (page.hasStrip)
        paintPicturePdf(pg.context(), page.strip.picture, {});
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
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, doc.pdfTitle.c_str());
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
