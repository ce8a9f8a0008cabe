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

#include <algorithm>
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

// The cumulative difference method's settings, the rest default.
SectioningSettings cda()
{
    SectioningSettings s;
    s.method = SectioningMethod::CumulativeDifference;
    return s;
}

TEST(CumulativeDifference, CleanStepHasItsBoundaryAtTheStep)
{
    // 50 on 0-500 m, 100 on 550-1000 m: rbar = 73.75, Z falls to 500 m and
    // rises after it; the point at 500 m (50) lies below rbar and stays left.
    const auto p = series(levels({{11, 50.0}, {10, 100.0}}));
    EXPECT_EQ(cumulativeDifferenceBoundaries(p), std::vector<int>{10});
    SectioningSettings s = cda();
    s.k = 1.0;
    s.seasonFactor = 0.9;
    const auto got = homogeneousSections(p, s);
    expectSections(got, {{0, 500, 0, 11, 50, 0}, {500, 1000, 11, 10, 100, 0}});
    EXPECT_NEAR(got[0].designValue, 45.0, 1e-9);
    EXPECT_NEAR(got[1].designValue, 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(got[1].minimum, 100.0);
}

TEST(CumulativeDifference, StepWhoseHighSideIsLongerPutsTheStepPointRight)
{
    // 50 on 0-250 m, 100 on 300-1000 m: rbar = 86.875 > 75, so Z's minimum
    // is at 300 m, and the point there (100) goes with the high side.
    const auto p = series(levels({{6, 50.0}, {15, 100.0}}));
    EXPECT_EQ(cumulativeDifferenceBoundaries(p), std::vector<int>{6});
    expectSections(homogeneousSections(p, cda()),
                   {{0, 300, 0, 6, 50, 0}, {300, 1000, 6, 15, 100, 0}});
}

TEST(CumulativeDifference, TwoSteps)
{
    // 50 | 120 | 60: rbar = 114750 / 1500 = 76.5; a minimum of Z at 500 m
    // (50 stays left) and a maximum at 1050 m (60 is low, goes right).
    const auto p = series(levels({{11, 50.0}, {10, 120.0}, {10, 60.0}}));
    EXPECT_EQ(cumulativeDifferenceBoundaries(p), (std::vector<int>{10, 21}));
    expectSections(homogeneousSections(p, cda()),
                   {{0, 500, 0, 11, 50, 0}, {500, 1050, 11, 10, 120, 0}, {1050, 1500, 21, 10, 60, 0}});
}

TEST(CumulativeDifference, ConstantSeriesIsOneSection)
{
    const auto p = series(std::vector<double>(41, 80.0), 37.5);
    EXPECT_TRUE(cumulativeDifferenceBoundaries(p).empty());
    const auto got = homogeneousSections(p, cda());
    expectSections(got, {{0, 1500, 0, 41, 80, 0}});
    EXPECT_DOUBLE_EQ(got[0].designValue, 80.0);
}

TEST(CumulativeDifference, ShorterThanTheMinimumIsOneSection)
{
    // 150 m < 200 m: the step's two sections become one; s of 50, 50, 100,
    // 100 is sqrt(4 * 25^2 / 3).
    const auto p = series({50, 50, 100, 100});
    EXPECT_FALSE(cumulativeDifferenceBoundaries(p).empty());
    const auto got = homogeneousSections(p, cda());
    const double s = std::sqrt(2500.0 / 3.0);
    expectSections(got, {{0, 150, 0, 4, 75, s}});
    EXPECT_NEAR(got[0].designValue, 75 - s, 1e-9);
    EXPECT_DOUBLE_EQ(got[0].minimum, 50.0);
}

TEST(CumulativeDifference, NoiseMergesAndAStepSurvivesIt)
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
    const auto got = homogeneousSections(p, cda());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].count, 21);
    double sum = 0;
    for (double v : flat)
        sum += v;
    EXPECT_NEAR(got[0].mean, sum / 21, 1e-9);

    const auto two = homogeneousSections(series(step), cda());
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].end, 500.0);
    EXPECT_EQ(two[0].count, 11);
}

