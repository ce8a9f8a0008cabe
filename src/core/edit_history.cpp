// Undo and redo over snapshots of the road as shown.
#include "edit_history.h"

#include <utility>


bool operator==(const RoadView& a, const RoadView& b)
{
    return a.section == b.section && a.road == b.road;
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
