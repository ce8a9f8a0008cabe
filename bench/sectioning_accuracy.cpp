// How well each sectioning method finds sections that are known: series
// generated with given boundaries, levels, noise, spacing, single weak
// readings and a gentle trend, sectioned with the default settings.  For
// every kind of series and method, the share found exactly (the right
// number of sections, every boundary within one station spacing), the mean
// boundary error where the number is right, and the shares over- and
// under-sectioned.  Prints a table; exits 1 when the default method misses
// its targets, so bench.sh shows a regression.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "measurement_sections.h"

namespace {

const int kSeriesPerKind = 1000;

// One kind of generated series: its ranges, drawn afresh for each series.
struct Kind {
    const char* name;
    int minSections, maxSections;
    double minContrast, maxContrast;  // neighbouring levels differ by this share of the lower
    double minNoise, maxNoise;        // each reading within +-this share of its level
    double minSpacing, maxSpacing;    // m
    double minLength, maxLength;      // m, the road
    double shortestSection;           // m
    int minWeak, maxWeak;             // single readings at 0.4 of their level
    double trend;                     // the level drifts by up to +-this share over the road
    // The targets of the default method: least share exact, largest mean
    // boundary error (m); negative: none.
    double targetExact, targetError;
};

const Kind kinds[] = {
    {"2-4 osuutta, ero >= 35 %, kohina 10-20 %", 2, 4, 0.35, 1.0, 0.10, 0.20, 50, 50, 2000, 4000, 300, 0, 0, 0,
     0.95, 10},
    {"sama + 1-3 heikkoa lukemaa", 2, 4, 0.35, 1.0, 0.10, 0.20, 50, 50, 2000, 4000, 300, 1, 3, 0, 0.90, -1},
    {"yksi taso, kohina 10-20 %", 1, 1, 0, 0, 0.10, 0.20, 50, 50, 2000, 4000, 300, 0, 0, 0, 0.99, -1},
    {"yksi taso, kohina 0-20 %", 1, 1, 0, 0, 0.0, 0.20, 10, 100, 1000, 5000, 300, 0, 0, 0, 0.99, -1},
    {"vakio", 1, 1, 0, 0, 0.0, 0.0, 10, 100, 1000, 5000, 300, 0, 0, 0, 0.99, -1},
    {"1-6 osuutta, ero 15-100 %, kohina 5-25 %, väli 10-100 m", 1, 6, 0.15, 1.0, 0.05, 0.25, 10, 100, 2000, 6000,
     300, 0, 0, 0, -1, -1},
    {"2-4 osuutta, ero >= 35 %, kohina 10-20 %, väli 10-100 m", 2, 4, 0.35, 1.0, 0.10, 0.20, 10, 100, 2000, 4000,
     300, 0, 0, 0, -1, -1},
    {"2-4 osuutta, ero >= 35 %, kohina 10-20 %, loiva trendi 10 %", 2, 4, 0.35, 1.0, 0.10, 0.20, 50, 50, 2000, 4000,
     300, 0, 0, 0.10, -1, -1},
};

struct Series {
    std::vector<MeasurementPoint> points;
    std::vector<double> boundaries;  // true, m
    double spacing;
};

double uniform(std::mt19937& rng, double a, double b)
{
    return a < b ? std::uniform_real_distribution<double>(a, b)(rng) : a;
}

int uniformInt(std::mt19937& rng, int a, int b)
{
    return std::uniform_int_distribution<int>(a, b)(rng);
}

Series generate(const Kind& k, std::mt19937& rng)
{
    Series s;
    s.spacing = std::round(uniform(rng, k.minSpacing, k.maxSpacing));
    const int points = static_cast<int>(uniform(rng, k.minLength, k.maxLength) / s.spacing) + 1;
    const int sections = uniformInt(rng, k.minSections, k.maxSections);
    const int shortest = static_cast<int>(std::ceil(k.shortestSection / s.spacing));
    // Section starts as point indices, each section at least `shortest` points.
    std::vector<int> starts{0};
    if (sections > 1) {
        const int spare = points - 1 - sections * shortest;
        std::vector<int> cuts;
        for (int i = 0; i < sections - 1; ++i)
            cuts.push_back(uniformInt(rng, 0, std::max(spare, 0)));
        std::sort(cuts.begin(), cuts.end());
        for (int i = 0; i < sections - 1; ++i)
            starts.push_back((i + 1) * shortest + cuts[i]);
    }
    std::vector<double> level{uniform(rng, 20, 200)};
    for (int i = 1; i < sections; ++i) {
        const double factor = 1 + uniform(rng, k.minContrast, k.maxContrast);
        const bool up = level.back() < 40 || (level.back() < 250 && std::bernoulli_distribution(0.5)(rng));
        level.push_back(up ? level.back() * factor : level.back() / factor);
    }
    const double noise = uniform(rng, k.minNoise, k.maxNoise);
    const double slope = uniform(rng, -k.trend, k.trend);
    int section = 0;
    for (int i = 0; i < points; ++i) {
        if (section + 1 < sections && i == starts[section + 1])
            ++section;
        const double drift = 1 + slope * (static_cast<double>(i) / points - 0.5);
        s.points.push_back({s.spacing * i, level[section] * drift * (1 + uniform(rng, -noise, noise))});
    }
    const int weak = uniformInt(rng, k.minWeak, k.maxWeak);
    for (int w = 0; w < weak; ++w) {
        const int i = uniformInt(rng, 0, points - 1);
        s.points[i].bearing *= 0.4;
    }
    for (int i = 1; i < sections; ++i)
        s.boundaries.push_back(s.spacing * starts[i]);
    return s;
}

struct Score {
    int series = 0, exact = 0, over = 0, under = 0;
    double errorSum = 0;
    int errors = 0;
    double exactShare() const { return static_cast<double>(exact) / series; }
    double meanError() const { return errors ? errorSum / errors : 0.0; }
};

void score(const Series& s, const std::vector<HomogeneousSection>& found, Score& out)
{
    ++out.series;
    const std::size_t want = s.boundaries.size() + 1;
    if (found.size() > want) {
        ++out.over;
        return;
    }
    if (found.size() < want) {
        ++out.under;
        return;
    }
    bool exact = true;
    for (std::size_t i = 0; i < s.boundaries.size(); ++i) {
        const double error = std::fabs(found[i + 1].start - s.boundaries[i]);
        out.errorSum += error;
        ++out.errors;
        exact &= error <= s.spacing + 1e-9;
    }
    out.exact += exact;
}

}  // namespace