TEST(CumulativeDifferenceMerging, ShortSectionJoinsTheNeighbourWithTheNearerMean)
{
    // 50 on 0-500, 150 on 550-600, 60 on 650-1100: rbar = 69750 / 1100, a
    // minimum of Z at 500 m and a maximum at 650 m leave the 150s a section
    // of 150 m, which joins the 60s (90 apart, not 100).
    const auto p = series(levels({{11, 50.0}, {2, 150.0}, {10, 60.0}}));
    EXPECT_EQ(cumulativeDifferenceBoundaries(p), (std::vector<int>{10, 13}));
    SectioningSettings s = cda();
    s.mergeShare = 0.0;
    expectSections(homogeneousSections(p, s),
                   {{0, 500, 0, 11, 50, 0}, {500, 1100, 11, 12, 75, std::sqrt((2 * 75.0 * 75 + 10 * 15.0 * 15) / 11)}});
}

TEST(CumulativeDifferenceMerging, NeighboursWithinTheShareMerge)
{
    // 100 and 95 differ by 5 % of the larger mean.
    const auto p = series(levels({{11, 100.0}, {10, 95.0}}));
    SectioningSettings s = cda();
    s.mergeShare = 0.10;
    EXPECT_EQ(homogeneousSections(p, s).size(), 1u);
    s.mergeShare = 0.04;
    EXPECT_EQ(homogeneousSections(p, s).size(), 2u);
}

TEST(DegenerateInput, NothingNonFiniteEscapes)
{
    EXPECT_TRUE(homogeneousSections({}, cda()).empty());

    const auto one = homogeneousSections({{120, 40}}, cda());
    expectSections(one, {{120, 120, 0, 1, 40, 0}});
    EXPECT_DOUBLE_EQ(one[0].designValue, 40.0);

    // Unusable and non-increasing points are left out.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<MeasurementPoint> messy = {{0, 60}, {nan, 70}, {50, inf}, {50, 60}, {40, 90},
                                                 {100, -5}, {100, 60}, {150, 0}, {200, 60}};
    SectioningSettings bad = cda();
    bad.minLength = nan;
    bad.mergeShare = -1;
    bad.k = inf;
    bad.seasonFactor = nan;
    for (const auto& settings : {cda(), bad}) {
        const auto got = homogeneousSections(messy, settings);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].count, 4);
        EXPECT_DOUBLE_EQ(got[0].end, 200.0);
        EXPECT_TRUE(std::isfinite(got[0].designValue));
    }

    // A spread larger than the mean gives a design value of 0, not below.
    SectioningSettings wide = cda();
    wide.k = 5;
    const auto low = homogeneousSections(series({10, 200, 10, 200}), wide);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_DOUBLE_EQ(low[0].designValue, 0.0);
}

