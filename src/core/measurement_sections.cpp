// The cumulative difference method on a bearing measurement, the merging of
// its sections and their statistics.  Linear in the points apart from the
// merging's ordered sets (n log n), so a measurement of thousands of
// kilometres sections in milliseconds.
#include "measurement_sections.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Larger stations or bearings are no measurement; the bound keeps every sum
// of the analysis finite.
const double kMaxStation = 1e9;   // m
const double kMaxBearing = 1e9;   // MN/m2
// A slope of Z within this share of the mean counts as level.
const double kLevelShare = 1e-9;

double finiteOr(double v, double fallback, double least)
{
    return std::isfinite(v) && v >= least ? v : fallback;
}

std::vector<MeasurementPoint> usablePoints(const std::vector<MeasurementPoint>& points)
{
    std::vector<MeasurementPoint> kept;
    kept.reserve(points.size());
    for (const MeasurementPoint& p : points)
        if (usableMeasurementPoint(p) && (kept.empty() || p.station > kept.back().station))
            kept.push_back(p);
    return kept;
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

std::vector<int> cumulativeDifferenceBoundaries(const std::vector<MeasurementPoint>& points)
{
    std::vector<int> out;
    for (const Boundary& b : rawBoundaries(usablePoints(points)))
        out.push_back(b.point);
    return out;
}

std::vector<HomogeneousSection> homogeneousSections(const std::vector<MeasurementPoint>& points,
                                                    const SectioningSettings& settings)
{
    const std::vector<MeasurementPoint> p = usablePoints(points);
    std::vector<HomogeneousSection> sections;
    if (p.empty())
        return sections;
    const double minLength = finiteOr(settings.minLength, 0.0, 0.0);
    const double share = finiteOr(settings.mergeShare, 0.0, 0.0);
    const double k = finiteOr(settings.k, 0.0, 0.0);
    const double season = finiteOr(settings.seasonFactor, 1.0, 0.0);

    Merger merger(p, rawBoundaries(p));
    merger.mergeShort(minLength);
    merger.mergeSimilar(share);

    for (const Run* run : merger.runs()) {
        HomogeneousSection s;
        s.start = run->start;
        s.end = run->end;
        s.firstPoint = run->first;
        s.count = run->count;
        // The statistics again in two passes over the section's own points,
        // exact whatever the merging's running sums lost.
        double sum = 0.0, minimum = p[run->first].bearing;
        for (int i = run->first; i < run->first + run->count; ++i) {
            sum += p[i].bearing;
            minimum = std::min(minimum, p[i].bearing);
        }
        s.mean = sum / run->count;
        double squares = 0.0;
        for (int i = run->first; i < run->first + run->count; ++i)
            squares += (p[i].bearing - s.mean) * (p[i].bearing - s.mean);
        s.s = run->count > 1 ? std::sqrt(squares / (run->count - 1)) : 0.0;
        s.minimum = minimum;
        const double design = (s.mean - k * s.s) * season;
        s.designValue = std::isfinite(design) ? std::max(design, 0.0) : 0.0;
        sections.push_back(s);
    }
    return sections;
}
