// The optimal partition and the cumulative difference method on a bearing
// measurement, the merging of their sections, the designer's boundaries and
// left-out points, and the sections' statistics.  Near linear in the points
// (the merging's ordered sets n log n), so a measurement of thousands of
// kilometres sections in milliseconds.
#include "measurement_sections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <utility>

#include "road_summary.h"

namespace {

// Larger stations or bearings are no measurement; the bound keeps every sum
// of the analysis finite.
const double kMaxStation = 1e9;   // m
const double kMaxBearing = 1e9;   // MN/m2
// A slope of Z within this share of the mean counts as level.
const double kLevelShare = 1e-9;

// The optimal partition's penalty per boundary, in units of sigma^2 ln n
// (2 is the Schwarz criterion; a little more keeps noise from cutting a
// road of one level, as measured by the accuracy benchmark).
const double kPenaltyFactor = 3.5;
// The least noise of ln r: no bearing measurement repeats better than 1 %.
const double kLeastNoise = 0.01;
// A reading this many sigma from the median of its neighbourhood is single.
const double kOutlierNoises = 4.0;
const int kOutlierWindow = 5;
// The starts of a section the partition weighs at most, beyond those it
// prunes exactly (see leastSquaresPartition).
const int kMaxCandidates = 50;
// The median absolute deviation of a normal sample is this share of sigma.
const double kMadToSigma = 1.4826;

double finiteOr(double v, double fallback, double least)
{
    return std::isfinite(v) && v >= least ? v : fallback;
}

std::vector<MeasurementPoint> usablePoints(const std::vector<MeasurementPoint>& points)
{
    std::vector<MeasurementPoint> kept;
    kept.reserve(points.size());
    for (const MeasurementPoint& p : points)
        if (pointFollows(p, kept))
            kept.push_back(p);
    return kept;
}

// The usable points that the settings count.
std::vector<MeasurementPoint> countedPoints(const std::vector<MeasurementPoint>& usable,
                                            const SectioningSettings& settings)
{
    if (settings.excluded.empty())
        return usable;
    std::vector<MeasurementPoint> kept;
    kept.reserve(usable.size());
    for (const MeasurementPoint& p : usable)
        if (!excludedStation(p.station, settings.excluded))
            kept.push_back(p);
    return kept;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    const std::size_t half = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(half), v.end());
    const double upper = v[half];
    if (v.size() % 2)
        return upper;
    return (upper + *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(half))) / 2;
}

// A boundary of the raw method: the point's index and whether that point
// goes with the section before it.
struct Boundary {
    int point;
    bool pointGoesLeft;
};

std::vector<Boundary> rawBoundaries(const std::vector<MeasurementPoint>& p)
{
    std::vector<Boundary> boundaries;
    const int n = static_cast<int>(p.size());
    if (n < 3)
        return boundaries;
    double area = 0.0;
    for (int i = 1; i < n; ++i)
        area += (p[i - 1].bearing + p[i].bearing) / 2 * (p[i].station - p[i - 1].station);
    const double rbar = area / (p[n - 1].station - p[0].station);
    const double level = kLevelShare * rbar;
    int before = 0;  // sign of the last slope that was not level
    for (int i = 1; i < n; ++i) {
        // Z's slope over the interval ending at point i: (a_i / dx) - rbar.
        const double slope = (p[i - 1].bearing + p[i].bearing) / 2 - rbar;
        const int sign = slope > level ? 1 : slope < -level ? -1 : 0;
        if (sign == 0)
            continue;
        if (before != 0 && sign != before) {
            const int k = i - 1;
            // At a minimum (before < 0) the low side is on the left.
            const bool low = p[k].bearing < rbar;
            boundaries.push_back({k, low == (before < 0)});
        }
        before = sign;
    }
    return boundaries;
}


