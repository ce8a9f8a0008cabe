// Tests of the homogeneous sections of a bearing measurement: hand-computed
// series (a step, two steps, a constant, a too short measurement, noise that
// must merge, the merge rules' directions), degenerate input, and properties
// over random series: contiguity and cover, the minimum length, the merge
// share, the scale of the values, and the sections built into a road that
// reach their target.
#include "measurement_road.h"
#include "measurement_sections.h"
#include "road_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bearing_chain.h"
#include "design.h"
#include "table_fill.h"
#include "target_check.h"
#include "thickness_solver.h"

namespace {

// Points every `step` m from 0, the values in order.
std::vector<MeasurementPoint> series(const std::vector<double>& values, double step = 50.0)
{
    std::vector<MeasurementPoint> p;
    for (std::size_t i = 0; i < values.size(); ++i)
        p.push_back({step * static_cast<double>(i), values[i]});
    return p;
}

// `count` values of `level` each, then the next level.
std::vector<double> levels(std::initializer_list<std::pair<int, double>> runs)
{
    std::vector<double> v;
    for (const auto& [count, level] : runs)
        v.insert(v.end(), static_cast<std::size_t>(count), level);
    return v;
}

struct Expected {
    double start, end;
    int first, count;
    double mean, s;
};

void expectSections(const std::vector<HomogeneousSection>& got, const std::vector<Expected>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("section " + std::to_string(i));
        EXPECT_DOUBLE_EQ(got[i].start, want[i].start);
        EXPECT_DOUBLE_EQ(got[i].end, want[i].end);
        EXPECT_EQ(got[i].firstPoint, want[i].first);
        EXPECT_EQ(got[i].count, want[i].count);
        EXPECT_NEAR(got[i].mean, want[i].mean, 1e-9);
        EXPECT_NEAR(got[i].s, want[i].s, 1e-9);
    }
}