int main()
{
    const SectioningMethod methods[] = {SectioningMethod::Optimal, SectioningMethod::CumulativeDifference};
    std::printf("%-58s %-10s %8s %10s %8s %8s\n", "sarja", "menetelmä", "tarkka", "rajavirhe", "liikaa", "liian vähän");
    bool met = true;
    for (const Kind& k : kinds) {
        for (SectioningMethod m : methods) {
            std::mt19937 rng(20261216);  // the same series for each method
            SectioningSettings settings;
            settings.method = m;
            Score sc;
            for (int i = 0; i < kSeriesPerKind; ++i) {
                const Series s = generate(k, rng);
                score(s, homogeneousSections(s.points, settings), sc);
            }
            std::printf("%-58s %-8s %7.1f%% %8.1f m %7.1f%% %7.1f%%\n", k.name, sectioningMethodName(m),
                        100.0 * sc.exactShare(), sc.meanError(), 100.0 * sc.over / sc.series,
                        100.0 * sc.under / sc.series);
            if (m == SectioningMethod::Optimal) {
                if (k.targetExact >= 0 && sc.exactShare() < k.targetExact) {
                    std::printf("  alle tavoitteen %.0f %%\n", 100 * k.targetExact);
                    met = false;
                }
                if (k.targetError >= 0 && sc.meanError() > k.targetError) {
                    std::printf("  rajavirhe yli tavoitteen %.0f m\n", k.targetError);
                    met = false;
                }
            }
        }
    }
    return met ? 0 : 1;
}
