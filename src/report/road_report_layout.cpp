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
#include "utf8_text.h"

namespace {

// The sections table.  The subgrade column holds the bearing class
// letter, or "mitattu" and the design value of a measured subgrade.
const std::vector<TableColumn> kSectionColumns = {
    {"Nro", "", 15, 20.5, false},
    {"Nimi", "", 21.5, 38.1, false},
    {"Paaluväli", "km+m", 39.1, 61.1, false},
    {"Pituus", "m", 62.1, 76.6, true},
    {"Alusta", "luokka / MN/m²", 77.6, 102.8, false},
    {"P", "", 103.8, 106.3, false},
    {"Kantava", "mm", 107.3, 120.1, true},
    {"Paksuus", "mm", 121.1, 134.6, true},
    {"Kantavuus", "MN/m²", 135.6, 152.1, true},
    {"Tavoite", "MN/m²", 153.1, 165.9, true},
    {"Massa", "t", 166.9, 184.8, true},
    {"Tulos", "", 185.8, kPageRightMm, true},
};
const std::vector<TableColumn> kMaterialColumns = {
    {"Materiaali", "", 15, 77, false},
    {"Tilavuus", "m³", 80, 108, true},
    {"Massa", "t", 110, 134, true},
    {"Yksikköhinta", "€/t", 136, 160, true},
    {"Kustannus", "€", 162, kPageRightMm, true},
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

void sectionsTable(SheetFlow& f, const RoadSummary& s)
{
    Table t{"Tieosat", kSectionColumns, {}};
    double length = 0, mass = 0;
    for (const SectionRow& r : s.sections) {
        const std::string subgrade =
            r.measuredSubgrade ? "mitattu " + figure(r.subgradeModulus) : r.bearingClass.empty() ? "–" : r.bearingClass;
        TableRow row;
        row.cells = {std::to_string(r.number), r.name,
                     paperText(chainageText(r.start) + "–" + chainageText(r.end)), paperNumber(r.length, 2),
                     subgrade, r.pluokka ? std::to_string(r.pluokka) : "–", figure(r.base),
                     figure(r.thickness), figure(r.bearing), r.targetKnown ? paperNumber(r.target, 2) : "–",
                     figure(r.mass), !r.targetKnown ? "" : r.reaches ? "OK" : "ei"};
        row.red = r.targetKnown && !r.reaches;
        t.rows.push_back(row);
        length += r.length;
        float m = 0;
        if (readFieldNumber(r.mass.c_str(), m) && std::isfinite(m))
            mass += m;
    }
    TableRow totals;
    totals.cells = {"", "Yhteensä", "", paperNumber(length, 2), "", "", "", "", "", "", paperNumber(mass, 2), ""};
    totals.bold = true;
    t.rows.push_back(totals);
    f.table(t);
    f.y() += 6 + rowStepMm(kBodyPt) - lineStepMm(kBodyPt);
}

TableRow materialRow(const std::vector<std::string>& cells, bool bold = false)
{
    TableRow r;
    r.cells = cells;
    r.bold = bold;
    return r;
}

void materialsTable(SheetFlow& f, const RoadSummary& s)
{
    Table t{"Materiaalit ja kustannukset", kMaterialColumns, {}};
    for (const MaterialQuantity& q : s.materials)
        t.rows.push_back(materialRow({q.material, paperNumber(q.volume, 2), paperNumber(q.mass, 2),
                                      q.priced ? paperNumber(q.unitPrice, 2) : "–", q.priced ? euros(q.cost) : "–"}));
    t.rows.push_back(materialRow({"Yhteensä, alv 0 %", paperNumber(s.volume, 2), paperNumber(s.mass, 2), "",
                                  s.costComplete ? euros(s.cost) : "–"},
                                 true));
    if (s.costComplete) {
        t.rows.push_back(materialRow({"Arvonlisävero " + paperNumber(s.vatPercent, 2) + " %", "", "", "", euros(s.vat)}));
        t.rows.push_back(materialRow({"Yhteensä, sis. alv", "", "", "", euros(s.costWithVat)}, true));
    }
    f.table(t);
    f.y() += rowStepMm(kBodyPt) - lineStepMm(kBodyPt);
    if (!s.anyPrice)
        f.paragraph("Yksikköhintoja ei ole annettu.", kSmallPt);
    else if (!s.costComplete)
        f.paragraph(unpricedNote(s), kSmallPt);
    f.y() += 6;
}

// A picture's heading with room under it for the picture's height, on
// this sheet or the next: the sheet it is on.
SummaryPage& underAHeading(SheetFlow& f, const char* heading, double height)
{
    if (!f.room(kHeadingStepMm + height))
        f.nextSheet();
    f.text(kPageLeftMm, f.y(), heading, kHeadingPt, true);
    f.y() += 3;
    return static_cast<SummaryPage&>(f.sheet());
}

void strip(SheetFlow& f, const Road& road)
{
    SummaryPage& page = underAHeading(f, "Rakenne paaluväleittäin", kStripHeightMm);
    page.hasStrip = true;
    page.strip = layoutRoadStrip(road, kPageLeftMm, f.y(), kPageRightMm - kPageLeftMm, kStripHeightMm,
                                 kStripTextMm);
    paperTexts(page.strip.picture);
    // The depth scale's last figure stands under the strip: room for it
    // before the next heading.
    f.y() += kStripHeightMm + 10;
}

// The measurement with its sections, design values and target.
void measurementPlot(SheetFlow& f, const Road& road)
{
    const double height = kPlotHeightPx * kPlotMmPerPixel;
    SummaryPage& page = underAHeading(f, "Kantavuusmittaus ja tasalaatuiset osuudet", height);
    page.hasPlot = true;
    page.plotX = kPageLeftMm;
    page.plotY = f.y();
    layoutMeasurementPlot(measurementPlotData(road.measurement, road.sectioning), 0, 0, kPlotWidthPx,
                          kPlotHeightPx, page.plot);
    paperTexts(page.plot);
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
               ": n = " + paperNumber(static_cast<double>(h.count), 0) + " pistettä, keskiarvo " + paperNumber(h.mean, 2) +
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
        // How the sections were found, in the words of the plot's caption.
        lines.push_back("Tieosat: kantavuusmittauksen " + paperNumber(static_cast<double>(road.measurement.size()), 0) +
                        " pisteestä tasalaatuisiksi osuuksiksi (" + paperText(sectioningCaption(set)) +
                        "). Mitoittava kantavuus = (keskiarvo − k · s) · " +
                        "vuodenaikakerroin, k = " + paperNumber(set.k, 2) + ", vuodenaikakerroin " +
                        paperNumber(set.seasonFactor, 2) + "; kantavan kerroksen vähimmäispaksuus " +
                        paperNumber(set.minBase, 0) + " mm.");
    }
    lines.push_back(std::string("Laskettu ohjelmalla ") + kReportProgram + ", " + date + ".");
    return lines;
}

// The design basis under its heading, each paragraph wrapped to the page;
// the heading stays with the paragraphs where they fit a sheet.
void basis(SheetFlow& f, const Road& road, const std::string& date)
{
    const std::vector<std::string> paragraphs = designBasis(road, date);
    double need = kHeadingStepMm;
    for (const std::string& p : paragraphs)
        need += lineStepMm(kBodyPt) * static_cast<double>(wrapText(p, kPageRightMm - kPageLeftMm, kBodyPt).size()) + 1.5;
    if (!f.room(need))
        f.nextSheet();
    f.heading("Mitoitusperusteet");
    for (const std::string& p : paragraphs) {
        f.paragraph(p, kBodyPt);
        f.y() += 1.5;
    }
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
        // The section's page alone, numbered by itself when it takes several sheets.
        if (!road.sections.empty())
            doc.sections.push_back(reportPage(designOf(0), common));
        doc.pdfTitle = withReplacementCharacters("Päällysrakenteen mitoitus" + (road.name.empty() ? "" : " – " + road.name));
        return doc;
    }

