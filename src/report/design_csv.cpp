// The design record as CSV: the layer table and the quantities, one row per
// layer, the subgrade and the totals, each number as the window shows it.
#include <initializer_list>
#include <string>
#include <vector>

#include "design.h"
#include "design_report.h"

namespace {

// "-12.50", "150", ".5": an optional minus, digits and at most one point,
// with a digit somewhere.
bool isDecimalNumber(const std::string& field)
{
    size_t i = field.size() > 1 && field[0] == '-' ? 1 : 0;
    bool digit = false, point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

}  // namespace

void appendCsvField(std::string& out, const std::string& field, const CsvStyle& style)
{
    if (style.decimalComma && isDecimalNumber(field)) {
        std::string comma = field;
        for (char& c : comma)
            if (c == '.')
                c = ',';
        appendCsvField(out, comma, CsvStyle{style.separator, false, false});
        return;
    }
    const char special[] = {style.separator, '"', '\r', '\n', '\0'};
    if (field.find_first_of(special) == std::string::npos) {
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

void appendCsvRow(std::string& out, const std::vector<std::string>& fields, const CsvStyle& style)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += style.separator;
        appendCsvField(out, fields[i], style);
    }
    out += "\r\n";
}

std::string csvStart(const CsvStyle& style)
{
    return style.byteOrderMark ? "\xEF\xBB\xBF" : "";
}

namespace {

// One row, after the lead field when there is one.
void appendRow(std::string& out, const CsvStyle& style, const std::string& lead,
               std::initializer_list<std::string> fields)
{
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

std::string designCsvRows(const Design& d, const std::string& leadHeader, const std::string& lead,
                          bool header, const CsvStyle& style)
{
    std::string out;
    if (header)
        appendRow(out, style, leadHeader, {"row", "layer", "material", "modulus_MNm2", "capped", "thickness_mm",
                                    "bearing_MNm2", "volume_m3", "mass_coefficient_tm3", "mass_t"});
    for (int i = 0; i < kLayerRows; ++i)
        appendRow(out, style, lead, {std::to_string(i + 1), d.layer[i].text, d.mater[i].text, d.ymod[i].text,
                              d.ymodInk[i] == Ink::Red ? "1" : "0", d.thick[i].text, d.bearing[i].text,
                              d.volume[i].text, d.massCoef[i].text, d.mass[i].text});
    appendRow(out, style, lead, {"5", d.layer[4].text, d.mater[4].text, d.ymod[4].text, "0", "", "", "", "", ""});
    appendRow(out, style, lead, {"total", "", "", "", "", d.thickTotal.text, d.bearingTotal.text,
                          d.volumeTotal.text, "", d.massTotal.text});
    return out;
}
