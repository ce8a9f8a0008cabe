// The road's report laid out: the summary's tables flowing from page to
// page under their headings, the strip along the chainage, and each
// section's page with the road's title block and a line naming the section.
#include "road_report_layout.h"


#include <algorithm>
#include <cmath>

#include "design_report.h"
#include "measurement_plot.h"
#include "measurement_sections.h"
#include "number_text.h"
#include "road.h"
#include "road_summary.h"
#include "target_check.h"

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

// The subgrade column holds the bearing class letter, or "mitattu" and the
// design value of a measured subgrade.
const Column kSectionColumns[] = {
    {15, false, 6, "Nro", ""},
    {22, false, 18, "Nimi", ""},
    {41, false, 27, "Paaluväli", "km+m"},
    {82, true, 13, "Pituus", "m"},
    {85, false, 24, "Alusta", "luokka / MN/m²"},
    {110, false, 4, "P", ""},
    {125, true, 12, "Kantava", "mm"},
    {140, true, 13, "Paksuus", "mm"},
    {157, true, 15, "Kantavuus", "MN/m²"},
    {170, true, 12, "Tavoite", "MN/m²"},
    {185, true, 13, "Massa", "t"},
    {195, true, 8, "Tulos", ""},
};
// A text's further lines in a table cell, mm below the one before.
const double kWrapLineMm = 3.4;
const Column kMaterialColumns[] = {
    {15, false, 62, "Materiaali", ""},
    {108, true, 28, "Tilavuus", "m³"},
    {134, true, 24, "Massa", "t"},
    {160, true, 24, "Yksikköhinta", "€/t"},
    {195, true, 33, "Kustannus", "€"},
};

// A figure the window shows ("130", "180.00") on paper with two decimals;
// a text that is no number as it is, "–" for none.
std::string figure(const std::string& shown)
{
    float v = 0;
    if (shown.empty())
        return "–";
    if (notANumberText(shown.c_str()) || !readFieldNumber(shown.c_str(), v))
        return shown;
    return paperNumber(v, 2);
}

// A euro amount on paper.
std::string euros(double v)
{
    return paperNumber(v, 2) + " €";
}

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
        // The page box is filled in once the pages are counted: room for it.
        TitleBlock block = block_;
        block.pageLabel = "sivu";
        layOutTitleBlock(block);
        y_ = block.bottom + 9;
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

// A table: its heading, column names, then its rows, a text too wide for
// its column wrapped onto further lines, moving on to a new page (heading
// "… (jatkuu)") whenever a row does not fit.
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
        std::vector<std::vector<std::string>> cells;
        size_t lines = 1;
        for (size_t c = 0; c < N && c < rows[r].size(); ++c) {
            cells.push_back(wrapText(rows[r][c], cols[c].width, kTablePt));
            lines = std::max(lines, cells.back().size());
        }
        const double extra = kWrapLineMm * static_cast<double>(lines - 1);
        if (!f.room(extra)) {
            f.newPage();
            head();
        }
        if (bold[r])
            f.rule(f.y() - kRowMm + 1.2);
        for (size_t c = 0; c < cells.size(); ++c)
            for (size_t l = 0; l < cells[c].size(); ++l)
                f.text(cols[c].x, f.y() + kWrapLineMm * static_cast<double>(l), cells[c][l], kTablePt, bold[r],
                       cols[c].right, red[r]);
        f.y() += kRowMm + extra;
    }
    f.y() += 6;
}

void sectionsTable(Flow& f, const RoadSummary& s)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> red, bold;
    double length = 0, mass = 0;
    for (const SectionRow& r : s.sections) {
        const std::string subgrade =
            r.measuredSubgrade ? "mitattu " + figure(r.subgradeModulus) : r.bearingClass.empty() ? "–" : r.bearingClass;
        rows.push_back({std::to_string(r.number), r.name,
                        paperText(chainageText(r.start) + "–" + chainageText(r.end)), paperNumber(r.length, 2),
                        subgrade, r.pluokka ? std::to_string(r.pluokka) : "–", figure(r.base),
                        figure(r.thickness), figure(r.bearing), r.targetKnown ? paperNumber(r.target, 2) : "–",
                        figure(r.mass), !r.targetKnown ? "" : r.reaches ? "OK" : "ei"});
        red.push_back(r.targetKnown && !r.reaches);
        bold.push_back(false);
        length += r.length;
        float m = 0;
        if (readFieldNumber(r.mass.c_str(), m) && std::isfinite(m))
            mass += m;
    }
    rows.push_back({"", "Yhteensä", "", paperNumber(length, 2), "", "", "", "", "", "", paperNumber(mass, 2), ""});
    red.push_back(false);
    bold.push_back(true);
    flowTable(f, "Tieosat", kSectionColumns, rows, red, bold);
}