// The noise of y from its successive differences, robust to steps and
// single readings: MAD of the differences / sqrt(2), as a deviation.
double noiseOf(const std::vector<double>& y)
{
    if (y.size() < 3)
        return kLeastNoise;
    std::vector<double> d(y.size() - 1);
    for (std::size_t i = 1; i < y.size(); ++i)
        d[i - 1] = y[i] - y[i - 1];
    const double centre = median(d);
    for (double& v : d)
        v = std::fabs(v - centre);
    return std::max(kMadToSigma * median(d) / std::sqrt(2.0), kLeastNoise);
}

// Single readings far from the median of their neighbourhood taken at that
// median.  A median keeps a step where it is, so only lone readings move.
void tameSingleReadings(std::vector<double>& y, double sigma)
{
    const int n = static_cast<int>(y.size());
    if (n < 3)
        return;
    const int half = kOutlierWindow / 2;
    std::vector<double> window;
    std::vector<double> tamed = y;
    for (int i = 0; i < n; ++i) {
        const int from = std::max(0, i - half), to = std::min(n - 1, i + half);
        window.assign(y.begin() + from, y.begin() + to + 1);
        const double m = median(window);
        if (std::fabs(y[i] - m) > kOutlierNoises * sigma)
            tamed[i] = m;
    }
    y.swap(tamed);
}

// The optimal partition's boundaries on the counted points.
std::vector<Boundary> optimalBoundaries(const std::vector<MeasurementPoint>& p, double minLength)
{
    const int n = static_cast<int>(p.size());
    std::vector<Boundary> boundaries;
    if (n < 2 || p[n - 1].station - p[0].station < 2 * minLength)
        return boundaries;
    std::vector<double> stations(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        stations[i] = p[i].station;
        y[i] = std::log(p[i].bearing);
    }
    const double sigma = noiseOf(y);
    tameSingleReadings(y, sigma);
    const double beta = kPenaltyFactor * sigma * sigma * std::log(static_cast<double>(n));
    for (int j : leastSquaresPartition(stations, y, minLength, beta))
        boundaries.push_back({j, false});
    return boundaries;
}

}  // namespace

std::vector<int> leastSquaresPartition(const std::vector<double>& stations, const std::vector<double>& y,
                                       double minLength, double penalty)
{
    const int n = static_cast<int>(std::min(stations.size(), y.size()));
    std::vector<int> starts;
    if (n < 2)
        return starts;
    // Prefix sums of y about its median, so the costs keep their digits.
    const double centre = median(std::vector<double>(y.begin(), y.begin() + n));
    std::vector<double> s1(n + 1, 0.0), s2(n + 1, 0.0);
    for (int i = 0; i < n; ++i) {
        const double v = y[i] - centre;
        s1[i + 1] = s1[i] + v;
        s2[i + 1] = s2[i] + v * v;
    }
    // Points [i, j): its squared deviation.
    auto cost = [&](int i, int j) {
        const double sum = s1[j] - s1[i];
        return std::max(s2[j] - s2[i] - sum * sum / (j - i), 0.0);
    };
    // A section of points [i, j) ends at the station of point j, the last at
    // the last point's station.
    auto station = [&](int j) { return stations[std::min(j, n - 1)]; };
    auto admissible = [&](int i, int j) { return station(j) > station(i) && station(j) - station(i) >= minLength; };

    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> best(n + 1, inf);  // least cost of points [0, j) + penalty per section
    std::vector<int> last(n + 1, -1);      // the first point of that partition's last section
    std::vector<int> prunedBy(n + 1, -1);  // once that point can start a section, this one is beaten
    std::vector<int> candidates;
    best[0] = -penalty;
    candidates.push_back(0);
    std::vector<double> reach;  // best[i] + cost(i, j) of each candidate
    for (int j = 1; j <= n; ++j) {
        // One pass over the candidates: the pruned ones dropped, the rest
        // weighed.  Pruning: a start i with best[i] + cost(i, t) >= best[t]
        // is never better than t for any end that t can start a section to,
        // since cost(i, j) >= cost(i, t) + cost(t, j); it is dropped once t
        // can start a section to j.
        std::size_t kept = 0;
        reach.resize(candidates.size());
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            const int i = candidates[k];
            if (prunedBy[i] >= 0 && admissible(prunedBy[i], j))
                continue;
            const double r = best[i] + cost(i, j);
            candidates[kept] = i;
            reach[kept++] = r;
            if (r + penalty < best[j] && admissible(i, j)) {
                best[j] = r + penalty;
                last[j] = i;
            }
        }
        candidates.resize(kept);
        if (j == n)
            break;
        if (best[j] < inf) {
            for (std::size_t k = 0; k < kept; ++k)
                if (prunedBy[candidates[k]] < 0 && reach[k] >= best[j])
                    prunedBy[candidates[k]] = j;
            candidates.push_back(j);
        }
        // A long stretch without a change prunes nothing: there the starts
        // that could end a section at j are cut to the kMaxCandidates that
        // come nearest to best[j], so the work stays linear.
        if (static_cast<int>(candidates.size()) > 2 * kMaxCandidates) {
            std::vector<std::pair<double, int>> regret;
            std::vector<int> near;
            for (std::size_t k = 0; k < kept; ++k) {
                if (admissible(candidates[k], j))
                    regret.push_back({reach[k] - best[j], candidates[k]});
                else
                    near.push_back(candidates[k]);
            }
            near.push_back(j);
            if (static_cast<int>(regret.size()) > kMaxCandidates) {
                std::nth_element(regret.begin(), regret.begin() + kMaxCandidates, regret.end());
                regret.resize(kMaxCandidates);
            }
            for (const auto& r : regret)
                near.push_back(r.second);
            std::sort(near.begin(), near.end());
            candidates.swap(near);
        }
    }
    for (int j = last[n]; j > 0; j = last[j])
        starts.push_back(j);
    std::reverse(starts.begin(), starts.end());
    return starts;
}

