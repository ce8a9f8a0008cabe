// Dividing, deleting, moving and appending the road's sections so that they
// keep dividing the road, and the question before they are replaced.
#include "road_sections.h"

#include <algorithm>
#include <cmath>

#include "measurement_road.h"
#include "quantities.h"
#include "road_summary.h"

namespace {

bool inRange(const Road& road, int i)
{
    return i >= 0 && i < static_cast<int>(road.sections.size());
}

RoadSection& sectionAt(Road& road, int i)
{
    return road.sections[static_cast<size_t>(i)];
}

// A chainage to the centimetre, as the section bar shows it.
double toCentimetre(double metres)
{
    return std::round(metres * 100.0) / 100.0;
}

// A length in metres as the design keeps it: the length field holds the
// number its two decimals show (the quantity inputs' rule).
float lengthOf(double metres)
{
    return static_cast<float>(toCentimetre(std::max(metres, 0.0)));
}

// The design differs from what made it: edits against its class tables,
// or a measured section changed since "Luo tieosat" made it.
bool editedDesign(const RoadSection& s)
{
    Design made = s.design;
    if (measuredDesignOf(s, made))
        return !(made == s.design);
    return s.design.editsPending;
}

// Section k's end has moved by the rounding of its single-precision
// length: the sections that ran on from its old end run on from its new one.
void chainOn(Road& road, int k, double oldEnd)
{
    for (size_t j = static_cast<size_t>(k) + 1; j < road.sections.size(); ++j) {
        RoadSection& s = road.sections[j];
        if (!(std::fabs(s.start - oldEnd) <= kSameChainage))
            return;
        oldEnd = sectionEnd(s);
        s.start = sectionEnd(road.sections[j - 1]);
    }
}

}  // namespace

void setSectionLength(RoadSection& s, float metres)
{
    s.design.roadLength.put(metres);
    computeQuantities(s.design);
}

void keepSectionLength(Design& d, const NumberField& length)
{
    d.roadLength = length;
    computeQuantities(d);
}

void followSectionEnd(Road& road, int i, double oldEnd)
{
    if (!inRange(road, i))
        return;
    double boundary = sectionEnd(sectionAt(road, i));
    bool abutted = true;  // the next section began at the old end
    for (int k = i + 1; k < static_cast<int>(road.sections.size()); ++k) {
        RoadSection& next = sectionAt(road, k);
        if (next.start == boundary)
            return;  // the boundary has not moved: nothing follows
        const double start = next.start;
        const double end = sectionEnd(next);
        abutted = abutted && std::fabs(start - oldEnd) <= kSameChainage;
        if (!abutted && !(boundary > start + kSameChainage))
            return;  // behind a gap the boundary does not reach
        next.start = boundary;
        setSectionLength(next, lengthOf(end - boundary));
        if (end >= boundary) {
            chainOn(road, k, end);
            return;
        }
        // Passed over: the next one begins at the boundary as well.
        oldEnd = end;
        abutted = true;
    }
}

bool sectionStartAllowed(const Road& road, int i, double start)
{
    start = toCentimetre(start);
    if (!inRange(road, i) || !std::isfinite(start))
        return false;
    const RoadSection& s = road.sections[static_cast<size_t>(i)];
    if (!(start < sectionEnd(s) - kSameChainage))
        return false;
    return i == 0 || start > road.sections[static_cast<size_t>(i - 1)].start + kSameChainage;
}

bool moveSectionStart(Road& road, int i, double start)
{
    if (!sectionStartAllowed(road, i, start))
        return false;
    start = toCentimetre(start);
    RoadSection& s = sectionAt(road, i);
    const double end = sectionEnd(s);
    if (i > 0) {
        // The boundary is where the section before now ends.
        RoadSection& before = sectionAt(road, i - 1);
        setSectionLength(before, lengthOf(start - before.start));
        start = sectionEnd(before);
    }
    s.start = start;
    setSectionLength(s, lengthOf(end - start));
    chainOn(road, i, end);
    return true;
}

