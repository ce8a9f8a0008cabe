// The design report's page worked out from the design: its texts, and the
// cross-section at the largest drawing scale that fits, the layout's box
// placed so that its pixels are millimetres at that scale, the layers named
// with leaders.
#include "design_report_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "design.h"
#include "design_report.h"
#include "design_tables.h"
#include "number_text.h"
#include "section_scene.h"
#include "target_check.h"
#include "utf8_text.h"

namespace {

struct Bounds {
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    void add(double x, double y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// What the picture covers, in its pixels, the white background left out;
// a text by its estimated extent around its baseline.
Bounds drawnBounds(const Picture& p)
{
    Bounds b;
    double fontSize = 14;
    for (const PictureOp& op : p.ops) {
        const double* a = op.v;
        switch (op.kind) {
        case OpKind::Line:
            b.add(a[0], a[1]);
            b.add(a[2], a[3]);
            break;
        case OpKind::Polyline:
        case OpKind::FillPolygon:
            for (std::size_t v = 0; v < op.count; ++v)
                b.add(p.pointsOf(op)[v].x, p.pointsOf(op)[v].y);
            break;
        case OpKind::Font:
            fontSize = op.size;
            break;
        case OpKind::Text:
            b.add(a[0], a[1] - 0.8 * fontSize);
            b.add(a[0] + textWidthEstimate(std::string(p.textOf(op)), fontSize), a[1] + 0.25 * fontSize);
            break;
        case OpKind::Colour:
        case OpKind::FillRect:
        case OpKind::Style:
            break;
        }
    }
    return b;
}

// Height of a line from the crown (B, zc) out to (xiEnd, zEnd), at xi.
double lineAt(double B, double zc, double xiEnd, double zEnd, double xi)
{
    return zc + (xi - B) * (zEnd - zc) / (xiEnd - B);
}

// Names rows 1-4 that have thickness by their layer type, stacked right of
// the right toe from the ground upwards, the lowest row lowest; each leader
// ends halfway through its band, a little over half way out from the centre
// line to the pavement edge.
void nameLayers(ReportSection& r, const Design& d, const SectionScene& sn)
{
    if (!sn.g.valid)
        return;
    const SectionGeometry& g = sn.g;
    const SectionScale sc = sectionScale(sn, 0, 0, r.boxW, r.boxH);
    const double B = sn.W + g.D, B2 = 2 * B, k = sn.k;
    // The surface, the bottoms of rows 1-3 and the formation, right half.
    const double crown[5] = {g.z0, g.z1, g.z2, g.z3, sn.s * B};
    const double endXi[5] = {B2 - g.D, B2 - g.X1, B2 - g.X2, B2 - g.X3, B2};
    const double endZ[5] = {k * g.D, k * g.X1, k * g.X2, k * g.X3, 0.0};
    const double xi = B + 0.55 * sn.W;

    const LayerThicknesses t = sectionInputs(d).t;
    const float thick[kLayerRows] = {t.t1, t.t2, t.t3, t.t4};
    std::vector<int> rows;
    for (int row = 0; row < kLayerRows; ++row)
        if (layerHasThickness(thick[row]) && !d.layer[row].text.empty())
            rows.push_back(row);

    const double spacing = 3.8;  // mm between baselines
    const double areaRight = r.areaX + r.areaW;
    double baseline = r.pageY(sc.Y(0)) - 1.5 - spacing * (rows.size() - 1.0);
    for (int row : rows) {
        LayerName n;
        n.row = row;
        n.text = withReplacementCharacters(d.layer[row].text);
        const double width = textWidthEstimate(n.text, kNameSizeMm);
        n.x = std::min(r.pageX(sc.X(B2)) + 4.0, areaRight - width);
        n.y = baseline;
        n.fromX = n.x - 0.8;
        n.fromY = n.y - 0.35 * kNameSizeMm;
        const double top = lineAt(B, crown[row], endXi[row], endZ[row], xi);
        const double bottom = lineAt(B, crown[row + 1], endXi[row + 1], endZ[row + 1], xi);
        n.toX = r.pageX(sc.X(xi));
        n.toY = r.pageY(sc.Y((top + bottom) / 2));
        r.names.push_back(n);
        baseline += spacing;
    }
}

}  // namespace

long nextScale(long n)
{
    // 10, 20, 25, 50, 100, ...: within each decade 1, 2, 2.5 and 5.
    long decade = 1;
    while (decade * 10 <= n)
        decade *= 10;
    const long step = n / decade;  // 1, 2 or 5 (2 also for 25)
    if (n == 25 * decade / 10)
        return 5 * decade;
    if (step == 1)
        return 2 * decade;
    if (step == 2)
        return 25 * decade / 10;
    return 10 * decade;
}


ReportSection sectionAtScale(const Design& d, long scale, double x, double y, double w, double h)
{
    ReportSection r;
    r.scale = scale;
    r.areaX = x;
    r.areaY = y;
    r.areaW = w;
    r.areaH = h;
    const SectionScene sn = sectionScene(d);
    // A whole number of pixels for the box, the ground on 90 % of them; the
    // pixel's size then makes the scale exact.
    const double groundMm = 1000.0 * groundExtent(sn) / scale;
    r.boxW = std::max(1, static_cast<int>(std::lround(groundMm / 0.9 / kMillimetresPerPixel)));
    r.mmPerPixel = groundMm / (0.9 * r.boxW);
    r.boxH = static_cast<int>(h / r.mmPerPixel);
    r.boxX = x + (w - r.boxW * r.mmPerPixel) / 2;
    r.boxY = y;
    r.picture = layoutSection(sn, 0, 0, r.boxW, r.boxH, true);
    paperTexts(r.picture);
    nameLayers(r, d, sn);
    return r;
}

bool fitsItsArea(const ReportSection& r)
{
    const Bounds b = drawnBounds(r.picture);
    return r.pageX(b.left) >= r.areaX && r.pageX(b.right) <= r.areaX + r.areaW && r.pageY(b.top) >= r.areaY &&
           r.pageY(b.bottom) <= r.areaY + r.areaH;
}

ReportSection reportSection(const Design& d, double x, double y, double w, double h)
{
    const SectionScene sn = sectionScene(d);
    const double extent = groundExtent(sn);
    if (sn.g.valid && std::isfinite(extent) && extent > 0) {
        // Scales at which the ground alone is wider than the area are
        // passed over without a layout.
        for (long n = kFirstScale; n < 1000000000L; n = nextScale(n)) {
            if (1000.0 * extent / n > w)
                continue;
            ReportSection r = sectionAtScale(d, n, x, y, w, h);
            if (fitsItsArea(r))
                return r;
        }
    }
    // No section at any scale (the layout's note instead), or none that
    // fits: the picture fills the area as in the window, with no scale.
    ReportSection r;
    r.areaX = r.boxX = x;
    r.areaY = r.boxY = y;
    r.areaW = w;
    r.areaH = h;
    r.boxW = static_cast<int>(w / kMillimetresPerPixel);
    r.boxH = static_cast<int>(h / kMillimetresPerPixel);
    r.picture = layoutSection(sn, 0, 0, r.boxW, r.boxH, true);
    paperTexts(r.picture);
    return r;
}

namespace {

// Row 5's layer types that give the subgrade's bearing itself, measured
// ("Kantavuustulos") or assessed ("Kantavuusarvio"), not a soil's modulus.
const int measuredBearing = 2;
const int assessedBearing = 3;

bool bearingGiven(const Design& d)
{
    return d.layer[4].index == measuredBearing || d.layer[4].index == assessedBearing;
}

// A number of a table as its column prints it on paper: what the design
// computed with the window's decimals, a number the designer typed with the
// column's two decimals ("300" as "300,00"), a text that reads no number as
// typed.
std::string columnText(const NumberField& f)
{
    if (f.text == f.formatted)
        return paperText(f.text);
    float v = 0;
    if (notANumberText(f.text.c_str()) || !readFieldNumber(f.text.c_str(), v))
        return f.text;
    return paperNumber(v, 2);
}

std::string classesText(const Design& d)
{
    std::string s = "Kantavuusluokka ";
    if (bearingGiven(d))
        s = std::string(d.layer[4].index == measuredBearing ? "Pohjamaan mitattu kantavuus "
                                                            : "Pohjamaan arvioitu kantavuus ") +
            columnText(d.ymod[4]) + " MN/m²";
    else if (d.kluokka >= 1 && d.kluokka <= 6)
        s += std::string(1, static_cast<char>('A' + d.kluokka - 1)) + " (" +
             bearingClassSoils[d.kluokka - 1] + ")";
    else
        s += "–";
    s += ", päällysrakenneluokka ";
    s += d.pluokka >= 1 && d.pluokka <= 4 ? std::to_string(d.pluokka) : "–";
    return s;
}

}  // namespace

namespace {

// Row i of 0 mm is no layer: the tables leave it out.
bool noLayer(const Design& d, int i)
{
    return d.thick[i].value() == 0.0f && !notANumberText(d.thick[i].text.c_str());
}

}  // namespace


namespace {

// The design page's tables: the row's number, layer type and material, then
// three figures at their columns' right edges.
const TableColumn numberColumn{"", "", kPageLeftMm + 1, kPageLeftMm + 7, false};
const TableColumn layerColumn{"Kerros", "", kPageLeftMm + 8, 58, false};
const TableColumn materialColumn{"Materiaali", "", 60, 108, false};
const double kFigureLeft[3] = {110, 142, 169}, kFigureRight[3] = {140, 167, kPageRightMm - 1};

Table designTable(const char* const (&names)[3], const char* const (&units)[3])
{
    Table t;
    t.columns = {numberColumn, layerColumn, materialColumn};
    for (int i = 0; i < 3; ++i)
        t.columns.push_back({names[i], units[i], kFigureLeft[i], kFigureRight[i], true});
    return t;
}

// Row i of either table: its number, layer type and material, then three figures.
TableRow designRow(const Design& d, int i, const std::string (&figures)[3])
{
    TableRow r;
    r.cells = {std::to_string(i + 1), d.layer[i].text, d.mater[i].text, figures[0], figures[1], figures[2]};
    return r;
}

// The totals row under either table.
TableRow totalsRow(const std::string& first, const std::string& second, const std::string& third)
{
    TableRow r;
    r.cells = {"", "Yhteensä", "", first, second, third};
    r.bold = true;
    return r;
}

// The room of the layer stack's detail at the page's right, mm.
const double kDetailRoomMm = 0.45 * (kPageRightMm - kPageLeftMm);

// The detail's labels ("150 mm  Kantava kerros") within its room: a name
// too long is cut short with "…".
void namesWithinTheDetail(const float thick[4], std::string (&names)[4])
{
    const double pt = kDetailTextMm * 72.0 / 25.4;
    for (int row = 0; row < 4; ++row) {
        const double before = kDetailBandMm + 3.0 + textWidthEstimate(paperNumber(thick[row], 0) + " mm  ", kDetailTextMm);
        names[row] = shortenedText(withReplacementCharacters(names[row]), kDetailRoomMm - before, pt);
    }
}

}  // namespace

TitleBlock titleBlockFor(const std::string& title, const std::string& name, const ReportSource& source)
{
    TitleBlock b{title,           name,          source.fileName,         source.date, source.designer,
                 source.client,   source.projectNumber, source.pageLabel, {},          0};
    layOutTitleBlock(b);
    return b;
}

namespace {

// The page's contents (its texts and tables), set on sheets under the
// block; the baseline of the cross-section's heading on the last sheet.
double setSheets(ReportPage& pg, const TitleBlock& block, const std::string& sectionLine)
{
    pg.sheets.clear();
    SheetFlow f(
        [&]() -> PageSheet& {
            pg.sheets.push_back(PageSheet{block, {}, {}});
            return pg.sheets.back();
        },
        block.bottom + kUnderTitleBlockMm);
    if (!sectionLine.empty()) {
        f.paragraph(sectionLine, kBodyPt, true);
        f.y() += 2.2;
    }
    f.paragraph(pg.classes, kBodyPt, true);
    f.y() += 1.7;
    for (size_t at = 0, next = 0; !pg.subgradeOrigin.empty() && next != std::string::npos; at = next + 1) {
        next = pg.subgradeOrigin.find('\n', at);
        f.paragraph(pg.subgradeOrigin.substr(at, next - at), kSmallPt);
    }
    if (!pg.verdict.empty())
        f.paragraph(pg.verdict, kBodyPt);
    f.y() += 10 - lineStepMm(kBodyPt);

    f.table(pg.layers);
    // The legend's line under the table, kept also when empty.
    f.y() += rowStepMm(kBodyPt) - lineStepMm(kBodyPt);
    if (!pg.legend.empty())
        f.paragraph(pg.legend, kSmallPt, false, true);
    else
        f.y() += lineStepMm(kSmallPt);
    f.y() += 10 - lineStepMm(kSmallPt);

    // The quantities' heading and inputs stay with the table's first row.
    const double inputsMm = 7.0;
    if (!f.room(kHeadingStepMm + inputsMm + kTableHeaderMm + kFirstRowMm))
        f.nextSheet();
    f.heading(pg.quantities.heading);
    const double inputX[4] = {kPageLeftMm, 75, 140, kPageRightMm};
    for (int i = 0; i < 3; ++i)
        f.text(inputX[i], f.y() - 1.3, pg.quantityInputs[i], kBodyPt, false, false, false, inputX[i + 1] - inputX[i] - 3);
    f.y() += inputsMm - 1.3;
    f.table(pg.quantities, true);

    // The cross-section's heading and area under the tables, or on a sheet
    // of its own when too little is left.
    f.y() += 8;
    if (kPageBottomMm - (f.y() + kSectionUnderHeadingMm) < kSectionLeastMm)
        f.nextSheet();
    return f.y();
}

}  // namespace

ReportPage reportPage(const Design& d, const ReportSource& source)
{
    ReportPage pg;
    pg.classes = classesText(d);
    const bool measured = bearingGiven(d) && d.layer[4].index == measuredBearing;
    if (measured && !source.subgradeOrigin.empty()) {
        // The design value of a bearing measurement: what the design rests on.
        pg.classes = "Mitoittava kantavuus " + columnText(d.ymod[4]) + " MN/m², päällysrakenneluokka " +
                     (d.pluokka >= 1 && d.pluokka <= 4 ? std::to_string(d.pluokka) : "–");
        pg.subgradeOrigin = source.subgradeOrigin;
    }
    pg.verdict = paperText(verdictOf(d).text);

    pg.layers = designTable({"E-moduuli", "Paksuus", "Kantavuus"}, {"MN/m²", "mm", "MN/m²"});
    pg.layers.heading = "Kerrosrakenne";
    bool anyCapped = false;
    for (int i = 0; i < kRows; ++i) {
        if (i < kLayerRows && noLayer(d, i))
            continue;
        std::string figures[3] = {columnText(d.ymod[i]), "", ""};
        bool capped = false;
        if (i < kLayerRows) {
            figures[1] = columnText(d.thick[i]);
            figures[2] = columnText(d.bearing[i]);
            capped = d.ymodInk[i] == Ink::Red;
        } else if (bearingGiven(d)) {
            // A measured or assessed bearing stands in the bearing column.
            figures[2] = figures[0];
            figures[0].clear();
        }
        TableRow r = designRow(d, i, figures);
        if (i == kLayerRows && measured)
            r.cells[2].clear();  // a measured bearing, no soil was named
        if (capped)
            r.redCells.push_back(3);
        anyCapped = anyCapped || capped;
        pg.layers.rows.push_back(r);
    }
    pg.layers.rows.push_back(totalsRow("", columnText(d.thickTotal), columnText(d.bearingTotal)));
    if (anyCapped)
        pg.legend = cappedModulusLegend;

    pg.quantityInputs[0] = "Tieosuuden pituus " + columnText(d.roadLength) + " m";
    pg.quantityInputs[1] = "Päällysrakenteen leveys " + columnText(d.pavementWidth) + " m";
    pg.quantityInputs[2] = "Luiskakaltevuus 1:" + columnText(d.ditchSlope);
    pg.quantities = designTable({"Tilavuus", "Kerroin", "Massa"}, {"m³-rtr", "t/m³-rtr", "t"});
    pg.quantities.heading = "Määrät";
    for (int i = 0; i < kLayerRows; ++i)
        if (!noLayer(d, i))
            pg.quantities.rows.push_back(
                designRow(d, i, {columnText(d.volume[i]), columnText(d.massCoef[i]), columnText(d.mass[i])}));
    pg.quantities.rows.push_back(totalsRow(columnText(d.volumeTotal), "", columnText(d.massTotal)));

    // The sheets; a page of several is numbered unless its source numbers it.
    const std::string title = "Päällysrakenteen mitoitus";
    double headingY = setSheets(pg, titleBlockFor(title, d.name, source), source.sectionLine);
    if (pg.sheets.size() > 1 && source.pageLabel.empty()) {
        ReportSource numbered = source;
        numbered.pageLabel = "sivu";
        headingY = setSheets(pg, titleBlockFor(title, d.name, numbered), source.sectionLine);
        std::vector<TitleBlock*> blocks;
        for (PageSheet& sheet : pg.sheets)
            blocks.push_back(&sheet.block);
        numberPages(blocks);
    }

    // The section's area: under its heading on the last sheet.
    PageSheet& last = pg.sheets.back();
    const double areaY = headingY + kSectionUnderHeadingMm, areaH = kPageBottomMm - areaY;
    pg.section = reportSection(d, kPageLeftMm, areaY, kPageRightMm - kPageLeftMm, areaH);
    const LayerThicknesses t = sectionInputs(d).t;
    const float thick[4] = {t.t1, t.t2, t.t3, t.t4};
    if (pg.section.scale > 0 && layersNeedDetail(thick, pg.section.scale)) {
        // The largest drawing scale at which the stack fits the area's
        // height, set at the area's right; the section takes what is left.
        std::string names[4];
        for (int row = 0; row < 4; ++row)
            names[row] = d.layer[row].text;
        namesWithinTheDetail(thick, names);
        for (long n = kFirstScale; n < 1000000L; n = nextScale(n)) {
            const LayerDetail probe = layoutLayerDetail(thick, names, n, 0, 0);
            if (probe.height > areaH)
                continue;
            const double width = std::min(probe.width, kDetailRoomMm);
            pg.detail = layoutLayerDetail(thick, names, n, kPageRightMm - width, areaY);
            pg.section = reportSection(d, kPageLeftMm, areaY, kPageRightMm - kPageLeftMm - width - 5, areaH);
            // The detail names every layer: the section's own names, which
            // would run across its slope beside the detail, are left out.
            pg.section.names.clear();
            break;
        }
    }
    pg.sectionHeading = "Poikkileikkaus";
    if (pg.section.scale > 0)
        pg.sectionHeading += " 1:" + paperNumber(static_cast<double>(pg.section.scale), 0) + "  (mitat metreinä)";
    last.texts.push_back(PageText{kPageLeftMm, headingY, kHeadingPt, true, false, false,
                                  kPageRightMm - kPageLeftMm, withReplacementCharacters(pg.sectionHeading)});
    return pg;
}
