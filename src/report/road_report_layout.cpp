// The road's report laid out: the summary's tables flowing from page to
// page under their headings, the strip along the chainage, and each
// section's page with the road's title block and a line naming the section.
#include "road_report_layout.h"


#include "design_report.h"
#include "measurement_plot.h"
#include "road.h"
#include "road_summary.h"

namespace {

const double kRowMm = 4.6;       // a table row
const double kHeadingMm = 8.0;   // a table's heading: its name and the gap under it
const double kColumnHeadMm = 7.6;  // column names and units with the rule under them
const double kTablePt = 8, kHeadingPt = 11, kSmallPt = 7.5;

// A column: its heading (name and unit), where it stands and how it aligns.
struct Column {
    double x;  // left edge, or right edge when right
    bool right;
    double width;
    const char* name;
    const char* unit;
};

const Column kSectionColumns[] = {
    {15, false, 7.5, "Nro", ""},
    {23, false, 20, "Nimi", ""},
    {44, false, 40, "Paaluväli", "km+m"},
    {97, true, 14, "Pituus", "m"},
    {100, false, 22, "Luokat", "K P"},
    {136, true, 13, "Paksuus", "mm"},
    {155, true, 17, "Kantavuus", "MN/m²"},
    {172, true, 15, "Tavoite", "MN/m²"},
    {176, false, 19, "Tulos", ""},
};
const Column kMaterialColumns[] = {
    {15, false, 62, "Materiaali", ""},
    {108, true, 28, "Tilavuus", "m³-rtr"},
    {134, true, 24, "Massa", "tn"},
    {160, true, 24, "Yksikköhinta", "€/tn"},
    {195, true, 33, "Kustannus", "€"},
};

// The summary's pages filled from the top down.
class Flow {
public:
    Flow(std::vector<SummaryPage>& pages, const TitleBlock& block) : pages_(pages), block_(block) { newPage(); }

    // Room for h mm more on this page, or a new page.
    bool room(double h) const { return y_ + h <= kPageBottomMm; }
    void newPage()
    {
        pages_.emplace_back();
        pages_.back().block = block_;
        y_ = kTitleBlockBottomMm + 9;
    }
    SummaryPage& page() { return pages_.back(); }
    double& y() { return y_; }

    void text(double x, double y, const std::string& s, double pt, bool bold = false, bool right = false,
              bool red = false, double maxWidth = 0)
    {
        PageText t;
        t.x = x;
        t.y = y;
        t.pt = pt;
        t.bold = bold;
        t.right = right;
        t.red = red;
        t.maxWidth = maxWidth;
        t.text = s;
        page().texts.push_back(std::move(t));
    }
    void rule(double y, double width = 0.2) { page().lines.push_back({kPageLeftMm, y, kPageRightMm, y, width}); }

private:
    std::vector<SummaryPage>& pages_;
    TitleBlock block_;
    double y_ = 0;
};

// A table: its heading, column names, then its rows, moving on to a new
// page (heading "… (jatkuu)") whenever a row does not fit.
template <size_t N>
void flowTable(Flow& f, const std::string& heading, const Column (&cols)[N],
               const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& red,
               const std::vector<bool>& bold)
{
    bool continued = false;
    const auto head = [&] {
        if (!f.room(kHeadingMm + kColumnHeadMm + kRowMm))
            f.newPage();
        f.text(kPageLeftMm, f.y(), heading + (continued ? " (jatkuu)" : ""), kHeadingPt, true);
        f.y() += kHeadingMm;
        for (const Column& c : cols) {
            f.text(c.x, f.y(), c.name, kSmallPt, true, c.right);
            if (*c.unit)
                f.text(c.x, f.y() + 3.2, c.unit, kSmallPt, false, c.right);
        }
        f.rule(f.y() + 4.4);
        f.y() += kColumnHeadMm - 4.6 + kRowMm;
        continued = true;
    };
    head();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!f.room(0)) {
            f.newPage();
            head();
        }
        if (bold[r])
            f.rule(f.y() - kRowMm + 1.2);
        for (size_t c = 0; c < N && c < rows[r].size(); ++c)
            f.text(cols[c].x, f.y(), rows[r][c], kTablePt, bold[r], cols[c].right, red[r], cols[c].width);
        f.y() += kRowMm;
    }
    f.y() += 6;
}

void sectionsTable(Flow& f, const RoadSummary& s)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> red, bold;
    for (const SectionRow& r : s.sections) {
        rows.push_back({std::to_string(r.number), r.name, chainageText(r.start) + "–" + chainageText(r.end),
                        twoDecimals(r.length), r.classes, r.thickness, r.bearing,
                        r.targetKnown ? twoDecimals(r.target) : "–", r.verdict});
        red.push_back(r.targetKnown && !r.reaches);
        bold.push_back(false);
    }
    double length = 0;
    for (const SectionRow& r : s.sections)
        length += r.length;
    rows.push_back({"", "Yhteensä", "", twoDecimals(length), "", "", "", "", ""});
    red.push_back(false);
    bold.push_back(true);
    flowTable(f, "Tieosat", kSectionColumns, rows, red, bold);
}

