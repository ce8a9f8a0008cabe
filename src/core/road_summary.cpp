// The road's chainage, its sections table, the quantities by material and
// the cost, worked out from the sections' designs as they show them.
#include "road_summary.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <cmath>
#include <unordered_map>

#include "number_text.h"
#include "road_sections.h"
#include "section_scene.h"
#include "target_check.h"

namespace {

// Row 5's layer type that holds a measured bearing.
const int kMeasuredSubgradeItem = 2;  // "Kantavuustulos"

// Callers must first make sure the road has sections, as sectionLabel does; an index below 0
// becomes the first section and one past the end becomes the last.
int clampIndex(const Road& road, int i)
{
    return std::clamp(i, 0, static_cast<int>(road.sections.size()) - 1);
}

}  // namespace

// A NaN, infinite, zero or negative road length counts as 0, so a section whose length is not
// filled in ends where it starts.
double sectionLength(const RoadSection& s)
{
    const double v = s.design.roadLength.value();
    return std::isfinite(v) && v > 0 ? v : 0.0;
}

double sectionEnd(const RoadSection& s)
{
    return s.start + sectionLength(s);
}

// An empty road or a single section counts as contiguous. The test is written as !(gap <=
// kSameChainage) so that a NaN start or end fails it instead of passing.
bool chainageContiguous(const Road& road)
{
    for (size_t k = 1; k < road.sections.size(); ++k)
        if (!(std::fabs(road.sections[k].start - sectionEnd(road.sections[k - 1])) <= kSameChainage))
            return false;
    return true;
}

std::string chainageText(double metres)
{
    if (!std::isfinite(metres))
        return "–";
    // Rounding to centimetres first lets 799.999 print as "0+800" rather than "0+1000.00", so the
    // metres part always stays below 1000.
    const double rounded = std::round(metres * 100.0) / 100.0;
    const bool negative = rounded < 0;
    const double a = std::fabs(rounded);
    const double km = std::floor(a / 1000.0);
    // The max guards against a tiny negative remainder from the floating subtraction.
    const double m = std::max(0.0, a - 1000.0 * km);
    char buf[400];
    const bool whole = std::fabs(m - std::round(m)) < 0.005;
    // Example: 1234.5 gives km 1 and m 234.5, which is not whole, so "1+234.50"; -10 gives
    // "-0+010".
    if (whole)
        std::snprintf(buf, sizeof buf, "%s%.0f+%03.0f", negative ? "-" : "", km, std::round(m));
    else
        std::snprintf(buf, sizeof buf, "%s%.0f+%06.2f", negative ? "-" : "", km, m);
    return buf;
}

bool readChainage(const std::string& text, double& metres)
{
    // Plain decimals as a plan writes them: no exponent, no leading '+'.
    const size_t first = text.find_first_not_of(" \t");
    // Because the text starts at its first non-blank and that is not '+', the km part taken below
    // is never empty before the sign is removed. An 'e' anywhere rejects the text.
    if (first == std::string::npos || text[first] == '+' || text.find_first_of("eE") != std::string::npos)
        return false;
    const size_t plus = text.find('+', first);
    if (plus == std::string::npos)
        return readPlainNumber(text, metres, Sign::Any);
    // km+m: whole kilometres, then metres below 1000 without a sign.
    std::string km = text.substr(first, plus - first);
    const bool negative = km[0] == '-';
    if (negative)
        km.erase(0, 1);
    const std::string m = text.substr(plus + 1);
    double kilometres = 0, rest = 0;
    // The kilometres must be bare digits, so "1.5+200" and "-+5" fail. The metres must be below
    // 1000, so "0+1000" fails. Example: "1+234.50" gives 1000·1 + 234.5 = 1234.5.
    if (km.empty() || km.find_first_not_of("0123456789") != std::string::npos || !readPlainNumber(km, kilometres, Sign::NonNegative) ||
        !readPlainNumber(m, rest, Sign::NonNegative) || rest >= 1000.0)
        return false;
    const double v = (negative ? -1.0 : 1.0) * (1000.0 * kilometres + rest);
    if (!std::isfinite(v))
        return false;
    // "-0+000" would give -0.0, which is stored as plain 0 so that it prints without a minus sign.
    metres = v == 0.0 ? 0.0 : v;
    return true;
}

