// The road's CSVs (RFC 4180, UTF-8, lines ending in CR LF): the sections'
// layer tables, the sections table and the summary by material.
#include <string>
#include <vector>

#include "design_report.h"
#include "road.h"
#include "road_report.h"
#include "road_summary.h"

namespace {

void appendRow(std::string& out, const std::vector<std::string>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendCsvField(out, fields[i]);
    }
    out += "\r\n";
}

}  // namespace

std::string roadCsv(const Road& road)
{
    if (road.sections.size() == 1)
        return designCsv(road.sections.front().design);
    std::string out;
    for (size_t i = 0; i < road.sections.size(); ++i)
        out += designCsvRows(road.sections[i].design, "section", std::to_string(i + 1), i == 0);
    return out;
}

std::string sectionsCsv(const Road& road)
{
    std::string out;
    appendRow(out, {"section", "name", "start_m", "end_m", "length_m", "bearing_class", "pavement_class",
                    "subgrade_modulus_MNm2", "thickness_mm", "bearing_MNm2", "target_MNm2", "reaches", "mass_t"});
    for (const SectionRow& r : sectionRows(road))
        appendRow(out, {std::to_string(r.number), r.name, twoDecimals(r.start), twoDecimals(r.end),
                        twoDecimals(r.length), r.bearingClass, r.pluokka ? std::to_string(r.pluokka) : "",
                        r.subgradeModulus, r.thickness, r.bearing, r.targetKnown ? twoDecimals(r.target) : "",
                        r.reaches ? "1" : "0", r.mass});
    return out;
}

std::string summaryCsv(const Road& road)
{
    const RoadSummary s = roadSummary(road);
    std::string out;
    appendRow(out, {"material", "volume_m3", "mass_t", "unit_price_eur_t", "cost_eur"});
    for (const MaterialQuantity& q : s.materials)
        appendRow(out, {q.material, twoDecimals(q.volume), twoDecimals(q.mass),
                        q.priced ? twoDecimals(q.unitPrice) : "", q.priced ? twoDecimals(q.cost) : ""});
    appendRow(out, {"total", twoDecimals(s.volume), twoDecimals(s.mass), "", s.costComplete ? twoDecimals(s.cost) : ""});
    return out;
}