// The optimal partition on hand-computed series at 50 m with the default
// settings (200 m, 10 %) unless the case says otherwise.  Its boundary is the
// station of the first point of the section after it.
TEST(OptimalPartition, HandComputedSeries)
{
    std::vector<double> noise, noisyStep, weakAtStep = levels({{11, 50.0}, {10, 100.0}});
    const double wiggle[] = {0, 4, -3, 2, -4, 3, -2, 4, -1, -4, 1};
    for (int i = 0; i < 21; ++i) {
        noise.push_back(100 + wiggle[i % 11]);
        noisyStep.push_back((i <= 10 ? 100 : 200) + wiggle[i % 11]);
    }
    std::vector<double> weak(21, 100.0);
    weak[10] = 40.0;  // a culvert
    weakAtStep[15] = 40.0;
    struct Case {
        const char* name;
        std::vector<double> values;
        double minLength, mergeShare;
        std::vector<Expected> want;  // mean and s checked where not NAN
    };
    const double any = std::nan("");
    const Case cases[] = {
        {"clean step", levels({{11, 50.0}, {10, 100.0}}), 200, 0.1,
         {{0, 550, 0, 11, 50, 0}, {550, 1000, 11, 10, 100, 0}}},
        {"two steps", levels({{11, 50.0}, {10, 120.0}, {10, 60.0}}), 200, 0.1,
         {{0, 550, 0, 11, 50, 0}, {550, 1050, 11, 10, 120, 0}, {1050, 1500, 21, 10, 60, 0}}},
        {"constant", std::vector<double>(31, 80.0), 200, 0.1, {{0, 1500, 0, 31, 80, 0}}},
        {"noise only", noise, 200, 0.0, {{0, 1000, 0, 21, any, any}}},
        {"step under noise", noisyStep, 200, 0.1, {{0, 550, 0, 11, any, any}, {550, 1000, 11, 10, any, any}}},
        // One weak reading makes no section, yet counts in the statistics.
        {"single weak reading", weak, 200, 0.0, {{0, 1000, 0, 21, 2040.0 / 21, any}}},
        {"weak reading beside a step", weakAtStep, 200, 0.1,
         {{0, 550, 0, 11, 50, 0}, {550, 1000, 11, 10, 94, any}}},
        // 150 m of 50 cannot be a section of its own under 200 m: the first
        // section takes one 100 more (the least squared deviation of the
        // boundaries at 200 m or later); under 100 m it is a section.
        {"step too near the start", levels({{3, 50.0}, {18, 100.0}}), 200, 0.0,
         {{0, 200, 0, 4, 62.5, any}, {200, 1000, 4, 17, 100, 0}}},
        {"step near the start, shorter minimum", levels({{3, 50.0}, {18, 100.0}}), 100, 0.0,
         {{0, 150, 0, 3, 50, 0}, {150, 1000, 3, 18, 100, 0}}},
        // Noise-free, so sigma is its least, 0.01, and the penalty is
        // 3 * 0.01^2 * ln 21 = 9.13e-4.  Splitting 11 + 10 points a step d
        // apart in ln r saves 110/21 * d^2: 4.58e-3 for 100 -> 103, a section
        // of its own, but only 1.30e-4 for 100 -> 100.5.
        {"3 % step over the penalty", levels({{11, 100.0}, {10, 103.0}}), 200, 0.0,
         {{0, 550, 0, 11, 100, 0}, {550, 1000, 11, 10, 103, 0}}},
        {"0.5 % step under the penalty", levels({{11, 100.0}, {10, 100.5}}), 200, 0.0,
         {{0, 1000, 0, 21, any, any}}},
        // The merge share still joins neighbours nearer than it.
        {"3 % step merged", levels({{11, 100.0}, {10, 103.0}}), 200, 0.05, {{0, 1000, 0, 21, any, any}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectioningSettings s;
        s.minLength = c.minLength;
        s.mergeShare = c.mergeShare;
        const auto got = homogeneousSections(series(c.values), s);
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].start, c.want[i].start);
            EXPECT_DOUBLE_EQ(got[i].end, c.want[i].end);
            EXPECT_EQ(got[i].firstPoint, c.want[i].first);
            EXPECT_EQ(got[i].count, c.want[i].count);
            if (!std::isnan(c.want[i].mean)) {
                EXPECT_NEAR(got[i].mean, c.want[i].mean, 1e-9);
            }
            if (!std::isnan(c.want[i].s)) {
                EXPECT_NEAR(got[i].s, c.want[i].s, 1e-9);
            }
        }
    }
}

