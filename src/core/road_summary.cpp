// The road's chainage, its sections table, the quantities by material and
// the cost, worked out from the sections' designs as they show them.
#include "road_summary.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <unordered_map>

#include "number_text.h"
#include "road_sections.h"
#include "section_scene.h"
#include "target_check.h"

namespace {

// Row 5's layer type that holds a measured bearing.
const int kMeasuredSubgradeItem = 2;  // "Kantavuustulos"

int clampIndex(const Road& road, int i)
{
    return std::clamp(i, 0, static_cast<int>(road.sections.size()) - 1);
}

}  // namespace

double sectionLength(const RoadSection& s)
{
    const double v = s.design.roadLength.value();
    return std::isfinite(v) && v > 0 ? v : 0.0;
}

double sectionEnd(const RoadSection& s)
{
    return s.start + sectionLength(s);
}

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
    const double rounded = std::round(metres * 100.0) / 100.0;
    const bool negative = rounded < 0;
    const double a = std::fabs(rounded);
    const double km = std::floor(a / 1000.0);
    const double m = std::max(0.0, a - 1000.0 * km);
    char buf[400];
    const bool whole = std::fabs(m - std::round(m)) < 0.005;
    if (whole)
        std::snprintf(buf, sizeof buf, "%s%.0f+%03.0f", negative ? "-" : "", km, std::round(m));
    else
        std::snprintf(buf, sizeof buf, "%s%.0f+%06.2f", negative ? "-" : "", km, m);
    return buf;
}

namespace {

// A number with a decimal point or comma and nothing around it but blanks.
bool readPlainNumber(std::string text, double& v)
{
    std::replace(text.begin(), text.end(), ',', '.');
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return false;
    text = text.substr(first, last - first + 1);
    if (text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), v);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() && std::isfinite(v);
}

}  // namespace

bool readChainage(const std::string& text, double& metres)
{
    std::string t = text;
    const size_t first = t.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    t = t.substr(first);
    const bool negative = t[0] == '-';
    if (negative)
        t = t.substr(1);
    double km = 0, m = 0;
    const size_t plus = t.find('+');
    if (plus == std::string::npos) {
        if (!readPlainNumber(t, m))
            return false;
    } else {
        if (!readPlainNumber(t.substr(0, plus), km) || km != std::floor(km) ||
            !readPlainNumber(t.substr(plus + 1), m) || m >= 1000.0)
            return false;
    }
    metres = (negative ? -1.0 : 1.0) * (1000.0 * km + m);
    return std::isfinite(metres);
}

std::string sectionLabel(const Road& road, int i)
{
    if (road.sections.empty())
        return {};
    i = clampIndex(road, i);
    const RoadSection& s = road.sections[static_cast<size_t>(i)];
    std::string label = std::to_string(i + 1) + "  " + chainageText(s.start) + "–" + chainageText(sectionEnd(s));
    if (!s.name.empty())
        label += "  " + s.name;
    return label;
}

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
    if (d.kluokka >= 1 && d.kluokka <= 6)
        r.bearingClass = std::string(1, static_cast<char>('A' + d.kluokka - 1));
    r.subgradeModulus = d.ymod[4].text;
    r.measuredSubgrade = d.layer[4].index == kMeasuredSubgradeItem;
    const std::string pavement = d.pluokka >= 1 && d.pluokka <= 4 ? std::to_string(d.pluokka) : "";
    r.classes = r.measuredSubgrade ? "E " + d.ymod[4].text + " / " + pavement : r.bearingClass + pavement;
    r.thickness = d.thickTotal.text;
    r.bearing = d.bearingTotal.text;
    const Verdict v = verdictOf(d);
    r.targetKnown = v.known;
    r.target = v.target;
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
        return std::isfinite(v);
    }
    float read = 0;
    if (!readFieldNumber(f.text.c_str(), read) || !std::isfinite(read))
        return false;
    v = read;
    return true;
}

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
        }
    }
    s.vatPercent = road.vatPercent;
    s.vat = s.cost * road.vatPercent / 100.0;
    s.costWithVat = s.cost + s.vat;
    return s;
}

const MaterialPrice* unitPrice(const Road& road, const std::string& material)
{
    for (const MaterialPrice& p : road.prices)
        if (p.material == material)
            return &p;
    return nullptr;
}

void setUnitPrice(Road& road, const std::string& material, double eurPerTon)
{
    for (MaterialPrice& p : road.prices)
        if (p.material == material) {
            p.eurPerTon = eurPerTon;
            return;
        }
    road.prices.push_back({material, eurPerTon});
}

bool clearUnitPrice(Road& road, const std::string& material)
{
    const auto it = std::find_if(road.prices.begin(), road.prices.end(),
                                 [&](const MaterialPrice& p) { return p.material == material; });
    if (it == road.prices.end())
        return false;
    road.prices.erase(it);
    return true;
}

std::string twoDecimals(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