void materialsTable(Flow& f, const RoadSummary& s)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> red, bold;
    for (const MaterialQuantity& q : s.materials) {
        rows.push_back({q.material, paperNumber(q.volume, 2), paperNumber(q.mass, 2),
                        q.priced ? paperNumber(q.unitPrice, 2) : "–", q.priced ? euros(q.cost) : "–"});
        red.push_back(false);
        bold.push_back(false);
    }
    rows.push_back({"Yhteensä, alv 0 %", paperNumber(s.volume, 2), paperNumber(s.mass, 2), "",
                    s.costComplete ? euros(s.cost) : "–"});
    red.push_back(false);
    bold.push_back(true);
    if (s.costComplete) {
        rows.push_back({"Arvonlisävero " + paperNumber(s.vatPercent, 2) + " %", "", "", "", euros(s.vat)});
        rows.push_back({"Yhteensä, sis. alv", "", "", "", euros(s.costWithVat)});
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
    // Its chainages and thicknesses as paper prints numbers; the layers' names as typed.
    f.page().strip.picture.mapTexts([](std::string_view t) {
        return !t.empty() && t[0] >= '0' && t[0] <= '9' ? paperText(std::string(t)) : std::string(t);
    });
    // The depth scale's last figure stands under the strip: room for it
    // before the next heading.
    f.y() += kStripHeightMm + 10;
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
    page.plot.mapTexts([](std::string_view t) { return paperText(std::string(t)); });
    f.y() += height + 9;
}

// Where the measured design value of section i came from: the homogeneous
// stretch of the road's measurement that the section was made of (its
// middle within the section, its design value the section's subgrade
// bearing), told on paper; empty when none is.
std::string subgradeOrigin(const Road& road, const std::vector<HomogeneousSection>& stretches, size_t i)
{
    const RoadSection& s = road.sections[i];
    const Design& d = s.design;
    float shown = 0;
    if (!sectionRow(road, static_cast<int>(i)).measuredSubgrade || !readFieldNumber(d.ymod[4].text.c_str(), shown))
        return {};
    const double end = sectionEnd(s);
    for (const HomogeneousSection& h : stretches) {
        const double middle = (h.start + h.end) / 2;
        if (middle < s.start || middle > end || std::fabs(h.designValue - shown) > 0.006)
            continue;
        const SectioningSettings& set = road.sectioning;
        return "Kantavuusmittauksen osuus " + paperText(chainageText(h.start) + "–" + chainageText(h.end)) +
               ": n = " + std::to_string(h.count) + " pistettä, keskiarvo " + paperNumber(h.mean, 2) +
               " MN/m², keskihajonta s = " + paperNumber(h.s, 2) + " MN/m²\n" +
               "Mitoittava kantavuus = (keskiarvo − k · s) · vuodenaikakerroin = (" + paperNumber(h.mean, 2) +
               " − " + paperNumber(set.k, 2) + " · " + paperNumber(h.s, 2) + ") · " +
               paperNumber(set.seasonFactor, 2) + " = " + paperNumber(h.designValue, 2) + " MN/m²";
    }
    return {};
}

// How the road was designed, in paragraphs: the method, the pavement
// classes' targets, the sectioning of a measurement, the program and date.
std::vector<std::string> designBasis(const Road& road, const std::string& date)
{
    std::vector<std::string> lines;
    lines.push_back("Menetelmä: päällysrakenteen kantavuus kerroksittain Odemarkin kaavalla pohjamaan "
                    "kantavuudesta ylöspäin; kerroksen moduulina käytetään enintään kuusinkertaista "
                    "sen alapuolisen rakenteen kantavuutta (rajoitettu moduuli on kerrostaulukossa punaisella).");
    // Each pavement class of the road once, with its target and season.
    std::vector<int> seen;
    std::string targets;
    for (const RoadSection& s : road.sections) {
        const Verdict v = verdictOf(s.design);
        if (!v.known || std::find(seen.begin(), seen.end(), s.design.pluokka) != seen.end())
            continue;
        seen.push_back(s.design.pluokka);
        targets += std::string(targets.empty() ? "" : "; ") + "päällysrakenneluokka " +
                   std::to_string(s.design.pluokka) + ": " + paperNumber(v.target, 0) + " MN/m² (" +
                   (v.targetInSpring ? "kevät" : "kesä") + ")";
    }
    lines.push_back("Tavoitekantavuus kantavan kerroksen päällä: " + (targets.empty() ? "–" : targets) +
                    ". Tieosa täyttää tavoitteen, kun laskettu kantavuus on vähintään tavoite.");
    if (!road.measurement.empty()) {
        const SectioningSettings& set = road.sectioning;
        lines.push_back("Tieosat: kantavuusmittauksen " + std::to_string(road.measurement.size()) +
                        " pisteestä kumulatiivisten erotusten menetelmällä tasalaatuisiksi osuuksiksi; lyhin osuus " +
                        paperNumber(set.minLength, 0) + " m, naapurit yhdistetään keskiarvojen erotessa alle " +
                        paperNumber(set.mergeShare * 100, 1) + " %. Mitoittava kantavuus = (keskiarvo − k · s) · " +
                        "vuodenaikakerroin, k = " + paperNumber(set.k, 2) + ", vuodenaikakerroin " +
                        paperNumber(set.seasonFactor, 2) + "; kantavan kerroksen vähimmäispaksuus " +
                        paperNumber(set.minBase, 0) + " mm.");
    }
    lines.push_back(std::string("Laskettu ohjelmalla ") + kReportProgram + ", " + date + ".");
    return lines;
}