namespace {

struct Run {
    double start, end;
    int first, count;
    double sum, sumSquares;  // of bearing - shift
    int prev, next;
    bool alive;
};

class Merger {
public:
    Merger(const std::vector<MeasurementPoint>& p, const std::vector<Boundary>& boundaries)
    {
        double total = 0.0;
        for (const MeasurementPoint& q : p)
            total += q.bearing;
        shift_ = total / static_cast<double>(p.size());
        prefix_.assign(p.size() + 1, 0.0);
        prefixSquares_.assign(p.size() + 1, 0.0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            const double v = p[i].bearing - shift_;
            prefix_[i + 1] = prefix_[i] + v;
            prefixSquares_[i + 1] = prefixSquares_[i] + v * v;
        }
        const int n = static_cast<int>(p.size());
        double start = p.front().station;
        int first = 0;
        for (const Boundary& b : boundaries) {
            const int next = b.pointGoesLeft ? b.point + 1 : b.point;
            if (next <= first || next >= n)
                continue;  // it would leave a section without a point
            add(start, p[b.point].station, first, next);
            start = p[b.point].station;
            first = next;
        }
        add(start, p.back().station, first, n);
    }

    void mergeShort(double minLength)
    {
        std::set<std::pair<double, int>> shortRuns;
        for (int i = 0; i < static_cast<int>(runs_.size()); ++i)
            if (length(i) < minLength)
                shortRuns.insert({length(i), i});
        while (alive_ > 1 && !shortRuns.empty()) {
            const int s = shortRuns.begin()->second;
            shortRuns.erase(shortRuns.begin());
            const int left = runs_[s].prev, right = runs_[s].next;
            int into = left;
            if (left < 0)
                into = right;
            else if (right >= 0 &&
                     std::fabs(mean(s) - mean(right)) < std::fabs(mean(s) - mean(left)))
                into = right;
            shortRuns.erase({length(into), into});
            join(std::min(s, into), std::max(s, into));
            const int kept = std::min(s, into);
            if (length(kept) < minLength)
                shortRuns.insert({length(kept), kept});
        }
    }

