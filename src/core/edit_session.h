// The design being edited: the road, the section in view, the undo history
// and the state last opened or saved, with the operations the window offers
// on them, and the design in view as last computed.  Plain data and
// computation; the window shows the session and hands it every change.
//
// A step of the history shares with its neighbours what it did not change:
// the sections, the measurement and the road's title block are held
// immutable behind shared pointers, so an edit of one section costs that
// section and a pointer per section, not a copy of the road.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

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

// Puts the design the designer sees into section i of `road`: its "Kohde"
// names the road and every section's design, and a new length moves the
// sections that ran on from the section's old end.
void putInView(Road& road, int i, const Design& d);

class EditSession {
public:
    // At least this many steps can be undone.
    static constexpr std::size_t kSteps = 200;

    // A road of one empty section, as opened.
    EditSession();

    // Starts afresh at `road` (a road of no sections gets one), showing
    // `section`: nothing to undo or redo, and this is the state saved.
    // Every section's design carries the road's name.
    void open(Road road, int section);

    const Road& road() const { return road_; }
    int section() const { return section_; }
    const RoadSection& inView() const { return road_.sections[static_cast<std::size_t>(section_)]; }
    // A copy of the road with the section in view.
    RoadView view() const { return {road_, section_}; }

    // The design in view as last computed or shown, committed or not: what
    // the window shows of it beyond its fields (the classes, the typed
    // moduli, the solver's minima, the geometry and the band areas) lives
    // here from a computation to the step that commits it.  An edit takes
    // the design it commits (what settles into a step is no computation and
    // leaves it); undo, redo, open and a change that brings another design
    // into view start it afresh from the section in view.
    const Design& draft() const { return draft_; }
    // The same, to be written in place: the window record names the classes,
    // the geometry and the areas of the design in view through it.
    Design& draft() { return draft_; }
    // A computation of the design in view, no step yet.
    void draftInView(const Design& d) { draft_ = d; }

    // The section in view as the designer left it (see putInView), as one
    // step.  False, and no step, when it equals the section in view.
    bool editInView(const Design& d);
    // The same folded into the last step: what the toolkit settles after the
    // reaction that made the step (a menu's pick flag cleared) is no step.
    // False when d is the section in view already.
    bool settleInView(const Design& d);
    // Any change of the road and of the section in view, as one step.
    // False, and no step, when the road and the section in view are as
    // they were.  A road left with no sections gets one.
    bool change(const std::function<void(Road& road, int& section)>& f);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // One step back or forward; false when there is none.
    bool undo();
    bool redo();
    // The last undo or redo changed nothing but the design of the section
    // in view (what a list of the sections shows stayed as it was).
    bool onlyDesignInViewMoved() const { return onlyDesignInViewMoved_; }
    // How many steps have been taken since the session began.
    unsigned long records() const { return records_; }

    // The state now is the one saved.
    void markSaved();
    // The road differs from the one last opened or saved (the section in
    // view is no change to save).
    bool differsFromSaved() const { return differsFromSaved_; }
    // The same had the section in view been edited to `typed`, without a
    // step: the unsaved mark while the designer types.  Compares the
    // section in view unless the name or the length is being typed.
    bool differsFromSavedWith(const Design& typed) const;

private:
    using SectionPtr = std::shared_ptr<const RoadSection>;
    using Points = std::vector<MeasurementPoint>;
    // One state of the road: its title block, prices and settings (a road
    // without sections and measurement), its sections and its measurement.
    struct Step {
        std::shared_ptr<const Road> head;
        std::vector<SectionPtr> sections;
        std::shared_ptr<const Points> measurement;
        int section = 0;
    };

    Road road_;  // the state of cur_, whole, for the window and the files
    int section_ = 0;
    Design draft_;
    Step cur_;
    Step saved_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    unsigned long records_ = 0;
    bool differsFromSaved_ = false;
    bool onlyDesignInViewMoved_ = false;

    // road_ without its sections and measurement.
    Road head();
    // A step of road_ sharing with `like` every piece equal to its own.
    Step stepSharingWith(const Step& like);
    void push(Step next);
    // Puts d in view and makes `next`, the step of it; false when d is the
    // section in view already.
    bool inViewStep(const Design& d, Step& next);
    // road_ becomes `to`, copying only what differs from cur_.
    void showStep(const Step& to);
    // Undo or redo: the last step of `from` becomes the current one, which
    // goes onto `onto`.
    bool travel(std::deque<Step>& from, std::deque<Step>& onto);
    void updateDiffersFromSaved();
    // Everything of a and b is equal but the design of section `skip`
    // (-1: nothing skipped).
    static bool sameBut(const Step& a, const Step& b, int skip);
};