double sectionMiddle(const Road& road, int i)
{
    if (!inRange(road, i))
        return 0.0;
    const RoadSection& s = road.sections[static_cast<size_t>(i)];
    return toCentimetre(s.start + sectionLength(s) / 2);
}

bool divideSection(Road& road, int i, double at)
{
    if (!inRange(road, i) || !std::isfinite(at))
        return false;
    const RoadSection& s = sectionAt(road, i);
    const double length = sectionLength(s);
    const double first = at - s.start;
    if (!(first > kSameChainage && first < length - kSameChainage))
        return false;
    // Both parts to the centimetre, the second the rest of the whole: the
    // two sum to its length, and deleting either gives the whole back.
    const float a = lengthOf(first);
    const float b = lengthOf(toCentimetre(length) - toCentimetre(a));
    if (!(a > 0.0f && b > 0.0f))
        return false;
    RoadSection second = s;
    setSectionLength(sectionAt(road, i), a);
    second.start = s.start + static_cast<double>(a);
    setSectionLength(second, b);
    road.sections.insert(road.sections.begin() + i + 1, std::move(second));
    return true;
}

int neighbourTakingStretch(const Road& road, int i)
{
    if (road.sections.size() <= 1 || !inRange(road, i))
        return -1;
    return i > 0 ? i - 1 : 1;
}

int deleteSectionIntoNeighbour(Road& road, int i)
{
    const int neighbour = neighbourTakingStretch(road, i);
    if (neighbour < 0)
        return -1;
    const RoadSection& gone = sectionAt(road, i);
    RoadSection& taker = sectionAt(road, neighbour);
    const double end = std::max(sectionEnd(gone), sectionEnd(taker));
    if (neighbour > i)
        taker.start = gone.start;
    setSectionLength(taker, lengthOf(end - taker.start));
    road.sections.erase(road.sections.begin() + i);
    const int at = neighbour < i ? neighbour : i;
    chainOn(road, at, end);
    return at;
}

int appendSection(Road& road, int i)
{
    if (road.sections.empty()) {
        road.sections.emplace_back();
        return 0;
    }
    i = std::clamp(i, 0, static_cast<int>(road.sections.size()) - 1);
    RoadSection copy = sectionAt(road, i);
    copy.name.clear();
    copy.start = sectionEnd(road.sections.back());
    road.sections.push_back(std::move(copy));
    return static_cast<int>(road.sections.size()) - 1;
}

std::string replaceSectionsQuestion(const Road& road, int count)
{
    std::string names;
    std::string edited;
    int namedCount = 0, editedCount = 0;
    for (size_t k = 0; k < road.sections.size(); ++k) {
        const RoadSection& s = road.sections[k];
        if (!s.name.empty())
            names += std::string(namedCount++ ? ", " : "") + "\"" + s.name + "\"";
        if (editedDesign(s))
            edited += std::string(editedCount++ ? ", " : "") + std::to_string(k + 1);
    }
    const size_t existing = road.sections.size();
    if (existing <= 1 && namedCount == 0 && editedCount == 0)
        return {};
    std::string q = "Korvataanko " + std::to_string(existing) + (existing == 1 ? " tieosa " : " tieosaa ") +
                    std::to_string(count) + " uudella?";
    if (namedCount > 0 || editedCount > 0)
        q += "\n\nMenetet\xC3\xA4\xC3\xA4n:";
    if (namedCount > 0)
        q += std::string(namedCount == 1 ? "\n- k\xC3\xA4sin annettu nimi " : "\n- k\xC3\xA4sin annetut nimet ") + names;
    if (editedCount > 0)
        q += std::string(editedCount == 1 ? "\n- muokattu mitoitus, tieosa " : "\n- muokatut mitoitukset, tieosat ") +
             edited;
    return q;
}
