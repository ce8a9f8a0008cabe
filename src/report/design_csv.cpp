// The design record as CSV: the layer table and the quantities, one row per
// layer, the subgrade and the totals, each number as the window shows it.
#include <initializer_list>
#include <string>
#include <vector>

#include "design.h"
#include "design_report.h"
#include "number_text.h"
#include "thickness_solver.h"

namespace {

// One row, after the lead field when there is one.
void appendRow(std::string& out, const CsvStyle& style, const std::string& lead,
               std::initializer_list<std::string> fields)
{
    // An empty lead adds no column, so designCsv's rows start with "row".
    std::vector<std::string> row;
    if (!lead.empty())
        row.push_back(lead);
    row.insert(row.end(), fields);
    appendCsvRow(out, row, style);
}

}  // namespace

std::string designCsv(const Design& d, const CsvStyle& style)
{
    return csvStart(style) + designCsvRows(d, "", "", true, style);
}

// leadHeader heads the extra first column and lead fills it on every row; with header false a
// caller can append several designs under one header.
std::string designCsvRows(const Design& d, const std::string& leadHeader, const std::string& lead,
                          bool header, const CsvStyle& style)
{
    std::string out;
    if (header)
        appendRow(out, style, leadHeader, {"row", "layer", "material", "modulus_MNm2", "capped", "thickness_mm",
                                    "bearing_MNm2", "volume_m3", "mass_coefficient_tm3", "mass_t"});
    // One row per layer up to kLayerRows; capped is 1 when the modulus is shown in red.
    for (int i = 0; i < kLayerRows; ++i)
        appendRow(out, style, lead, {std::to_string(i + 1), d.layer[i].text, d.mater[i].text, d.ymod[i].text,
                              d.ymodInk[i] == Ink::Red ? "1" : "0", d.thick[i].text, d.bearing[i].text,
                              d.volume[i].text, d.massCoef[i].text, d.mass[i].text});
    // Row 5, the subgrade, has only layer, material and modulus; capped is always 0 and its
    // quantity cells are empty.
    appendRow(out, style, lead, {"5", d.layer[4].text, d.mater[4].text, d.ymod[4].text, "0", "", "", "", "", ""});
    // The totals row holds the text fields of thickness, bearing, volume and mass.
    appendRow(out, style, lead, {"total", "", "", "", "", d.thickTotal.text, d.bearingTotal.text,
                          d.volumeTotal.text, "", d.massTotal.text});
    return out;
}

std::string solutionCsv(const Design& d)
{
    const CsvStyle style{',', false, false, false};
    std::string csv;
    appendCsvRow(csv, {"row", "thickness_mm", "bearing_MNm2"}, style);
    char buf[100];
    for (const RowSolution& s : solveThicknesses(d)) {
        std::vector<std::string> row{std::to_string(s.row), "", ""};
        // A row not reached keeps its thickness and bearing empty; buf can be reused because each
        // result is copied into the row's string at once.
        if (s.reached) {
            row[1] = formatFieldNumber(static_cast<float>(s.thickness), buf);
            row[2] = formatFieldNumber(s.bearing, buf);
        }
        appendCsvRow(csv, row, style);
    }
    return csv;
}
