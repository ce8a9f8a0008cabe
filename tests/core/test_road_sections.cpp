// The arithmetic of the road's sections: dividing, deleting into a
// neighbour, moving a boundary and appending at the end keep the sections
// dividing the road; worked examples, properties over seeded random roads
// and the question before the sections are replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "measurement_road.h"
#include "random_road.h"
#include "road_sections.h"
#include "road_summary.h"

namespace {

// Sand 0-800, clay 800-1500 and moraine 1500-2400.
Road threeSections()
{
    std::mt19937 rng(5);
    Road road = randomRoad(rng, 3);
    const char* names[] = {"Hiekka", "Savi", "Moreeni"};
    const float lengths[] = {800, 700, 900};
    for (size_t i = 0; i < 3; ++i) {
        RoadSection& s = road.sections[i];
        s.name = names[i];
        s.design.roadLength.put(lengths[i]);
        computeQuantities(s.design);
        s.start = i == 0 ? 0 : sectionEnd(road.sections[i - 1]);
    }
    return road;
}

// Every section's start and end, in order.
std::vector<std::pair<double, double>> stretches(const Road& road)
{
    std::vector<std::pair<double, double>> out;
    for (const RoadSection& s : road.sections)
        out.emplace_back(s.start, sectionEnd(s));
    return out;
}

using Stretches = std::vector<std::pair<double, double>>;

// The same road: every section's name, design and origin, and its start to
// the millimetre (a start is a sum of single-precision lengths).
bool sameRoad(const Road& a, const Road& b)
{
    if (a.sections.size() != b.sections.size())
        return false;
    for (size_t k = 0; k < a.sections.size(); ++k) {
        const RoadSection& x = a.sections[k];
        const RoadSection& y = b.sections[k];
        if (!(x.name == y.name && x.design == y.design && x.origin == y.origin &&
              std::fabs(x.start - y.start) < kSameChainage))
            return false;
    }
    return true;
}

double massOf(const RoadSection& s)
{
    return std::strtod(s.design.massTotal.text.c_str(), nullptr);
}

}  // namespace

TEST(RoadSections, DividingGivesTwoSectionsOfTheSameDesign)
{
    const Road before = threeSections();
    Road road = before;
    ASSERT_TRUE(divideSection(road, 1, 1100));
    EXPECT_EQ(stretches(road), (Stretches{{0, 800}, {800, 1100}, {1100, 1500}, {1500, 2400}}));
    for (int k : {1, 2}) {
        const Design& d = road.sections[static_cast<size_t>(k)].design;
        EXPECT_EQ(road.sections[static_cast<size_t>(k)].name, "Savi");
        EXPECT_EQ(d.thick[1].text, before.sections[1].design.thick[1].text);
        EXPECT_EQ(d.bearingTotal.text, before.sections[1].design.bearingTotal.text);
    }
    // The quantities follow each part's length.
    const double whole = massOf(before.sections[1]);
    EXPECT_NEAR(massOf(road.sections[1]), whole * 300 / 700, 0.02 + 1e-6 * whole);
    EXPECT_NEAR(massOf(road.sections[2]), whole * 400 / 700, 0.02 + 1e-6 * whole);
    EXPECT_EQ(road.sections[1].design.roadLength.text, "300.00");

    // Not inside the section: refused, nothing changed.
    for (double at : {800.0, 800.0005, 1500.0, 1499.9995, 700.0, 1600.0, std::nan(""), HUGE_VAL}) {
        Road same = before;
        EXPECT_FALSE(divideSection(same, 1, at)) << at;
        EXPECT_TRUE(same == before) << at;
    }
    EXPECT_FALSE(divideSection(road, 7, 100));
    EXPECT_DOUBLE_EQ(sectionMiddle(before, 1), 1150);
    EXPECT_DOUBLE_EQ(sectionMiddle(before, 2), 1950);
}