    void mergeSimilar(double share)
    {
        std::set<std::pair<double, int>> pairs;  // (difference, left run)
        std::vector<double> key(runs_.size(), -1.0);
        auto consider = [&](int left) {
            if (left < 0 || runs_[left].next < 0)
                return;
            const double d = difference(left, runs_[left].next);
            if (d < share) {
                key[left] = d;
                pairs.insert({d, left});
            }
        };
        auto forget = [&](int left) {
            if (left >= 0 && key[left] >= 0) {
                pairs.erase({key[left], left});
                key[left] = -1.0;
            }
        };
        for (int i = 0; i >= 0; i = runs_[i].next)
            consider(i);
        while (!pairs.empty()) {
            const int left = pairs.begin()->second;
            const int right = runs_[left].next;
            forget(left);
            forget(right);
            forget(runs_[left].prev);
            join(left, right);
            consider(runs_[left].prev);
            consider(left);
        }
    }

    // The surviving runs in station order.
    std::vector<const Run*> runs() const
    {
        std::vector<const Run*> out;
        for (int i = 0; i >= 0; i = runs_[i].next)
            out.push_back(&runs_[i]);
        return out;
    }

private:
    void add(double start, double end, int first, int stop)
    {
        const int id = static_cast<int>(runs_.size());
        runs_.push_back({start, end, first, stop - first, prefix_[stop] - prefix_[first],
                         prefixSquares_[stop] - prefixSquares_[first], id - 1, -1, true});
        if (id > 0)
            runs_[id - 1].next = id;
        ++alive_;
    }

    double length(int i) const { return runs_[i].end - runs_[i].start; }
    double mean(int i) const { return shift_ + runs_[i].sum / runs_[i].count; }

    // How much two means differ as a share of the larger.
    double difference(int a, int b) const
    {
        const double ma = mean(a), mb = mean(b);
        const double larger = std::max(ma, mb);
        return larger > 0 ? std::fabs(ma - mb) / larger : 0.0;
    }

    // Run `right` (the next of `left`) becomes part of `left`.
    void join(int left, int right)
    {
        Run& l = runs_[left];
        Run& r = runs_[right];
        l.end = r.end;
        l.count += r.count;
        l.sum += r.sum;
        l.sumSquares += r.sumSquares;
        l.next = r.next;
        if (r.next >= 0)
            runs_[r.next].prev = left;
        r.alive = false;
        --alive_;
    }

    double shift_ = 0.0;
    std::vector<double> prefix_, prefixSquares_;
    std::vector<Run> runs_;
    int alive_ = 0;
};

}  // namespace

bool usableMeasurementPoint(const MeasurementPoint& p)
{
    return std::isfinite(p.station) && std::fabs(p.station) <= kMaxStation &&
           std::isfinite(p.bearing) && p.bearing > 0 && p.bearing <= kMaxBearing;
}

bool pointFollows(const MeasurementPoint& p, const std::vector<MeasurementPoint>& before)
{
    return usableMeasurementPoint(p) && (before.empty() || p.station > before.back().station);
}

std::vector<int> cumulativeDifferenceBoundaries(const std::vector<MeasurementPoint>& points)
{
    std::vector<int> out;
    for (const Boundary& b : rawBoundaries(usablePoints(points)))
        out.push_back(b.point);
    return out;
}

namespace {

// The sections at the designer's boundaries: runs of the counted points
// between them, from `first` to `last` station.
std::vector<Run> designerRuns(const std::vector<MeasurementPoint>& p, const std::vector<double>& boundaries,
                              double first, double last)
{
    std::vector<Run> runs;
    const int n = static_cast<int>(p.size());
    double start = first;
    int from = 0;
    for (double b : boundaries) {
        if (!(b > start && b < last))
            continue;
        int to = from;
        while (to < n && p[to].station < b)
            ++to;
        if (to == from)
            continue;  // no counted point before it
        runs.push_back({start, b, from, to - from, 0, 0, 0, 0, true});
        start = b;
        from = to;
    }
    if (from < n)
        runs.push_back({start, last, from, n - from, 0, 0, 0, 0, true});
    else if (!runs.empty())
        runs.back().end = last;
    return runs;
}

}  // namespace