void materialsTable(Flow& f, const RoadSummary& s)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> red, bold;
    for (const MaterialQuantity& q : s.materials) {
        rows.push_back({q.material, twoDecimals(q.volume), twoDecimals(q.mass),
                        q.priced ? twoDecimals(q.unitPrice) : "–", q.priced ? twoDecimals(q.cost) : "–"});
        red.push_back(false);
        bold.push_back(false);
    }
    rows.push_back({"Yhteensä, alv 0 %", twoDecimals(s.volume), twoDecimals(s.mass), "",
                    s.costComplete ? twoDecimals(s.cost) : "–"});
    red.push_back(false);
    bold.push_back(true);
    if (s.costComplete) {
        rows.push_back({"Arvonlisävero " + twoDecimals(s.vatPercent) + " %", "", "", "", twoDecimals(s.vat)});
        rows.push_back({"Yhteensä, sis. alv", "", "", "", twoDecimals(s.costWithVat)});
        red.insert(red.end(), {false, false});
        bold.insert(bold.end(), {false, true});
    }
    flowTable(f, "Materiaalit ja kustannukset", kMaterialColumns, rows, red, bold);
    if (!s.anyPrice) {
        f.text(kPageLeftMm, f.y() - 2, "Yksikköhintoja ei ole annettu.", kSmallPt);
        f.y() += 4;
    } else if (!s.costComplete) {
        f.text(kPageLeftMm, f.y() - 2, unpricedNote(s), kSmallPt);
        f.y() += 4;
    }
}

void strip(Flow& f, const Road& road)
{
    const double need = kHeadingMm + kStripHeightMm;
    if (!f.room(need))
        f.newPage();
    f.text(kPageLeftMm, f.y(), "Rakenne paaluväleittäin", kHeadingPt, true);
    f.y() += 3;
    f.page().hasStrip = true;
    f.page().strip = layoutRoadStrip(road, kPageLeftMm, f.y(), kPageRightMm - kPageLeftMm, kStripHeightMm,
                                     kStripTextMm);
    f.y() += kStripHeightMm + 4;
}

// The measurement with its sections, design values and target.
void measurementPlot(Flow& f, const Road& road)
{
    const double height = kPlotHeightPx * kPlotMmPerPixel;
    if (!f.room(kHeadingMm + height))
        f.newPage();
    f.text(kPageLeftMm, f.y(), "Kantavuusmittaus ja tasalaatuiset osuudet", kHeadingPt, true);
    f.y() += 3;
    SummaryPage& page = f.page();
    page.hasPlot = true;
    page.plotX = kPageLeftMm;
    page.plotY = f.y();
    layoutMeasurementPlot(measurementPlotData(road.measurement, road.sectioning), 0, 0, kPlotWidthPx,
                          kPlotHeightPx, page.plot);
    f.y() += height + 4;
}

std::string pageLabel(size_t i, size_t n)
{
    return "sivu " + std::to_string(i) + "/" + std::to_string(n);
}

}  // namespace

ReportDocument roadReport(const Road& road, const ReportSource& source)
{
    ReportDocument doc;
    ReportSource common = source;
    common.designer = road.designer;
    common.client = road.client;
    common.projectNumber = road.projectNumber;
    const auto designOf = [&](size_t i) {
        Design d = road.sections[i].design;
        d.name = road.name;
        return d;
    };
    if (road.sections.size() <= 1 && road.measurement.empty()) {
        if (!road.sections.empty())
            doc.sections.push_back(reportPage(designOf(0), common));
        doc.pdfTitle = "Päällysrakenteen mitoitus" + (road.name.empty() ? "" : " – " + road.name);
        return doc;
    }

    TitleBlock block{"Tien päällysrakenne, yhteenveto", road.name, source.fileName, source.date,
                     road.designer, road.client, road.projectNumber, ""};
    const RoadSummary s = roadSummary(road);
    Flow f(doc.summary, block);
    sectionsTable(f, s);
    materialsTable(f, s);
    strip(f, road);
    if (!road.measurement.empty())
        measurementPlot(f, road);

    const size_t n = doc.summary.size() + road.sections.size();
    for (size_t i = 0; i < doc.summary.size(); ++i)
        doc.summary[i].block.pageLabel = pageLabel(i + 1, n);
    doc.sections.reserve(road.sections.size());
    for (size_t i = 0; i < road.sections.size(); ++i) {
        const SectionRow r = sectionRow(road, static_cast<int>(i));
        ReportSource page = common;
        page.pageLabel = pageLabel(doc.summary.size() + i + 1, n);
        page.sectionLine = "Tieosa " + std::to_string(i + 1) + "/" + std::to_string(road.sections.size()) +
                           (r.name.empty() ? "" : ": " + r.name) + ", paaluväli " + chainageText(r.start) + "–" +
                           chainageText(r.end) + ", pituus " + twoDecimals(r.length) + " m";
        doc.sections.push_back(reportPage(designOf(i), page));
    }
    doc.pdfTitle = "Tien päällysrakenne" + (road.name.empty() ? "" : " – " + road.name);
    return doc;
}