// The partition against every partition of small random series.
TEST(OptimalPartition, LeastSquaresPartitionIsTheBestOfAll)
{
    std::mt19937 rng(424242);
    for (int trial = 0; trial < 1500; ++trial) {
        const int n = std::uniform_int_distribution<int>(1, 12)(rng);
        std::vector<double> x, y;
        double station = 0;
        for (int i = 0; i < n; ++i) {
            x.push_back(station);
            station += std::uniform_real_distribution<double>(5, 120)(rng);
            y.push_back(std::uniform_real_distribution<double>(0, 3)(rng) +
                        (std::bernoulli_distribution(0.3)(rng) ? 2.0 : 0.0));
        }
        const double minLength = std::uniform_real_distribution<double>(0, 400)(rng);
        const double penalty = std::uniform_real_distribution<double>(0, 3)(rng);
        SCOPED_TRACE("trial " + std::to_string(trial));
        auto stationOf = [&](int j) { return x[std::min(j, n - 1)]; };
        // Sections [starts[k], starts[k + 1]): their squared deviations and
        // penalties; infinite when one is too short.
        auto total = [&](std::vector<int> starts) {
            starts.insert(starts.begin(), 0);
            starts.push_back(n);
            double sum = 0;
            for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
                const int i = starts[k], j = starts[k + 1];
                if (!(stationOf(j) > stationOf(i) && stationOf(j) - stationOf(i) >= minLength))
                    return HUGE_VAL;
                double mean = 0;
                for (int q = i; q < j; ++q)
                    mean += y[q] / (j - i);
                for (int q = i; q < j; ++q)
                    sum += (y[q] - mean) * (y[q] - mean);
                sum += penalty;
            }
            return sum;
        };
        double best = HUGE_VAL;
        for (unsigned mask = 0; mask < (1u << std::max(n - 1, 0)); ++mask) {
            std::vector<int> starts;
            for (int j = 1; j < n; ++j)
                if (mask & (1u << (j - 1)))
                    starts.push_back(j);
            best = std::min(best, total(starts));
        }
        const std::vector<int> got = leastSquaresPartition(x, y, minLength, penalty);
        if (best == HUGE_VAL) {
            EXPECT_TRUE(got.empty());  // too short for any section: one
            continue;
        }
        EXPECT_NEAR(total(got), best, 1e-9);
    }
}

// One level with +-20 % noise and a single weak reading (0.4 of the level)
// somewhere: the weak reading makes no section.
TEST(OptimalPartition, SingleWeakReadingsMakeNoSection)
{
    std::mt19937 rng(31337);
    int one = 0;
    const int trials = 200;
    for (int trial = 0; trial < trials; ++trial) {
        const int n = std::uniform_int_distribution<int>(30, 80)(rng);
        const double level = std::uniform_real_distribution<double>(20, 200)(rng);
        std::uniform_real_distribution<double> noise(-0.2, 0.2);
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(level * (1 + noise(rng)));
        v[std::uniform_int_distribution<int>(0, n - 1)(rng)] = 0.4 * level;
        one += homogeneousSections(series(v), SectioningSettings{}).size() == 1;
    }
    EXPECT_GE(one, trials * 98 / 100);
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
    s.method = std::bernoulli_distribution(0.5)(rng) ? SectioningMethod::Optimal
                                                     : SectioningMethod::CumulativeDifference;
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
            if (range >= settings.minLength) {
                EXPECT_GE(h.length(), settings.minLength);
            } else {
                EXPECT_EQ(got.size(), 1u);
            }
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

// The designer's boundaries on random series: the sections end exactly at
// them, hold the points between them and are not merged, whatever the
// method; left-out points are not counted, and the statistics are those of
// the counted points.
TEST(RandomSeries, DesignersBoundariesAreKeptExactlyAndLeftOutPointsUncounted)
{
    std::mt19937 rng(8080);
    for (int trial = 0; trial < 300; ++trial) {
        const auto p = randomSeries(rng);
        if (p.size() < 4)
            continue;
        auto settings = randomSettings(rng);
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Boundaries between points, at least one point apart; some points out.
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            if (std::bernoulli_distribution(0.1)(rng))
                settings.boundaries.push_back(
                    std::uniform_real_distribution<double>(p[i].station, p[i + 1].station - 1e-3)(rng));
            if (std::bernoulli_distribution(0.1)(rng))
                settings.excluded.push_back(p[i].station);
        }
        if (settings.boundaries.empty())
            settings.boundaries.push_back((p[0].station + p[1].station) / 2);
        std::vector<MeasurementPoint> counted;
        for (const MeasurementPoint& q : p)
            if (std::find(settings.excluded.begin(), settings.excluded.end(), q.station) == settings.excluded.end())
                counted.push_back(q);
        const StationCheck check = checkDesignerStations(p, settings);
        const auto got = homogeneousSections(p, settings);
        if (check.fault != StationFault::NoFault) {
            // Only a boundary run with every point between it and the next left out.
            EXPECT_EQ(check.fault, StationFault::EmptySection) << stationFaultText(check);
            continue;
        }
        ASSERT_EQ(got.size(), settings.boundaries.size() + 1);
        EXPECT_EQ(got.front().start, p.front().station);
        EXPECT_EQ(got.back().end, p.back().station);
        int points = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (i + 1 < got.size()) {
                EXPECT_EQ(got[i].end, settings.boundaries[i]);
                EXPECT_EQ(got[i + 1].start, settings.boundaries[i]);
            }
            EXPECT_EQ(got[i].firstPoint, points);
            double sum = 0;
            for (int q = got[i].firstPoint; q < got[i].firstPoint + got[i].count; ++q) {
                EXPECT_GE(counted[q].station, got[i].start);
                EXPECT_LT(counted[q].station, i + 1 < got.size() ? got[i].end : HUGE_VAL);
                sum += counted[q].bearing;
            }
            EXPECT_NEAR(got[i].mean, sum / got[i].count, 1e-9 * got[i].mean);
            points += got[i].count;
        }
        EXPECT_EQ(points, static_cast<int>(counted.size()));
        // Without boundaries the method works on the counted points alone.
        SectioningSettings method = settings;
        method.boundaries.clear();
        const auto byMethod = homogeneousSections(p, method);
        method.excluded.clear();
        const auto onCounted = homogeneousSections(counted, method);
        ASSERT_EQ(byMethod.size(), onCounted.size());
        for (std::size_t i = 0; i < byMethod.size(); ++i) {
            EXPECT_EQ(byMethod[i].count, onCounted[i].count);
            EXPECT_EQ(byMethod[i].mean, onCounted[i].mean);
            if (i > 0) {
                EXPECT_EQ(byMethod[i].start, onCounted[i].start);
            }
        }
    }
}