TEST(HandComputedSeries, CleanStepHasItsBoundaryAtTheStep)
{
    // 50 on 0-500 m, 100 on 550-1000 m: rbar = 73.75, Z falls to 500 m and
    // rises after it; the point at 500 m (50) lies below rbar and stays left.
    const auto p = series(levels({{11, 50.0}, {10, 100.0}}));
    EXPECT_EQ(cumulativeDifferenceBoundaries(p), std::vector<int>{10});
    SectioningSettings s;
    s.k = 1.0;
    s.seasonFactor = 0.9;
    const auto got = homogeneousSections(p, s);
    expectSections(got, {{0, 500, 0, 11, 50, 0}, {500, 1000, 11, 10, 100, 0}});
    EXPECT_NEAR(got[0].designValue, 45.0, 1e-9);
    EXPECT_NEAR(got[1].designValue, 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(got[1].minimum, 100.0);
}

TEST(HandComputedSeries, StepWhoseHighSideIsLongerPutsTheStepPointRight)
{
    // 50 on 0-250 m, 100 on 300-1000 m: rbar = 86.875 > 75, so Z's minimum
    // is at 300 m, and the point there (100) goes with the high side.
    const auto p = series(levels({{6, 50.0}, {15, 100.0}}));
    EXPECT_EQ(cumulativeDifferenceBoundaries(p), std::vector<int>{6});
    expectSections(homogeneousSections(p, SectioningSettings{}),
                   {{0, 300, 0, 6, 50, 0}, {300, 1000, 6, 15, 100, 0}});
}

TEST(HandComputedSeries, TwoSteps)
{
    // 50 | 120 | 60: rbar = 114750 / 1500 = 76.5; a minimum of Z at 500 m
    // (50 stays left) and a maximum at 1050 m (60 is low, goes right).
    const auto p = series(levels({{11, 50.0}, {10, 120.0}, {10, 60.0}}));
    EXPECT_EQ(cumulativeDifferenceBoundaries(p), (std::vector<int>{10, 21}));
    expectSections(homogeneousSections(p, SectioningSettings{}),
                   {{0, 500, 0, 11, 50, 0}, {500, 1050, 11, 10, 120, 0}, {1050, 1500, 21, 10, 60, 0}});
}

TEST(HandComputedSeries, ConstantSeriesIsOneSection)
{
    const auto p = series(std::vector<double>(41, 80.0), 37.5);
    EXPECT_TRUE(cumulativeDifferenceBoundaries(p).empty());
    const auto got = homogeneousSections(p, SectioningSettings{});
    expectSections(got, {{0, 1500, 0, 41, 80, 0}});
    EXPECT_DOUBLE_EQ(got[0].designValue, 80.0);
}

TEST(HandComputedSeries, ShorterThanTheMinimumIsOneSection)
{
    // 150 m < 200 m: the step's two sections become one; s of 50, 50, 100,
    // 100 is sqrt(4 * 25^2 / 3).
    const auto p = series({50, 50, 100, 100});
    EXPECT_FALSE(cumulativeDifferenceBoundaries(p).empty());
    const auto got = homogeneousSections(p, SectioningSettings{});
    const double s = std::sqrt(2500.0 / 3.0);
    expectSections(got, {{0, 150, 0, 4, 75, s}});
    EXPECT_NEAR(got[0].designValue, 75 - s, 1e-9);
    EXPECT_DOUBLE_EQ(got[0].minimum, 50.0);
}

TEST(HandComputedSeries, NoiseMergesAndAStepSurvivesIt)
{
    // +-4 % around 100 every 50 m: Z turns at almost every point, and all of
    // it is one section; the same noise on a step 100 -> 200 keeps the step.
    const double wiggle[] = {0, 4, -3, 2, -4, 3, -2, 4, -1, -4, 1};
    std::vector<double> flat, step;
    for (int i = 0; i < 21; ++i) {
        flat.push_back(100 + wiggle[i % 11]);
        step.push_back((i <= 10 ? 100 : 200) + wiggle[i % 11]);
    }
    const auto p = series(flat);
    EXPECT_GT(cumulativeDifferenceBoundaries(p).size(), 5u);
    const auto got = homogeneousSections(p, SectioningSettings{});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].count, 21);
    double sum = 0;
    for (double v : flat)
        sum += v;
    EXPECT_NEAR(got[0].mean, sum / 21, 1e-9);

    const auto two = homogeneousSections(series(step), SectioningSettings{});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].end, 500.0);
    EXPECT_EQ(two[0].count, 11);
}

TEST(MergeRules, ShortSectionJoinsTheNeighbourWithTheNearerMean)
{
    // 50 on 0-500, 150 on 550-600, 60 on 650-1100: rbar = 69750 / 1100, a
    // minimum of Z at 500 m and a maximum at 650 m leave the 150s a section
    // of 150 m, which joins the 60s (90 apart, not 100).
    const auto p = series(levels({{11, 50.0}, {2, 150.0}, {10, 60.0}}));
    EXPECT_EQ(cumulativeDifferenceBoundaries(p), (std::vector<int>{10, 13}));
    SectioningSettings s;
    s.mergeShare = 0.0;
    expectSections(homogeneousSections(p, s),
                   {{0, 500, 0, 11, 50, 0}, {500, 1100, 11, 12, 75, std::sqrt((2 * 75.0 * 75 + 10 * 15.0 * 15) / 11)}});
}

TEST(MergeRules, NeighboursWithinTheShareMerge)
{
    // 100 and 95 differ by 5 % of the larger mean.
    const auto p = series(levels({{11, 100.0}, {10, 95.0}}));
    SectioningSettings s;
    s.mergeShare = 0.10;
    EXPECT_EQ(homogeneousSections(p, s).size(), 1u);
    s.mergeShare = 0.04;
    EXPECT_EQ(homogeneousSections(p, s).size(), 2u);
}

