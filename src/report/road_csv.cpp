// The road's CSVs (UTF-8, lines ending in CR LF, in the style asked for):
// the sections' layer tables, the sections table and the summary by material.
#include <string>
#include <vector>

#include "design_report.h"
#include "road.h"
#include "road_report.h"
#include "road_summary.h"

std::string roadCsv(const Road& road, const CsvStyle& style)
{
    // A road of one section gives exactly its design's CSV, with no "section" column; a road of
    // none falls through to the loop and yields only what csvStart returns.
    if (road.sections.size() == 1)
        return designCsv(road.sections.front().design, style);
    std::string out = csvStart(style);
    // The flag is true only for the first section; each row is prefixed with the 1-based number,
    // so i = 2 writes "3".
    for (size_t i = 0; i < road.sections.size(); ++i)
        out += designCsvRows(road.sections[i].design, "section", std::to_string(i + 1), i == 0, style);
    return out;
}

std::string sectionsCsv(const Road& road, const CsvStyle& style)
{
    std::string out = csvStart(style);
    appendCsvRow(out, {"section", "name", "start_m", "end_m", "length_m", "bearing_class", "pavement_class",
                    "subgrade_modulus_MNm2", "thickness_mm", "bearing_MNm2", "target_MNm2", "reaches", "mass_t"},
                 style);
    // Thickness, bearing, subgrade modulus and mass go out as their stored texts; a pavement class
    // of 0 leaves that cell empty and reaches is written as 1 or 0.
    for (const SectionRow& r : sectionRows(road))
        appendCsvRow(out,
                     {std::to_string(r.number), r.name, twoDecimals(r.start), twoDecimals(r.end),
                      twoDecimals(r.length), r.bearingClass, r.pluokka ? std::to_string(r.pluokka) : "",
                      r.subgradeModulus, r.thickness, r.bearing, r.targetKnown ? twoDecimals(r.target) : "",
                      r.reaches ? "1" : "0", r.mass},
                     style);
    return out;
}

std::string summaryCsv(const Road& road, const CsvStyle& style)
{
    const RoadSummary s = roadSummary(road);
    std::string out = csvStart(style);
    appendCsvRow(out, {"material", "volume_m3", "mass_t", "unit_price_eur_t", "cost_eur"}, style);
    for (const MaterialQuantity& q : s.materials)
        appendCsvRow(out,
                     {q.material, twoDecimals(q.volume), twoDecimals(q.mass), q.priced ? twoDecimals(q.unitPrice) : "",
                      q.priced ? twoDecimals(q.cost) : ""},
                     style);
    // Unless every cost is known, the three cost cells of the closing rows stay empty rather than
    // showing a partial sum.
    const auto cost = [&](double euros) { return s.costComplete ? twoDecimals(euros) : std::string(); };
    // The unit price cell of the total row is always empty.
    appendCsvRow(out, {"total", twoDecimals(s.volume), twoDecimals(s.mass), "", cost(s.cost)}, style);
    appendCsvRow(out, {"vat", "", "", "", cost(s.vat)}, style);
    appendCsvRow(out, {"total_with_vat", "", "", "", cost(s.costWithVat)}, style);
    return out;
}
