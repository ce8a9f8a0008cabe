// The design record as CSV: the layer table and the quantities, one row per
// layer, the subgrade and the totals, each number as the window shows it.
#include <initializer_list>
#include <string>

#include "design.h"
#include "design_report.h"

// One field, quoted when it holds a comma, a quote or a line break (RFC 4180).
void appendCsvField(std::string& out, const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

namespace {

// One row, after the lead field when there is one.
void appendRow(std::string& out, const std::string& lead, std::initializer_list<std::string> fields)
{
    bool first = true;
    if (!lead.empty()) {
        appendCsvField(out, lead);
        first = false;
    }
    for (const std::string& f : fields) {
        if (!first)
            out += ',';
        appendCsvField(out, f);
        first = false;
    }
    out += "\r\n";
}

}  // namespace

std::string designCsv(const Design& d)
{
    return designCsvRows(d, "", "", true);
}

std::string designCsvRows(const Design& d, const std::string& leadHeader, const std::string& lead,
                          bool header)
{
    std::string out;
    if (header)
        appendRow(out, leadHeader, {"row", "layer", "material", "modulus_MNm2", "capped", "thickness_mm",
                                    "bearing_MNm2", "volume_m3", "mass_coefficient_tm3", "mass_t"});
    for (int i = 0; i < kLayerRows; ++i)
        appendRow(out, lead, {std::to_string(i + 1), d.layer[i].text, d.mater[i].text, d.ymod[i].text,
                              d.ymodInk[i] == Ink::Red ? "1" : "0", d.thick[i].text, d.bearing[i].text,
                              d.volume[i].text, d.massCoef[i].text, d.mass[i].text});
    appendRow(out, lead, {"5", d.layer[4].text, d.mater[4].text, d.ymod[4].text, "0", "", "", "", "", ""});
    appendRow(out, lead, {"total", "", "", "", "", d.thickTotal.text, d.bearingTotal.text,
                          d.volumeTotal.text, "", d.massTotal.text});
    return out;
}