TEST(RoadSections, DeletingGivesTheStretchToTheNeighbour)
{
    const struct {
        int deleted;
        int taker;  // its index after the deletion
        Stretches after;
    } cases[] = {
        {0, 0, {{0, 1500}, {1500, 2400}}},  // the first: to the one after it
        {1, 0, {{0, 1500}, {1500, 2400}}},  // to the one before it
        {2, 1, {{0, 800}, {800, 2400}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("deleted " + std::to_string(c.deleted + 1));
        const Road before = threeSections();
        Road road = before;
        EXPECT_EQ(neighbourTakingStretch(road, c.deleted), c.deleted == 0 ? 1 : c.deleted - 1);
        EXPECT_EQ(deleteSectionIntoNeighbour(road, c.deleted), c.taker);
        EXPECT_EQ(stretches(road), c.after);
        // The taker keeps its name and design; its quantities are of its new length.
        const int takerBefore = c.deleted == 0 ? 1 : c.deleted - 1;
        EXPECT_EQ(road.sections[static_cast<size_t>(c.taker)].name,
                  before.sections[static_cast<size_t>(takerBefore)].name);
        EXPECT_GT(massOf(road.sections[static_cast<size_t>(c.taker)]),
                  massOf(before.sections[static_cast<size_t>(takerBefore)]));
    }
    Road one = threeSections();
    one.sections.resize(1);
    const Road single = one;
    EXPECT_EQ(neighbourTakingStretch(one, 0), -1);
    EXPECT_EQ(deleteSectionIntoNeighbour(one, 0), -1);
    EXPECT_TRUE(one == single) << "the road's only section stays";
    Road road = threeSections();
    EXPECT_EQ(deleteSectionIntoNeighbour(road, 3), -1);
    EXPECT_EQ(deleteSectionIntoNeighbour(road, -1), -1);
    EXPECT_EQ(road.sections.size(), 3u);
}

// A start moves the boundary with the section before; the first section's
// start is the road's.  Its end stays.
TEST(RoadSections, AStartMovesOneBoundary)
{
    const struct {
        int section;
        double start;
        bool allowed;
        Stretches after;
    } cases[] = {
        {1, 900, true, {{0, 900}, {900, 1500}, {1500, 2400}}},
        {1, 100, true, {{0, 100}, {100, 1500}, {1500, 2400}}},
        {2, 2000, true, {{0, 800}, {800, 2000}, {2000, 2400}}},
        {0, -100, true, {{-100, 800}, {800, 1500}, {1500, 2400}}},
        {0, 799, true, {{799, 800}, {800, 1500}, {1500, 2400}}},
        {1, 0, false, {}},     // onto the start of the one before
        {1, -50, false, {}},
        {1, 1500, false, {}},  // onto its own end
        {0, 800, false, {}},
        {2, std::nan(""), false, {}},
        {3, 2000, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.section + 1) + " at " + std::to_string(c.start));
        const Road before = threeSections();
        Road road = before;
        EXPECT_EQ(sectionStartAllowed(road, c.section, c.start), c.allowed);
        EXPECT_EQ(moveSectionStart(road, c.section, c.start), c.allowed);
        EXPECT_EQ(stretches(road), c.allowed ? c.after : stretches(before));
    }
}

// A section's new length moves the boundary at its end; the road keeps its
// extent unless the last section's end moves.
TEST(RoadSections, ALengthMovesTheBoundaryAtItsEnd)
{
    const struct {
        int section;
        float length;
        Stretches after;
    } cases[] = {
        {0, 1000, {{0, 1000}, {1000, 1500}, {1500, 2400}}},
        {0, 500, {{0, 500}, {500, 1500}, {1500, 2400}}},
        {0, 1600, {{0, 1600}, {1600, 1600}, {1600, 2400}}},  // the clay passed over
        {0, 3000, {{0, 3000}, {3000, 3000}, {3000, 3000}}},  // past the road's end
        {1, 1000, {{0, 800}, {800, 1800}, {1800, 2400}}},
        {2, 1000, {{0, 800}, {800, 1500}, {1500, 2500}}},    // the last: the road's end
        {1, 0, {{0, 800}, {800, 800}, {800, 2400}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.section + 1) + " of " + std::to_string(c.length));
        Road road = threeSections();
        RoadSection& s = road.sections[static_cast<size_t>(c.section)];
        const double oldEnd = sectionEnd(s);
        s.design.roadLength.put(c.length);
        followSectionEnd(road, c.section, oldEnd);
        EXPECT_EQ(stretches(road), c.after);
        for (const RoadSection& t : road.sections)
            EXPECT_EQ(t.design.roadLength.value(), static_cast<float>(sectionEnd(t) - t.start));
    }
    // A boundary that has not moved changes nothing after it, not even a
    // length whose text is no number.
    Road same = threeSections();
    same.sections[1].design.roadLength.text = "abc";
    const Road unchanged = same;
    followSectionEnd(same, 0, sectionEnd(same.sections[0]));
    EXPECT_TRUE(same == unchanged);

    // Behind a gap nothing moves until the boundary reaches it.
    Road road = threeSections();
    road.sections[2].start = 1600;
    road.sections[1].design.roadLength.put(600);
    followSectionEnd(road, 1, 1500);
    EXPECT_EQ(stretches(road), (Stretches{{0, 800}, {800, 1400}, {1600, 2500}}));
    road.sections[1].design.roadLength.put(900);
    followSectionEnd(road, 1, 1400);
    EXPECT_EQ(stretches(road), (Stretches{{0, 800}, {800, 1700}, {1700, 2500}}));
}

TEST(RoadSections, AppendingCopiesTheDesignAtTheRoadsEnd)
{
    Road road = threeSections();
    road.sections[1].origin.measured = true;
    road.sections[1].origin.designValue = 35;
    EXPECT_EQ(appendSection(road, 1), 3);
    EXPECT_EQ(stretches(road), (Stretches{{0, 800}, {800, 1500}, {1500, 2400}, {2400, 3100}}));
    EXPECT_EQ(road.sections[3].name, "") << "known by its chainage";
    EXPECT_TRUE(road.sections[3].design == road.sections[1].design);
    EXPECT_TRUE(road.sections[3].origin == road.sections[1].origin);
    Road empty;
    EXPECT_EQ(appendSection(empty, 4), 0);
    EXPECT_EQ(empty.sections.size(), 1u);
}

// Over random roads and random commands the sections keep dividing the
// road: contiguous, the lengths summing to its extent, which only the
// first start and the last end change; dividing and then deleting the
// second part (or the first part of the first section) gives the road back.
TEST(RoadSectionsProperty, SectionsKeepDividingTheRoad)
{
    std::mt19937 rng(2201);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int run = 0; run < 150; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Road road = randomRoad(rng, 1 + static_cast<int>(rng() % 8));
        for (int step = 0; step < 12; ++step) {
            const int n = static_cast<int>(road.sections.size());
            const int i = static_cast<int>(rng() % static_cast<unsigned>(n));
            const RoadSection& s = road.sections[static_cast<size_t>(i)];
            const double first = road.sections.front().start;
            const double last = sectionEnd(road.sections.back());
            bool extentMay = false;  // this command may change the extent
            const unsigned op = static_cast<unsigned>(rng() % 5);
            SCOPED_TRACE("step " + std::to_string(step) + ", command " + std::to_string(op) + " on section " +
                         std::to_string(i + 1) + " of " + std::to_string(n));
            switch (op) {
            case 0: {
                const double at = s.start + unit(rng) * sectionLength(s);
                const Road before = road;
                if (divideSection(road, i, at)) {
                    ASSERT_EQ(road.sections.size(), before.sections.size() + 1);
                    Road back = road;
                    ASSERT_EQ(deleteSectionIntoNeighbour(back, i + 1), i);
                    EXPECT_TRUE(sameRoad(back, before)) << "divide, delete the second part";
                    back = road;
                    ASSERT_EQ(deleteSectionIntoNeighbour(back, i), i == 0 ? 0 : i - 1);
                    if (i == 0) {
                        EXPECT_TRUE(sameRoad(back, before)) << "divide the first, delete its first part";
                    }
                }
                break;
            }
            case 1:
                deleteSectionIntoNeighbour(road, i);
                break;
            case 2: {
                const double lo = i == 0 ? s.start - 500 : road.sections[static_cast<size_t>(i - 1)].start;
                const double start = lo + unit(rng) * (sectionEnd(s) + 100 - lo);
                extentMay = i == 0;
                moveSectionStart(road, i, start);
                break;
            }
            case 3: {
                const double oldEnd = sectionEnd(s);
                // As the field keeps it: to the centimetre.
                const float length = static_cast<float>(std::round(unit(rng) * 200.0 * (sectionLength(s) + 1)) / 100);
                extentMay = i == n - 1 || s.start + length > last;
                // Typed and entered: the quantities follow, then the boundary.
                road.sections[static_cast<size_t>(i)].design.roadLength.put(length);
                computeQuantities(road.sections[static_cast<size_t>(i)].design);
                followSectionEnd(road, i, oldEnd);
                break;
            }
            default:
                appendSection(road, i);
                extentMay = true;
                EXPECT_NEAR(sectionEnd(road.sections.back()),
                            last + sectionLength(road.sections.back()), kSameChainage);
                break;
            }
            ASSERT_FALSE(road.sections.empty());
            EXPECT_TRUE(chainageContiguous(road));
            double sum = 0;
            for (const RoadSection& t : road.sections) {
                EXPECT_GE(sectionLength(t), 0.0);
                sum += sectionLength(t);
            }
            const double extent = sectionEnd(road.sections.back()) - road.sections.front().start;
            EXPECT_NEAR(sum, extent, kSameChainage);
            if (!extentMay) {
                EXPECT_NEAR(road.sections.front().start, first, kSameChainage);
                EXPECT_NEAR(sectionEnd(road.sections.back()), last, kSameChainage);
            }
        }
    }
}