TEST(DegenerateInput, NothingNonFiniteEscapes)
{
    EXPECT_TRUE(homogeneousSections({}, SectioningSettings{}).empty());

    const auto one = homogeneousSections({{120, 40}}, SectioningSettings{});
    expectSections(one, {{120, 120, 0, 1, 40, 0}});
    EXPECT_DOUBLE_EQ(one[0].designValue, 40.0);

    // Unusable and non-increasing points are left out.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<MeasurementPoint> messy = {{0, 60}, {nan, 70}, {50, inf}, {50, 60}, {40, 90},
                                                 {100, -5}, {100, 60}, {150, 0}, {200, 60}};
    SectioningSettings bad;
    bad.minLength = nan;
    bad.mergeShare = -1;
    bad.k = inf;
    bad.seasonFactor = nan;
    for (const auto& settings : {SectioningSettings{}, bad}) {
        const auto got = homogeneousSections(messy, settings);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].count, 4);
        EXPECT_DOUBLE_EQ(got[0].end, 200.0);
        EXPECT_TRUE(std::isfinite(got[0].designValue));
    }

    // A spread larger than the mean gives a design value of 0, not below.
    SectioningSettings wide;
    wide.k = 5;
    const auto low = homogeneousSections(series({10, 200, 10, 200}), wide);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_DOUBLE_EQ(low[0].designValue, 0.0);
}

// A random measurement: a few levels with noise, random spacing.
std::vector<MeasurementPoint> randomSeries(std::mt19937& rng)
{
    std::uniform_int_distribution<int> count(1, 300);
    std::uniform_real_distribution<double> spacing(5.0, 120.0), level(15.0, 250.0), noise(-0.2, 0.2);
    std::uniform_int_distribution<int> runLength(1, 40);
    std::vector<MeasurementPoint> p;
    const int n = count(rng);
    double station = std::uniform_real_distribution<double>(-500.0, 5000.0)(rng);
    double current = level(rng);
    int left = runLength(rng);
    for (int i = 0; i < n; ++i) {
        if (--left <= 0) {
            current = level(rng);
            left = runLength(rng);
        }
        p.push_back({station, current * (1 + noise(rng))});
        station += spacing(rng);
    }
    return p;
}

SectioningSettings randomSettings(std::mt19937& rng)
{
    SectioningSettings s;
    s.minLength = std::uniform_real_distribution<double>(0.0, 800.0)(rng);
    s.mergeShare = std::uniform_real_distribution<double>(0.0, 0.3)(rng);
    s.k = std::uniform_real_distribution<double>(0.0, 2.0)(rng);
    s.seasonFactor = std::uniform_real_distribution<double>(0.5, 1.2)(rng);
    s.pluokka = std::uniform_int_distribution<int>(1, 4)(rng);
    s.minBase = std::uniform_real_distribution<double>(0.0, 300.0)(rng);
    return s;
}

TEST(RandomSeries, SectionsAreContiguousCoverTheRangeAndObeyTheMergeRules)
{
    std::mt19937 rng(20261215);
    for (int trial = 0; trial < 400; ++trial) {
        const auto p = randomSeries(rng);
        const auto settings = randomSettings(rng);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const auto got = homogeneousSections(p, settings);
        ASSERT_FALSE(got.empty());
        EXPECT_DOUBLE_EQ(got.front().start, p.front().station);
        EXPECT_DOUBLE_EQ(got.back().end, p.back().station);
        EXPECT_EQ(got.front().firstPoint, 0);
        int points = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const HomogeneousSection& h = got[i];
            ASSERT_GE(h.count, 1);
            EXPECT_EQ(h.firstPoint, points);
            points += h.count;
            if (i + 1 < got.size()) {
                EXPECT_EQ(h.end, got[i + 1].start);
                // Neighbours differ by at least the merge share.
                const double larger = std::max(h.mean, got[i + 1].mean);
                EXPECT_GE(std::fabs(h.mean - got[i + 1].mean) / larger, settings.mergeShare);
            }
            // Its points lie within its station range.
            EXPECT_GE(p[h.firstPoint].station, h.start);
            EXPECT_LE(p[h.firstPoint + h.count - 1].station, h.end);
            const double range = p.back().station - p.front().station;
            if (range >= settings.minLength)
                EXPECT_GE(h.length(), settings.minLength);
            else
                EXPECT_EQ(got.size(), 1u);
            EXPECT_LE(h.minimum, h.mean + 1e-9);
            EXPECT_NEAR(h.designValue,
                        std::max(0.0, (h.mean - settings.k * h.s) * settings.seasonFactor), 1e-9);
        }
        EXPECT_EQ(points, static_cast<int>(p.size()));
    }
}

