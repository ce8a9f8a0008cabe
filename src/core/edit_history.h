// The history of committed changes for undo and redo: a bounded series of
// snapshots of the whole road as the window shows it, with the section in
// view.  Plain data; the window records a snapshot after every change it
// commits and shows the one undo or redo gives back.
#pragma once

#include <cstddef>
#include <deque>

#include "road.h"

// The road as shown: every section's design and the one in view.
struct RoadView {
    Road road;
    int section = 0;
};

bool operator==(const RoadView& a, const RoadView& b);
inline bool operator!=(const RoadView& a, const RoadView& b)
{
    return !(a == b);
}

// Equal but for the menus' pick flags (whether a choice's next reaction
// counts as a pick): the toolkit's own bookkeeping, which it clears by
// itself, no change the designer made.
bool sameButPickFlags(const RoadView& a, const RoadView& b);

class EditHistory {
public:
    // At least this many steps can be undone.
    static constexpr std::size_t kSteps = 200;

    // Starts afresh at `now`: nothing to undo or redo.
    void reset(const RoadView& now);
    // `now` after a committed change: the state before it can be undone and
    // what was undone can no longer be redone.  False, and nothing recorded,
    // when `now` equals the current state.
    bool record(const RoadView& now);
    // The current state as it settled after the change recorded last
    // (flags the toolkit clears once a reaction has returned).
    void amend(const RoadView& now) { current_ = now; }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // One step back or forward; the state to show (the current one when
    // there is nothing to undo or redo).
    const RoadView& undo();
    const RoadView& redo();
    // How many steps have been recorded since the history began.
    unsigned long records() const { return records_; }
    // The state of the last record, reset, undo or redo.
    const RoadView& current() const { return current_; }

private:
    std::deque<RoadView> undo_;
    std::deque<RoadView> redo_;
    RoadView current_;
    unsigned long records_ = 0;
};
