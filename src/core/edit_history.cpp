// Undo and redo over snapshots of the road as shown.
#include "edit_history.h"

#include <utility>

namespace {

bool sameSection(const RoadSection& a, const RoadSection& b)
{
    return a.name == b.name && a.start == b.start && a.design == b.design;
}

bool sameRoad(const Road& a, const Road& b)
{
    if (a.name != b.name || a.designer != b.designer || a.client != b.client ||
        a.projectNumber != b.projectNumber || a.vatPercent != b.vatPercent ||
        a.sections.size() != b.sections.size() || a.prices.size() != b.prices.size() ||
        a.measurement.size() != b.measurement.size())
        return false;
    for (std::size_t i = 0; i < a.sections.size(); ++i)
        if (!sameSection(a.sections[i], b.sections[i]))
            return false;
    for (std::size_t i = 0; i < a.prices.size(); ++i)
        if (a.prices[i].material != b.prices[i].material ||
            a.prices[i].eurPerTon != b.prices[i].eurPerTon)
            return false;
    for (std::size_t i = 0; i < a.measurement.size(); ++i)
        if (a.measurement[i].station != b.measurement[i].station ||
            a.measurement[i].bearing != b.measurement[i].bearing)
            return false;
    const SectioningSettings& s = a.sectioning;
    const SectioningSettings& t = b.sectioning;
    return s.minLength == t.minLength && s.mergeShare == t.mergeShare && s.k == t.k &&
           s.seasonFactor == t.seasonFactor && s.pluokka == t.pluokka && s.minBase == t.minBase;
}

}  // namespace

bool operator==(const RoadView& a, const RoadView& b)
{
    return a.section == b.section && sameRoad(a.road, b.road);
}

bool sameButPickFlags(const RoadView& a, const RoadView& b)
{
    if (a.road.sections.size() != b.road.sections.size())
        return false;
    RoadView c = a;
    for (std::size_t i = 0; i < c.road.sections.size(); ++i) {
        Design& d = c.road.sections[i].design;
        const Design& e = b.road.sections[i].design;
        for (int row = 0; row < kRows; ++row) {
            d.layer[row].pickArmed = e.layer[row].pickArmed;
            d.mater[row].pickArmed = e.mater[row].pickArmed;
        }
    }
    return c == b;
}

void EditHistory::reset(const RoadView& now)
{
    undo_.clear();
    redo_.clear();
    current_ = now;
}

bool EditHistory::record(const RoadView& now)
{
    if (now == current_)
        return false;
    undo_.push_back(std::move(current_));
    if (undo_.size() > kSteps)
        undo_.pop_front();
    redo_.clear();
    current_ = now;
    ++records_;
    return true;
}

const RoadView& EditHistory::undo()
{
    if (!undo_.empty()) {
        redo_.push_back(std::move(current_));
        current_ = std::move(undo_.back());
        undo_.pop_back();
    }
    return current_;
}

const RoadView& EditHistory::redo()
{
    if (!redo_.empty()) {
        undo_.push_back(std::move(current_));
        current_ = std::move(redo_.back());
        redo_.pop_back();
    }
    return current_;
}