std::string sectionLabel(const Road& road, int i)
{
    // An empty road has no label. A non-empty one clamps i, so an out-of-range index labels the
    // first or last section.
    if (road.sections.empty())
        return {};
    i = clampIndex(road, i);
    const RoadSection& s = road.sections[static_cast<size_t>(i)];
    std::string label = std::to_string(i + 1) + "  " + chainageText(s.start) + "–" + chainageText(sectionEnd(s));
    if (!s.name.empty())
        label += "  " + s.name;
    return label;
}

// Unlike sectionLabel, i is not clamped here and must be a valid section index. Index 4 of the
// design arrays is row 5 and index 1 is row 2.
SectionRow sectionRow(const Road& road, int i)
{
    const RoadSection& s = road.sections[static_cast<size_t>(i)];
    const Design& d = s.design;
    SectionRow r;
    r.number = i + 1;
    r.name = s.name;
    r.start = s.start;
    r.length = sectionLength(s);
    r.end = r.start + r.length;
    r.kluokka = d.kluokka;
    r.pluokka = d.pluokka;
    r.subgradeModulus = d.ymod[4].text;
    r.measuredSubgrade = d.layer[4].index == kMeasuredSubgradeItem;
    // A measured subgrade has its bearing, not a class: the class the
    // design tables were filled from says nothing of it.
    if (d.kluokka >= 1 && d.kluokka <= 6 && !r.measuredSubgrade)
        r.bearingClass = std::string(1, static_cast<char>('A' + d.kluokka - 1));
    const std::string pavement = d.pluokka >= 1 && d.pluokka <= 4 ? std::to_string(d.pluokka) : "";
    // Example: kluokka 4 and pluokka 3 give "D3". A measured row 5 with modulus "35.00" gives
    // "mitattu 35.00 / 3". A pavement class outside 1 to 4 leaves its digit out.
    r.classes = r.measuredSubgrade ? "mitattu " + d.ymod[4].text + " / " + pavement : r.bearingClass + pavement;
    r.base = d.thick[1].text;
    r.thickness = d.thickTotal.text;
    r.bearing = d.bearingTotal.text;
    const Verdict v = verdictOf(d);
    r.targetKnown = v.known;
    r.target = v.target;
    // reaches is false whenever the target is unknown, so it never stands for a verdict that was
    // not made.
    r.reaches = v.known && v.reached;
    r.verdict = !v.known ? "" : v.reached ? "Saavuttaa" : "Ei saavuta";
    r.mass = d.massTotal.text;
    return r;
}

std::vector<SectionRow> sectionRows(const Road& road)
{
    std::vector<SectionRow> rows;
    rows.reserve(road.sections.size());
    for (size_t i = 0; i < road.sections.size(); ++i)
        rows.push_back(sectionRow(road, static_cast<int>(i)));
    return rows;
}

// The fast path takes the whole text after leading blanks. Trailing characters, a comma or an
// empty text fall through to readFieldNumber, which reads into a float.
bool shownNumber(const NumberField& f, double& v)
{
    // The text as the field shows it; "1312.00" needs no scanf.
    const char* first = f.text.data();
    const char* last = first + f.text.size();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    double quick = 0;
    const auto parsed = std::from_chars(first, last, quick);
    if (parsed.ec == std::errc() && parsed.ptr == last && first != last) {
        v = quick;
        // A from_chars result that is not finite, such as "inf", returns false without trying the
        // other reader.
        return std::isfinite(v);
    }
    float read = 0;
    if (!readFieldNumber(f.text.c_str(), read) || !std::isfinite(read))
        return false;
    v = read;
    return true;
}

// Rows are grouped by exact material text, not by materialKey. The index map holds each text's
// slot in out, which keeps the order of first appearance. Only the price lookup falls back to the
// key.
std::vector<MaterialQuantity> materialQuantities(const Road& road)
{
    std::vector<MaterialQuantity> out;
    std::unordered_map<std::string, size_t> index;
    for (const RoadSection& s : road.sections) {
        const Design& d = s.design;
        for (int r = 0; r < kLayerRows; ++r) {
            double mass = 0, volume = 0;
            if (d.mater[r].text.empty() || !layerHasThickness(d.thick[r].value()) || !shownNumber(d.mass[r], mass))
                continue;
            // A mass that is shown with no shown volume still counts, with volume 0.
            if (!shownNumber(d.volume[r], volume))
                volume = 0;
            const auto [it, added] = index.emplace(d.mater[r].text, out.size());
            if (added) {
                out.emplace_back();
                out.back().material = d.mater[r].text;
            }
            MaterialQuantity& q = out[it->second];
            q.volume += volume;
            q.mass += mass;
        }
    }
    for (MaterialQuantity& q : out) {
        if (const MaterialPrice* p = unitPrice(road, q.material)) {
            q.priced = true;
            q.unitPrice = p->eurPerTon;
            q.cost = q.mass * p->eurPerTon;
        }
    }
    return out;
}