// The design basis under its heading, each paragraph wrapped to the page.
void basis(Flow& f, const Road& road, const std::string& date)
{
    const double lineMm = 3.6;
    std::vector<std::vector<std::string>> paragraphs;
    double need = kHeadingMm;
    for (const std::string& p : designBasis(road, date)) {
        paragraphs.push_back(wrapText(p, kPageRightMm - kPageLeftMm, kTablePt));
        need += lineMm * static_cast<double>(paragraphs.back().size()) + 1.5;
    }
    if (!f.room(need))
        f.newPage();
    f.text(kPageLeftMm, f.y(), "Mitoitusperusteet", kHeadingPt, true);
    f.y() += kHeadingMm - 1;
    for (const std::vector<std::string>& p : paragraphs) {
        for (const std::string& line : p) {
            f.text(kPageLeftMm, f.y(), line, kTablePt);
            f.y() += lineMm;
        }
        f.y() += 1.5;
    }
    f.y() += 4;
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
        if (!road.sections.empty()) {
            doc.sections.push_back(reportPage(designOf(0), common));
            if (doc.sections[0].sectionApart) {
                // Its cross-section on a second page: both pages numbered.
                common.pageLabel = pageLabel(1, 2);
                doc.sections[0] = reportPage(designOf(0), common);
                doc.sections[0].apartBlock.pageLabel = pageLabel(2, 2);
                layOutTitleBlock(doc.sections[0].apartBlock);
            }
        }
        doc.pdfTitle = "Päällysrakenteen mitoitus" + (road.name.empty() ? "" : " – " + road.name);
        return doc;
    }

    TitleBlock block;
    block.title = "Tien päällysrakenne, yhteenveto";
    block.name = road.name;
    block.fileName = source.fileName;
    block.date = source.date;
    block.designer = road.designer;
    block.client = road.client;
    block.projectNumber = road.projectNumber;
    const RoadSummary s = roadSummary(road);
    Flow f(doc.summary, block);
    sectionsTable(f, s);
    materialsTable(f, s);
    strip(f, road);
    if (!road.measurement.empty())
        measurementPlot(f, road);
    basis(f, road, source.date);

    const size_t n = doc.summary.size() + road.sections.size();
    for (size_t i = 0; i < doc.summary.size(); ++i)
    {
        doc.summary[i].block.pageLabel = pageLabel(i + 1, n);
        layOutTitleBlock(doc.summary[i].block);
    }
    doc.sections.reserve(road.sections.size());
    const std::vector<HomogeneousSection> stretches =
        road.measurement.empty() ? std::vector<HomogeneousSection>{}
                                 : homogeneousSections(road.measurement, road.sectioning);
    for (size_t i = 0; i < road.sections.size(); ++i) {
        const SectionRow r = sectionRow(road, static_cast<int>(i));
        ReportSource page = common;
        page.pageLabel = pageLabel(doc.summary.size() + i + 1, n);
        page.subgradeOrigin = subgradeOrigin(road, stretches, i);
        page.sectionLine = "Tieosa " + std::to_string(i + 1) + "/" + std::to_string(road.sections.size()) +
                           (r.name.empty() ? "" : ": " + r.name) + ", paaluväli " +
                           paperText(chainageText(r.start) + "–" + chainageText(r.end)) + ", pituus " + paperNumber(r.length, 2) + " m";
        doc.sections.push_back(reportPage(designOf(i), page));
    }
    // A section on a page of its own after its tables takes a number too.
    if (doc.pageCount() != n) {
        size_t at = 0;
        const auto label = [&](TitleBlock& b) {
            b.pageLabel = pageLabel(++at, doc.pageCount());
            layOutTitleBlock(b);
        };
        for (SummaryPage& p : doc.summary)
            label(p.block);
        for (ReportPage& p : doc.sections) {
            label(p.block);
            p.pageLabel = p.block.pageLabel;
            if (p.sectionApart)
                label(p.apartBlock);
        }
    }
    doc.pdfTitle = "Tien päällysrakenne" + (road.name.empty() ? "" : " – " + road.name);
    return doc;
}