std::vector<HomogeneousSection> homogeneousSections(const std::vector<MeasurementPoint>& points,
                                                    const SectioningSettings& settings)
{
    const std::vector<MeasurementPoint> usable = usablePoints(points);
    const std::vector<MeasurementPoint> p = countedPoints(usable, settings);
    std::vector<HomogeneousSection> sections;
    if (p.empty())
        return sections;
    const double minLength = finiteOr(settings.minLength, 0.0, 0.0);
    const double share = finiteOr(settings.mergeShare, 0.0, 0.0);
    const double k = finiteOr(settings.k, 0.0, 0.0);
    const double season = finiteOr(settings.seasonFactor, 1.0, 0.0);

    std::vector<Run> runs;
    if (!settings.boundaries.empty()) {
        runs = designerRuns(p, settings.boundaries, usable.front().station, usable.back().station);
    } else {
        Merger merger(p, settings.method == SectioningMethod::CumulativeDifference ? rawBoundaries(p)
                                                                                   : optimalBoundaries(p, minLength));
        merger.mergeShort(minLength);
        merger.mergeSimilar(share);
        for (const Run* run : merger.runs())
            runs.push_back(*run);
        // Left-out points at the ends still belong to the measured road.
        runs.front().start = usable.front().station;
        runs.back().end = usable.back().station;
    }

    for (const Run& run : runs) {
        HomogeneousSection s;
        s.start = run.start;
        s.end = run.end;
        s.firstPoint = run.first;
        s.count = run.count;
        // The statistics again in two passes over the section's own points,
        // exact whatever the merging's running sums lost.
        double sum = 0.0, minimum = p[run.first].bearing;
        for (int i = run.first; i < run.first + run.count; ++i) {
            sum += p[i].bearing;
            minimum = std::min(minimum, p[i].bearing);
        }
        s.mean = sum / run.count;
        double squares = 0.0;
        for (int i = run.first; i < run.first + run.count; ++i)
            squares += (p[i].bearing - s.mean) * (p[i].bearing - s.mean);
        s.s = run.count > 1 ? std::sqrt(squares / (run.count - 1)) : 0.0;
        s.minimum = minimum;
        const double design = (s.mean - k * s.s) * season;
        s.designValue = std::isfinite(design) ? std::max(design, 0.0) : 0.0;
        sections.push_back(s);
    }
    return sections;
}

const char* sectioningMethodName(SectioningMethod m)
{
    return m == SectioningMethod::CumulativeDifference ? "cda" : "optimal";
}

bool readSectioningMethod(const std::string& text, SectioningMethod& m)
{
    for (SectioningMethod candidate : {SectioningMethod::Optimal, SectioningMethod::CumulativeDifference})
        if (text == sectioningMethodName(candidate)) {
            m = candidate;
            return true;
        }
    return false;
}

bool excludedStation(double station, const std::vector<double>& excluded)
{
    for (double e : excluded)
        if (std::fabs(e - station) <= kStationTolerance)
            return true;
    return false;
}

StationCheck checkDesignerStations(const std::vector<MeasurementPoint>& points, const SectioningSettings& settings)
{
    const std::vector<MeasurementPoint> usable = usablePoints(points);
    if (usable.empty())
        return {};
    const double first = usable.front().station, last = usable.back().station;
    for (std::size_t i = 0; i < settings.boundaries.size(); ++i) {
        const double b = settings.boundaries[i];
        if (!std::isfinite(b) || b <= first || b >= last)
            return {StationFault::OutsideRange, true, b};
        if (i > 0 && b <= settings.boundaries[i - 1])
            return {StationFault::NotIncreasing, true, b};
    }
    for (std::size_t i = 0; i < settings.excluded.size(); ++i) {
        const double e = settings.excluded[i];
        if (!std::isfinite(e) || e < first - kStationTolerance || e > last + kStationTolerance)
            return {StationFault::OutsideRange, false, e};
        if (i > 0 && e <= settings.excluded[i - 1])
            return {StationFault::NotIncreasing, false, e};
        const auto at = std::lower_bound(usable.begin(), usable.end(), e - kStationTolerance,
                                         [](const MeasurementPoint& p, double v) { return p.station < v; });
        if (at == usable.end() || at->station > e + kStationTolerance)
            return {StationFault::NoPointAt, false, e};
    }
    const std::vector<MeasurementPoint> counted = countedPoints(usable, settings);
    if (counted.empty())
        return {StationFault::NothingLeft, false, settings.excluded.empty() ? 0.0 : settings.excluded.back()};
    // Every designer's section holds a counted point.
    std::size_t next = 0;
    const std::vector<double>& b = settings.boundaries;
    for (std::size_t i = 0; i <= b.size(); ++i) {
        const double end = i < b.size() ? b[i] : HUGE_VAL;
        std::size_t held = 0;
        for (; next < counted.size() && counted[next].station < end; ++next)
            ++held;
        if (held == 0)
            return {StationFault::EmptySection, true, i > 0 ? b[i - 1] : first};
    }
    return {};
}