// Materials with zero mass and no price do not go into unpriced, so they never make the cost
// incomplete. Example: a cost of 1000 at 25.5 % gives VAT 255 and 1255 in all.
RoadSummary roadSummary(const Road& road)
{
    RoadSummary s;
    s.sections = sectionRows(road);
    s.materials = materialQuantities(road);
    for (const MaterialQuantity& q : s.materials) {
        s.volume += q.volume;
        s.mass += q.mass;
        if (q.priced) {
            s.anyPrice = true;
            s.cost += q.cost;
        } else if (q.mass > 0) {
            s.unpriced.push_back(q.material);
        }
    }
    s.costComplete = s.anyPrice && s.unpriced.empty();
    s.vatPercent = road.vatPercent;
    s.vat = s.cost * road.vatPercent / 100.0;
    s.costWithVat = s.cost + s.vat;
    return s;
}

std::string materialKey(const std::string& material)
{
    // UTF-8 letters and dashes that have another form.
    static const struct {
        const char* from;
        const char* to;
    } kOther[] = {{"\xC3\x85", "\xC3\xA5"}, {"\xC3\x84", "\xC3\xA4"}, {"\xC3\x96", "\xC3\xB6"},
                  {"\xE2\x80\x93", "-"},     {"\xE2\x80\x94", "-"}};
    std::string spaced;
    // The first pass lowers ASCII and Å, Ä, Ö, turns en and em dashes and '/' into '-' and tabs
    // into blanks, and drops '#'. "KaM #0/32" becomes "kam 0-32".
    for (size_t i = 0; i < material.size();) {
        bool replaced = false;
        for (const auto& o : kOther) {
            const size_t n = std::char_traits<char>::length(o.from);
            if (material.compare(i, n, o.from) == 0) {
                spaced += o.to;
                i += n;
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        const char c = material[i++];
        if (c == '#')
            continue;
        // Multi-byte sequences not listed in kOther are copied byte by byte unchanged, since every
        // byte is 0x80 or above.
        spaced += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == '/' ? '-' : c == '\t' ? ' ' : c;
    }
    // Blanks tell materials apart only between digits ("0/3 2" is not "0/32").
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string key;
    // The second pass turns each run of blanks into one blank only when a digit stands on both
    // sides. "kam 0-32" becomes "kam0-32", while "0-3 2" keeps its blank.
    for (size_t i = 0; i < spaced.size(); ++i) {
        if (spaced[i] != ' ') {
            // A decimal comma between digits is the point.
            const bool decimalComma = spaced[i] == ',' && !key.empty() && digit(key.back()) &&
                                      i + 1 < spaced.size() && digit(spaced[i + 1]);
            key += decimalComma ? '.' : spaced[i];
            continue;
        }
        size_t next = spaced.find_first_not_of(' ', i);
        if (next != std::string::npos && !key.empty() && digit(key.back()) && digit(spaced[next]))
            key += ' ';
        // This jumps to one before the next non-blank so that the loop's ++i lands on it. At the
        // end of the text it jumps to size-1, which ends the loop.
        i = (next == std::string::npos ? spaced.size() : next) - 1;
    }
    return key;
}

// Only the first match counts. The pointer points into road.prices and is invalid after any
// insertion into or erasure from that vector.
const MaterialPrice* unitPrice(const Road& road, const std::string& material)
{
    for (const MaterialPrice& p : road.prices)
        if (p.material == material)
            return &p;
    const std::string key = materialKey(material);
    for (const MaterialPrice& p : road.prices)
        if (materialKey(p.material) == key)
            return &p;
    return nullptr;
}

void setUnitPrice(Road& road, const std::string& material, double eurPerTon)
{
    if (const MaterialPrice* found = unitPrice(road, material)) {
        // The index is rebuilt from the const pointer so the entry can be written. The matched
        // entry takes the new text, so its spelling follows the last one set.
        MaterialPrice& p = road.prices[static_cast<size_t>(found - road.prices.data())];
        p.material = material;
        p.eurPerTon = eurPerTon;
        return;
    }
    road.prices.push_back({material, eurPerTon});
}

// This removes every price that shares the material key, not only the first.
bool clearUnitPrice(Road& road, const std::string& material)
{
    const size_t before = road.prices.size();
    const std::string key = materialKey(material);
    road.prices.erase(std::remove_if(road.prices.begin(), road.prices.end(),
                                     [&](const MaterialPrice& p) { return materialKey(p.material) == key; }),
                      road.prices.end());
    return road.prices.size() != before;
}

// Rows are taken whether or not they have thickness, unlike materialQuantities. Duplicates are
// checked by exact text.
std::vector<std::string> roadMaterials(const Road& road)
{
    std::vector<std::string> out;
    for (const RoadSection& s : road.sections)
        for (int r = 0; r < kLayerRows; ++r) {
            const std::string& m = s.design.mater[r].text;
            if (!m.empty() && std::find(out.begin(), out.end(), m) == out.end())
                out.push_back(m);
        }
    return out;
}

std::vector<size_t> applyPriceList(Road& road, const std::vector<MaterialPrice>& prices)
{
    const std::vector<std::string> materials = roadMaterials(road);
    std::vector<std::string> keys;
    for (const std::string& m : materials)
        keys.push_back(materialKey(m));
    std::vector<size_t> unmatched;
    for (size_t i = 0; i < prices.size(); ++i) {
        const std::string key = materialKey(prices[i].material);
        bool matched = false;
        // Each road material of the same key is cleared and then appended under its own text. A
        // later list row with the same key replaces the earlier one's price.
        for (size_t k = 0; k < materials.size(); ++k)
            if (keys[k] == key) {
                // Its own text first, so that a price of another spelling
                // is replaced rather than kept beside it.
                clearUnitPrice(road, materials[k]);
                road.prices.push_back({materials[k], prices[i].eurPerTon});
                matched = true;
            }
        if (!matched) {
            // An unmatched row is still stored, or it replaces a price of the same key, under the
            // list's spelling.
            setUnitPrice(road, prices[i].material, prices[i].eurPerTon);
            unmatched.push_back(i);
        }
    }
    return unmatched;
}

std::vector<std::string> unmatchedPrices(const Road& road)
{
    std::vector<std::string> keys;
    for (const std::string& m : roadMaterials(road))
        keys.push_back(materialKey(m));
    std::vector<std::string> out;
    // The comparison is by key, so a price spelled differently from the road's text still counts
    // as matched.
    for (const MaterialPrice& p : road.prices)
        if (std::find(keys.begin(), keys.end(), materialKey(p.material)) == keys.end())
            out.push_back(p.material);
    return out;
}

namespace {

// The first few names, the rest counted, so that a note stays one line.
std::string nameList(const std::vector<std::string>& names)
{
    // Example: six names give "a, b, c, d ja 2 muuta"; four or fewer are all listed.
    const size_t kNamed = 4;
    std::string list;
    for (size_t i = 0; i < names.size() && i < kNamed; ++i)
        list += (i ? ", " : "") + names[i];
    if (names.size() > kNamed)
        list += " ja " + std::to_string(names.size() - kNamed) + " muuta";
    return list;
}

}  // namespace

std::string unpricedNote(const RoadSummary& s)
{
    // With nothing priced there is no cost total at all, so there is nothing to call incomplete.
    if (!s.anyPrice || s.unpriced.empty())
        return {};
    return "Hinta puuttuu: " + nameList(s.unpriced) + "; kustannusten summaa ei lasketa.";
}

std::string unmatchedPricesNote(const Road& road)
{
    const std::vector<std::string> unmatched = unmatchedPrices(road);
    if (unmatched.empty())
        return {};
    // The singular wording is used for exactly one price, the plural for more.
    return std::string(unmatched.size() == 1 ? "Hinnalla" : "Hinnoilla") + " ei ole materiaalia tiess\xC3\xA4: " +
           nameList(unmatched) + ".";
}

// Negative values keep their sign, and no thousands separator is added.
std::string twoDecimals(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