    // Every page is numbered: room for the label from the start.
    common.pageLabel = "sivu";
    const TitleBlock block = titleBlockFor("Tien päällysrakenne, yhteenveto", road.name, common);
    const RoadSummary s = roadSummary(road);
    SheetFlow f(
        [&]() -> PageSheet& {
            doc.summary.emplace_back();
            doc.summary.back().block = block;
            return doc.summary.back();
        },
        block.bottom + kUnderTitleBlockMm);
    sectionsTable(f, s);
    materialsTable(f, s);
    strip(f, road);
    if (!road.measurement.empty())
        measurementPlot(f, road);
    basis(f, road, source.date);

    doc.sections.reserve(road.sections.size());
    const std::vector<HomogeneousSection> stretches =
        road.measurement.empty() ? std::vector<HomogeneousSection>{}
                                 : homogeneousSections(road.measurement, road.sectioning);
    for (size_t i = 0; i < road.sections.size(); ++i) {
        const SectionRow r = sectionRow(road, static_cast<int>(i));
        ReportSource page = common;
        page.subgradeOrigin = subgradeOrigin(road, stretches, i);
        page.sectionLine = "Tieosa " + std::to_string(i + 1) + "/" + std::to_string(road.sections.size()) +
                           (r.name.empty() ? "" : ": " + r.name) + ", paaluväli " +
                           paperText(chainageText(r.start) + "–" + chainageText(r.end)) + ", pituus " + paperNumber(r.length, 2) + " m";
        doc.sections.push_back(reportPage(designOf(i), page));
    }
    // The sheets numbered in order, once all are counted.
    std::vector<TitleBlock*> blocks;
    for (SummaryPage& p : doc.summary)
        blocks.push_back(&p.block);
    for (ReportPage& p : doc.sections)
        for (PageSheet& sheet : p.sheets)
            blocks.push_back(&sheet.block);
    numberPages(blocks);
    doc.pdfTitle = withReplacementCharacters("Tien päällysrakenne" + (road.name.empty() ? "" : " – " + road.name));
    return doc;
}