TEST(RandomSeries, ScalingEveryValueScalesTheDesignValuesOnly)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> scale(0.1, 10.0);
    for (int trial = 0; trial < 300; ++trial) {
        auto p = randomSeries(rng);
        const auto settings = randomSettings(rng);
        const double c = scale(rng);
        const auto base = homogeneousSections(p, settings);
        for (MeasurementPoint& q : p)
            q.bearing *= c;
        const auto scaled = homogeneousSections(p, settings);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", c " + std::to_string(c));
        ASSERT_EQ(scaled.size(), base.size());
        for (std::size_t i = 0; i < base.size(); ++i) {
            EXPECT_EQ(scaled[i].start, base[i].start);
            EXPECT_EQ(scaled[i].end, base[i].end);
            EXPECT_EQ(scaled[i].count, base[i].count);
            EXPECT_NEAR(scaled[i].designValue, c * base[i].designValue, 1e-9 * c * base[i].mean);
        }
    }
}

TEST(RoadFromMeasurement, EverySectionIsBuiltOnTheMeasurementAndReachesItsTarget)
{
    std::mt19937 rng(1993);
    int reached = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const auto p = randomSeries(rng);
        const auto settings = randomSettings(rng);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const MeasuredRoad built = roadFromMeasurement(p, settings);
        const auto sections = homogeneousSections(p, settings);
        ASSERT_EQ(built.road.sections.size(), sections.size());
        ASSERT_EQ(built.sections.size(), sections.size());
        EXPECT_EQ(built.road.measurement.size(), p.size());
        EXPECT_TRUE(chainageContiguous(built.road));
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const Design& d = built.road.sections[i].design;
            const CreatedSection& c = built.sections[i];
            EXPECT_NEAR(built.road.sections[i].start, sections[i].start, 0.01 + 1e-7 * std::fabs(sections[i].start));
            // It runs from where the section before it ends to its measured end.
            EXPECT_NEAR(d.roadLength.value(), sections[i].end - built.road.sections[i].start,
                        0.005 + 1e-6 * sections[i].length());
            EXPECT_EQ(d.pluokka, settings.pluokka);
            EXPECT_EQ(d.layer[4].text, "Kantavuustulos");
            EXPECT_FLOAT_EQ(d.ymod[4].value(), static_cast<float>(sections[i].designValue));
            EXPECT_EQ(d.thick[2].value(), 0.0f);
            EXPECT_EQ(d.thick[3].value(), 0.0f);
            const float base = d.thick[1].value();
            EXPECT_EQ(static_cast<int>(base), c.baseThickness);
            EXPECT_EQ(c.baseThickness % 10, 0);
            // What it says is what the design computes.
            EXPECT_EQ(c.reached, reachesTarget(d));
            if (!c.reached)
                continue;
            ++reached;
            EXPECT_GE(base, settings.minBase);
            // 10 mm less would fail, unless that is below the minimum.
            if (base - 10 >= settings.minBase) {
                Design thinner = d;
                thinner.thick[1].text = std::to_string(c.baseThickness - 10);
                runChainFrom(thinner, 2);
                EXPECT_FALSE(reachesTarget(thinner)) << "base " << base;
            }
        }
        // A measured subgrade of 15 MN/m2 or more carries every class's target.
        for (const CreatedSection& c : built.sections) {
            if (c.measured.designValue >= 15.0) {
                EXPECT_TRUE(c.reached) << c.measured.designValue;
            }
        }
    }
    EXPECT_GT(reached, 100);
}