// The designer's stations checked on 0, 50, ..., 1000 m, and read as typed.
TEST(DesignersStations, FaultsAreNamedAndListsRead)
{
    std::vector<MeasurementPoint> p = series(std::vector<double>(21, 60.0));
    struct Case {
        std::vector<double> boundaries, excluded;
        StationFault fault;
        bool boundary;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {{800, 1500}, {}, StationFault::OutsideRange, true, 1500, "raja \"1+500\" ei ole mitatulla välillä"},
        {{0}, {}, StationFault::OutsideRange, true, 0, "raja \"0+000\" ei ole mitatulla välillä"},
        {{800, 400}, {}, StationFault::NotIncreasing, true, 400, "raja \"0+400\" ei ole edellistä suurempi"},
        {{}, {1250}, StationFault::OutsideRange, false, 1250, "pois jätetty paalu \"1+250\" ei ole mitatulla välillä"},
        {{}, {300, 250}, StationFault::NotIncreasing, false, 250, "pois jätetty paalu \"0+250\" ei ole edellistä suurempi"},
        {{}, {260}, StationFault::NoPointAt, false, 260, "paalulla \"0+260\" ei ole mittauspistettä"},
        {{810, 840}, {}, StationFault::EmptySection, true, 810,
         "rajan \"0+810\" jälkeen ei ole ennen seuraavaa rajaa yhtään laskettavaa mittauspistettä"},
        {{800, 860}, {800, 850}, StationFault::EmptySection, true, 800, nullptr},
        {{800}, {}, StationFault::NoFault, false, 0, ""},
        {{75, 925}, {0, 250.004, 1000}, StationFault::NoFault, false, 0, ""},
        {{25}, {0}, StationFault::EmptySection, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SectioningSettings s;
        s.boundaries = c.boundaries;
        s.excluded = c.excluded;
        const StationCheck got = checkDesignerStations(p, s);
        SCOPED_TRACE(stationListText(c.boundaries) + " | " + stationListText(c.excluded));
        EXPECT_EQ(got.fault, c.fault);
        if (c.fault != StationFault::NoFault) {
            EXPECT_EQ(got.boundary, c.boundary);
            EXPECT_EQ(got.value, c.value);
        }
        if (c.text) {
            EXPECT_EQ(stationFaultText(got), c.text);
        }
    }
    SectioningSettings all;
    for (const MeasurementPoint& q : p)
        all.excluded.push_back(q.station);
    EXPECT_EQ(checkDesignerStations(p, all).fault, StationFault::NothingLeft);
    EXPECT_TRUE(homogeneousSections(p, all).empty());

    std::vector<double> stations;
    std::string bad;
    EXPECT_TRUE(readStationList("800,1+500; 2+000.5  -0+010", stations, bad));
    EXPECT_EQ(stations, (std::vector<double>{800, 1500, 2000.5, -10}));
    EXPECT_TRUE(readStationList(" , ", stations, bad));
    EXPECT_TRUE(stations.empty());
    stations = {1};
    EXPECT_FALSE(readStationList("800,x1,900", stations, bad));
    EXPECT_EQ(bad, "x1");
    EXPECT_EQ(stations, std::vector<double>{1}) << "left as it was";
    EXPECT_FALSE(readStationList("1+2000", stations, bad));
    EXPECT_EQ(stationListText({800, 1500, 2000.5}), "0+800, 1+500, 2+000.50");
    SectioningMethod m = SectioningMethod::Optimal;
    EXPECT_TRUE(readSectioningMethod("cda", m));
    EXPECT_EQ(m, SectioningMethod::CumulativeDifference);
    EXPECT_FALSE(readSectioningMethod("CDA", m));
}

// A comma is a decimal comma only where ';' or blanks part the items and it
// stands between a digit and the digits that end an item; a list of commas
// alone is read as the options always read it.
TEST(StationList, ACommaIsDecimalWhereSemicolonsOrBlanksPartTheItems)
{
    const struct {
        const char* text;
        bool ok;
        std::vector<double> stations;
        const char* bad;
    } cases[] = {
        {"1+250,5; 1+300", true, {1250.5, 1300}, ""},
        {"1+250,5 1+300", true, {1250.5, 1300}, ""},
        {"1+250,5\t1+300,25", true, {1250.5, 1300.25}, ""},
        {"1+250,5;", true, {1250.5}, ""},
        {" 800,5 ", true, {800, 5}, ""},
        {"1+250,5", true, {1250, 5}, ""},
        {"800,1+500", true, {800, 1500}, ""},
        {"0+800, 1+500, 2+000.50", true, {800, 1500, 2000.5}, ""},
        {"800 , 900", true, {800, 900}, ""},
        {"800,1+500; 900", true, {800, 1500, 900}, ""},
        {"800,5,900 1000", false, {}, "800,5,900"},
        {"1+250,5x; 1", false, {}, "5x"},
        {"-0+010,5;0", true, {-10.5, 0}, ""},
        {"800,;900", true, {800, 900}, ""},
        {";", true, {}, ""},
        {"", true, {}, ""},
        {"\t", true, {}, ""},
        {"1+000,5;1+999,99", true, {1000.5, 1999.99}, ""},
        {"1+1000,5;", false, {}, "1+1000,5"},
    };
    for (const auto& c : cases) {
        std::vector<double> stations{-1};
        std::string bad;
        EXPECT_EQ(readStationList(c.text, stations, bad), c.ok) << c.text;
        if (c.ok) {
            ASSERT_EQ(stations.size(), c.stations.size()) << c.text;
            for (std::size_t k = 0; k < stations.size(); ++k)
                EXPECT_NEAR(stations[k], c.stations[k], 1e-9) << c.text;
        } else {
            EXPECT_EQ(bad, c.bad) << c.text;
            EXPECT_EQ(stations, std::vector<double>{-1}) << c.text;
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
            // Shown as a stored thickness is, with two decimals.
            EXPECT_EQ(d.thick[1].text, std::to_string(c.baseThickness) + ".00");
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
        // A measured subgrade of 16 MN/m2 or more carries every class's target
        // (class 1 needs about 15.9).
        for (const CreatedSection& c : built.sections) {
            if (c.measured.designValue >= 16.0) {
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
    // The optimal partition starts the second section at its first point.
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
    EXPECT_EQ(sectionLabel(built.road, 1), "2  0+550\xE2\x80\x93" "1+000");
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