std::string stationFaultText(const StationCheck& c)
{
    const std::string value = "\"" + chainageText(c.value) + "\"";
    const std::string what = c.boundary ? "raja " : "pois jätetty paalu ";
    switch (c.fault) {
    case StationFault::NoFault:
        return {};
    case StationFault::OutsideRange:
        return what + value + " ei ole mitatulla välillä";
    case StationFault::NotIncreasing:
        return what + value + " ei ole edellistä suurempi";
    case StationFault::NoPointAt:
        return "paalulla " + value + " ei ole mittauspistettä";
    case StationFault::EmptySection:
        return "rajan " + value + " jälkeen ei ole ennen seuraavaa rajaa yhtään laskettavaa mittauspistettä";
    case StationFault::NothingLeft:
        return "kaikki mittauspisteet on jätetty pois";
    }
    return {};
}

bool readStationList(const std::string& text, std::vector<double>& stations, std::string& bad)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Items apart at ';' or blanks: a comma after a digit with digits after
    // it up to the item's end is then a decimal comma ("1+250,5; 1+300").
    // A list with neither stays apart at every comma ("800,1+500").
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    const bool decimalComma =
        first != std::string::npos &&
        std::any_of(text.begin() + static_cast<std::ptrdiff_t>(first),
                    text.begin() + static_cast<std::ptrdiff_t>(last) + 1, [&](char c) { return c == ';' || blank(c); });
    const auto separates = [&](std::size_t i) {
        const char c = text[i];
        if (c == ';' || blank(c))
            return true;
        if (c != ',')
            return false;
        if (!decimalComma || i == 0 || !digit(text[i - 1]))
            return true;
        std::size_t j = i + 1;
        while (j < text.size() && digit(text[j]))
            ++j;
        return j == i + 1 || (j < text.size() && text[j] != ',' && text[j] != ';' && !blank(text[j]));
    };
    std::vector<double> out;
    for (std::size_t i = 0; i < text.size();) {
        if (separates(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !separates(end))
            ++end;
        const std::string item = text.substr(i, end - i);
        double metres = 0;
        if (!readChainage(item, metres)) {
            bad = item;
            return false;
        }
        out.push_back(metres);
        i = end;
    }
    stations = std::move(out);
    return true;
}

std::string stationListText(const std::vector<double>& stations)
{
    std::string out;
    for (double s : stations)
        out += (out.empty() ? "" : ", ") + chainageText(s);
    return out;
}

std::string sectioningCaption(const SectioningSettings& settings)
{
    std::string out;
    if (!settings.boundaries.empty()) {
        out = "Suunnittelijan rajat " + stationListText(settings.boundaries);
    } else {
        char numbers[120];
        std::snprintf(numbers, sizeof numbers, ", lyhin osuus %g m, yhdistämisraja %g %%", settings.minLength,
                      settings.mergeShare * 100);
        out = settings.method == SectioningMethod::CumulativeDifference ? "Kumulatiiviset erotukset"
                                                                        : "Optimaalinen jako";
        out += numbers;
    }
    if (!settings.excluded.empty())
        out += "; pois jätetty " + stationListText(settings.excluded);
    return out;
}