TEST(RoadFromMeasurement, SaysWhenNoBaseReachesTheTarget)
{
    // 4 MN/m2 caps the base at 24, short of every target.
    SectioningSettings s;
    s.pluokka = 1;
    const MeasuredRoad built = roadFromMeasurement(series(std::vector<double>(11, 4.0)), s);
    ASSERT_EQ(built.sections.size(), 1u);
    EXPECT_FALSE(built.sections[0].reached);
    EXPECT_FALSE(built.allReached());
    EXPECT_FALSE(reachesTarget(built.road.sections[0].design));
    EXPECT_EQ(built.sections[0].baseThickness, kMaxSolvedThickness);
}

TEST(RoadFromMeasurement, ClassesOutOfRangeReachNothing)
{
    const auto p = series(levels({{11, 30.0}, {10, 90.0}}));
    for (const auto& [kluokka, pluokka] : {std::pair{6, 0}, std::pair{6, 5}, std::pair{0, 2}, std::pair{7, 2}}) {
        SCOPED_TRACE(std::to_string(kluokka) + "/" + std::to_string(pluokka));
        SectioningSettings s;
        s.pluokka = pluokka;
        const MeasuredRoad built = roadFromMeasurement(p, s, kluokka);
        ASSERT_EQ(built.sections.size(), 2u);
        for (const CreatedSection& c : built.sections)
            EXPECT_FALSE(c.reached);
    }
}

// The created sections have no typed name (the bar shows their chainage as
// it stands) and keep what they were made from, so that the design can be
// made again from the section alone, over its length as it stands.
TEST(RoadFromMeasurement, SectionsKeepTheirOriginAndNoTypedName)
{
    SectioningSettings s;
    s.pluokka = 3;
    s.minBase = 150;
    const MeasuredRoad built = roadFromMeasurement(series(levels({{11, 30.0}, {10, 90.0}})), s);
    ASSERT_EQ(built.road.sections.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const RoadSection& section = built.road.sections[i];
        EXPECT_EQ(section.name, "");
        EXPECT_TRUE(section.origin.measured);
        EXPECT_DOUBLE_EQ(section.origin.designValue, built.sections[i].measured.designValue);
        EXPECT_EQ(section.origin.kluokka, kMeasuredRoadBearingClass);
        EXPECT_EQ(section.origin.pluokka, 3);
        EXPECT_DOUBLE_EQ(section.origin.minBase, 150);
        Design made = tableDesign(1, 1);  // whatever the section holds now
        made.name = "Tie 5";
        ASSERT_TRUE(measuredDesignOf(section, made));
        Design expected = section.design;
        expected.name = "Tie 5";
        EXPECT_TRUE(made == expected) << "section " << i + 1;
    }
    EXPECT_EQ(sectionLabel(built.road, 1), "2  0+500\xE2\x80\x93" "1+000");
    // Over a new length: the same rows and thicknesses, the quantities of that length.
    RoadSection shorter = built.road.sections[0];
    shorter.design.roadLength.put(100.0f);
    Design made;
    ASSERT_TRUE(measuredDesignOf(shorter, made));
    EXPECT_EQ(made.roadLength.text, "100.00");
    EXPECT_EQ(made.thick[1].text, built.road.sections[0].design.thick[1].text);
    EXPECT_EQ(made.ymod[4].text, built.road.sections[0].design.ymod[4].text);
    EXPECT_NE(made.massTotal.text, built.road.sections[0].design.massTotal.text);
    // A section of the class tables has no measured design.
    RoadSection filled;
    filled.design = tableDesign(4, 2);
    made = filled.design;
    EXPECT_FALSE(measuredDesignOf(filled, made));
    EXPECT_TRUE(made == filled.design);
    EXPECT_TRUE(built.allReached());
    // The strong subgrade needs no more than the minimum base.
    EXPECT_EQ(built.sections[1].baseThickness, 150);
    EXPECT_GT(built.sections[0].baseThickness, 150);
}

}  // namespace