TEST(RoadSections, ReplacingAsksAndSaysWhatIsLost)
{
    const std::string lost = "\n\nMenetet\xC3\xA4\xC3\xA4n:";
    Road fresh;
    fresh.sections.emplace_back();
    fresh.sections[0].design = tableDesign(4, 2);
    EXPECT_EQ(replaceSectionsQuestion(fresh, 4), "") << "nothing to lose";

    Road named = fresh;
    named.sections[0].name = "Hiekka";
    EXPECT_EQ(replaceSectionsQuestion(named, 4),
              "Korvataanko 1 tieosa 4 uudella?" + lost + "\n- k\xC3\xA4sin annettu nimi \"Hiekka\"");
    Road edited = fresh;
    edited.sections[0].design.editsPending = true;
    EXPECT_EQ(replaceSectionsQuestion(edited, 1),
              "Korvataanko 1 tieosa 1 uudella?" + lost + "\n- muokattu mitoitus, tieosa 1");

    // A measured road: a section differs from what made it once edited.
    SectioningSettings st;
    std::vector<MeasurementPoint> points;
    for (int k = 0; k <= 30; ++k)
        points.push_back({50.0 * k, k < 15 ? 30.0 : 90.0});
    Road measured = roadFromMeasurement(points, st).road;
    ASSERT_GE(measured.sections.size(), 2u);
    const std::string count = std::to_string(measured.sections.size());
    EXPECT_EQ(replaceSectionsQuestion(measured, 4), "Korvataanko " + count + " tieosaa 4 uudella?");
    measured.sections[1].design.thick[1].put(700);
    measured.sections[0].name = "Savi";
    EXPECT_EQ(replaceSectionsQuestion(measured, 4), "Korvataanko " + count + " tieosaa 4 uudella?" + lost +
                                                        "\n- k\xC3\xA4sin annettu nimi \"Savi\"" +
                                                        "\n- muokattu mitoitus, tieosa 2");
    measured.sections[0].design.thick[0].put(60);
    measured.sections[1].name = "Moreeni";
    EXPECT_EQ(replaceSectionsQuestion(measured, 4), "Korvataanko " + count + " tieosaa 4 uudella?" + lost +
                                                        "\n- k\xC3\xA4sin annetut nimet \"Savi\", \"Moreeni\"" +
                                                        "\n- muokatut mitoitukset, tieosat 1, 2");
}
