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
        n.text = d.layer[row].text;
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

double textWidthEstimate(const std::string& utf8, double size)
{
    long chars = 0;
    for (unsigned char c : utf8)
        chars += (c & 0xC0) != 0x80;  // count lead bytes only
    return 0.6 * size * static_cast<double>(chars);
}

std::vector<std::string> wrapText(const std::string& text, double width, double pt)
{
    const double size = pt * 25.4 / 72.0;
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

bool hasSecondRow(const TitleBlock& b)
{
    return !b.designer.empty() || !b.client.empty() || !b.projectNumber.empty() || !b.pageLabel.empty();
}

void layOutTitleBlock(TitleBlock& b)
{
    const std::string* values[7] = {&b.name,     &b.fileName,      &b.date,     &b.designer,
                                    &b.client,   &b.projectNumber, &b.pageLabel};
    // A row's cells wrapped; its height grows by the further lines of its
    // tallest value.
    const auto row = [&](int first, const double* cellX, int n) {
        size_t lines = 1;
        for (int i = 0; i < n; ++i) {
            const std::string& v = *values[first + i];
            b.valueLines[first + i] =
                wrapText(v.empty() ? "–" : v, titleValueWidth(cellX[i], cellX[i + 1]), kTitleValuePt);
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

namespace {

// The picture's texts (its dimensions in metres) as paper prints numbers.
void paperTexts(Picture& p)
{
    p.mapTexts([](std::string_view t) { return paperText(std::string(t)); });
}

}  // namespace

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

// Row i of either table begins alike: its number, layer type and material.
ReportRow namedRow(const Design& d, int i)
{
    ReportRow r;
    r.number = std::to_string(i + 1);
    r.layer = d.layer[i].text;
    r.material = d.mater[i].text;
    return r;
}

// The totals row under either table, with its three figures.
ReportRow totalsRow(const std::string& first, const std::string& second, const std::string& third)
{
    ReportRow r;
    r.layer = "Yhteensä";
    r.values[0] = first;
    r.values[1] = second;
    r.values[2] = third;
    r.total = true;
    return r;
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

// A free text of the page in lines across it.
std::vector<std::string> acrossThePage(const std::string& text, double pt)
{
    return wrapText(text, kPageRightMm - kPageLeftMm, pt);
}

}  // namespace

bool hasSecondTitleRow(const ReportPage& page)
{
    return hasSecondRow(titleBlockOf(page));
}

ReportPage reportPage(const Design& d, const ReportSource& source)
{
    ReportPage pg;
    pg.title = "Päällysrakenteen mitoitus";
    pg.name = d.name;
    pg.fileName = source.fileName;
    pg.date = source.date;
    pg.designer = source.designer;
    pg.client = source.client;
    pg.projectNumber = source.projectNumber;
    pg.pageLabel = source.pageLabel;
    pg.sectionLine = source.sectionLine;
    // The title block and the section's line, as tall as their texts wrap.
    pg.block = titleBlockOf(pg);
    layOutTitleBlock(pg.block);
    pg.shiftMm = pg.block.bottom - (kPageTopMm + kTitleRowMm + kTitleCellsMm);
    if (!pg.sectionLine.empty()) {
        pg.sectionLines = acrossThePage(pg.sectionLine, kSectionLinePt);
        pg.shiftMm += kSectionLineMm + static_cast<double>(pg.sectionLines.size() - 1) * kSectionWrapMm;
    }
    pg.classes = classesText(d);
    const bool measured = bearingGiven(d) && d.layer[4].index == measuredBearing;
    if (measured && !source.subgradeOrigin.empty()) {
        // The design value of a bearing measurement: what the design rests on.
        pg.classes = "Mitoittava kantavuus " + columnText(d.ymod[4]) + " MN/m², päällysrakenneluokka " +
                     (d.pluokka >= 1 && d.pluokka <= 4 ? std::to_string(d.pluokka) : "–");
        pg.subgradeOrigin = source.subgradeOrigin;
        for (size_t at = 0, next = 0; next != std::string::npos; at = next + 1) {
            next = pg.subgradeOrigin.find('\n', at);
            for (std::string& line : acrossThePage(pg.subgradeOrigin.substr(at, next - at), kOriginPt))
                pg.originLines.push_back(std::move(line));
        }
        pg.shiftMm += kOriginLineMm * static_cast<double>(pg.originLines.size());
    }
    pg.verdict = paperText(verdictOf(d).text);
    if (!pg.verdict.empty()) {
        pg.verdictLines = acrossThePage(pg.verdict, kVerdictPt);
        pg.shiftMm += static_cast<double>(pg.verdictLines.size() - 1) * kVerdictWrapMm;
    }

    bool anyCapped = false;
    for (int i = 0; i < kRows; ++i) {
        if (i < kLayerRows && noLayer(d, i))
            continue;
        ReportRow r = namedRow(d, i);
        if (i == kLayerRows && measured)
            r.material.clear();  // a measured bearing, no soil was named
        r.values[0] = columnText(d.ymod[i]);
        if (i < kLayerRows) {
            r.values[1] = columnText(d.thick[i]);
            r.values[2] = columnText(d.bearing[i]);
            r.firstInRed = d.ymodInk[i] == Ink::Red;
            anyCapped = anyCapped || r.firstInRed;
        } else if (bearingGiven(d)) {
            // A measured or assessed bearing stands in the bearing column.
            r.values[2] = r.values[0];
            r.values[0].clear();
        }
        pg.layers.push_back(r);
    }
    pg.layers.push_back(totalsRow("", columnText(d.thickTotal), columnText(d.bearingTotal)));
    if (anyCapped)
        pg.legend = cappedModulusLegend;

    pg.quantityInputs[0] = "Tieosuuden pituus " + columnText(d.roadLength) + " m";
    pg.quantityInputs[1] = "Päällysrakenteen leveys " + columnText(d.pavementWidth) + " m";
    pg.quantityInputs[2] = "Luiskakaltevuus 1:" + columnText(d.ditchSlope);
    for (int i = 0; i < kLayerRows; ++i) {
        if (noLayer(d, i))
            continue;
        ReportRow r = namedRow(d, i);
        r.values[0] = columnText(d.volume[i]);
        r.values[1] = columnText(d.massCoef[i]);
        r.values[2] = columnText(d.mass[i]);
        pg.quantities.push_back(r);
    }
    pg.quantities.push_back(totalsRow(columnText(d.volumeTotal), "", columnText(d.massTotal)));

    // Rows whose layer type or material wraps push the section down.
    for (std::vector<ReportRow>* table : {&pg.layers, &pg.quantities})
        for (ReportRow& r : *table) {
            r.layerLines = wrapText(r.layer, kTableMaterialXMm - kTableLayerXMm - 2, kTableBodyPt);
            r.materialLines = wrapText(r.material, kTableMaterialEndMm - kTableMaterialXMm - 2, kTableBodyPt);
            r.lines = std::max(r.layerLines.size(), r.materialLines.size());
            pg.shiftMm += static_cast<double>(r.lines - 1) * kTableWrapMm;
        }

    if (kPageBottomMm - (kSectionTopMm + pg.shiftMm) < kSectionLeastMm) {
        pg.sectionApart = true;
        pg.apartBlock = pg.block;
        pg.shiftMm = pg.block.bottom + 9 - kSectionHeadingYMm;
    }
    const double areaY = kSectionTopMm + pg.shiftMm, areaH = kPageBottomMm - areaY;
    pg.section = reportSection(d, kPageLeftMm, areaY, kPageRightMm - kPageLeftMm, areaH);
    const LayerThicknesses t = sectionInputs(d).t;
    const float thick[4] = {t.t1, t.t2, t.t3, t.t4};
    if (pg.section.scale > 0 && layersNeedDetail(thick, pg.section.scale)) {
        // The largest drawing scale at which the stack fits the area's
        // height, set at the area's right; the section takes what is left.
        std::string names[4];
        for (int row = 0; row < 4; ++row)
            names[row] = d.layer[row].text;
        for (long n = kFirstScale; n < 1000000L; n = nextScale(n)) {
            const LayerDetail probe = layoutLayerDetail(thick, names, n, 0, 0);
            if (probe.height > areaH)
                continue;
            const double width = std::min(probe.width, 0.45 * (kPageRightMm - kPageLeftMm));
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
        pg.sectionHeading += " 1:" + std::to_string(pg.section.scale) + "  (mitat metreinä)";
    return pg;
}
