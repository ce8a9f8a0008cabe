// The edit session: the road being edited, its steps of undo and redo as
// shared immutable pieces, and its comparison with the state last saved.
#include "edit_session.h"

#include <algorithm>
#include <utility>

#include "road_sections.h"
#include "road_summary.h"

bool operator==(const RoadView& a, const RoadView& b)
{
    return a.section == b.section && a.road == b.road;
}

void putInView(Road& road, int i, const Design& d)
{
    if (road.sections.empty())
        road.sections.resize(1);
    // After the resize above the road has at least one section, so the clamp's upper bound is
    // never below 0; with three sections, i = 7 becomes 2 and i = -1 becomes 0.
    i = std::clamp(i, 0, static_cast<int>(road.sections.size()) - 1);
    RoadSection& s = road.sections[static_cast<std::size_t>(i)];
    // The end is read before the design is overwritten, so the comparison below can tell whether
    // the new design changed the section's length.
    const double storedEnd = sectionEnd(s);
    s.design = d;
    road.name = d.name;
    // Keeps every section's design name equal to the road's name, so a name typed into the section
    // in view renames them all.
    for (RoadSection& other : road.sections)
        if (other.design.name != road.name)
            other.design.name = road.name;
    // A length typed into "Tieosuuden pituus" moves the boundary at its end;
    // an edit that keeps the end moves nothing.
    if (sectionEnd(s) != storedEnd)
        followSectionEnd(road, i, storedEnd);
}

namespace {

template <class T>
bool samePiece(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b)
{
    // Both pointers are dereferenced when they differ, so neither may be null; equal pointers skip
    // the deep comparison.
    return a == b || *a == *b;
}

}  // namespace

EditSession::EditSession()
{
    // Goes through open so that even a fresh session has one section, an empty history and a saved
    // state equal to the current one.
    open(Road{}, 0);
}

Road EditSession::head()
{
    // The sections and the measurement step aside while the rest is copied,
    // so that every other member of the road is copied, whatever it holds.
    std::vector<RoadSection> sections = std::move(road_.sections);
    Points measurement = std::move(road_.measurement);
    road_.sections.clear();
    road_.measurement.clear();
    // Only the copy made here leaves out the sections and the measurement; the two moves after it
    // put them back unchanged.
    Road h = road_;
    road_.sections = std::move(sections);
    road_.measurement = std::move(measurement);
    return h;
}

void EditSession::open(Road road, int section)
{
    road_ = std::move(road);
    if (road_.sections.empty())
        road_.sections.resize(1);
    for (RoadSection& s : road_.sections)
        s.design.name = road_.name;
    section_ = std::clamp(section, 0, static_cast<int>(road_.sections.size()) - 1);
    cur_ = Step{};
    // The first step shares nothing yet: every piece is a fresh copy of road_.
    cur_.head = std::make_shared<const Road>(head());
    cur_.measurement = std::make_shared<const Points>(road_.measurement);
    cur_.sections.reserve(road_.sections.size());
    for (const RoadSection& s : road_.sections)
        cur_.sections.push_back(std::make_shared<const RoadSection>(s));
    cur_.section = section_;
    undo_.clear();
    redo_.clear();
    // saved_ shares cur_'s pointers, so sameBut finds them equal by pointer without comparing
    // contents.
    saved_ = cur_;
    differsFromSaved_ = false;
    draft_ = inView().design;
}

EditSession::Step EditSession::stepSharingWith(const Step& like)
{
    Step s;
    s.section = section_;
    Road h = head();
    // Reusing like's pointer whenever the contents are equal is what lets change() detect "nothing
    // changed" by comparing pointers alone.
    s.head = *like.head == h ? like.head : std::make_shared<const Road>(std::move(h));
    s.measurement = *like.measurement == road_.measurement
                        ? like.measurement
                        : std::make_shared<const Points>(road_.measurement);
    // A section inserted or deleted shifts the ones after it: each is looked
    // for at its own index and at the index it had counted from the end.
    const long n = static_cast<long>(road_.sections.size());
    const long m = static_cast<long>(like.sections.size());
    s.sections.reserve(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) {
        const RoadSection& live = road_.sections[static_cast<std::size_t>(k)];
        SectionPtr shared;
        // With like at m = 5 sections and the road at n = 4 after deleting index 1, live section k
        // = 1 (old index 2) is tried at j = 1 and then j = 1 + 5 - 4 = 2, and it matches at 2.
        for (long j : {k, k + m - n})
            if (!shared && j >= 0 && j < m && *like.sections[static_cast<std::size_t>(j)] == live)
                shared = like.sections[static_cast<std::size_t>(j)];
        s.sections.push_back(shared ? shared : std::make_shared<const RoadSection>(live));
    }
    return s;
}

void EditSession::push(Step next)
{
    undo_.push_back(std::move(cur_));
    if (undo_.size() > kSteps)
        undo_.pop_front();
    redo_.clear();
    cur_ = std::move(next);
    ++records_;
    updateDiffersFromSaved();
}

bool EditSession::inViewStep(const Design& d, Step& next)
{
    const bool renamed = d.name != road_.name;
    // No step when the name is unchanged and the design equals the one in view.
    if (!renamed && d == inView().design)
        return false;
    putInView(road_, section_, d);
    // Only the section in view, the sections its new length moved and, for a
    // new name, the others renamed are new; the rest is shared.
    next = cur_;
    if (renamed)
        next.head = std::make_shared<const Road>(head());
    for (std::size_t k = 0; k < road_.sections.size(); ++k) {
        const RoadSection& live = road_.sections[k];
        const RoadSection& was = *cur_.sections[k];
        // The section in view is compared whole; any other section is compared only by its start
        // and its design's name.
        const bool changed = static_cast<int>(k) == section_
                                 ? !(live == was)
                                 : live.start != was.start || live.design.name != was.design.name;
        if (changed)
            next.sections[k] = std::make_shared<const RoadSection>(live);
    }
    return true;
}

bool EditSession::editInView(const Design& d)
{
    // The draft takes d even when no step results.
    draft_ = d;
    Step next;
    if (!inViewStep(d, next))
        return false;
    push(std::move(next));
    return true;
}

bool EditSession::settleInView(const Design& d)
{
    Step next;
    if (!inViewStep(d, next))
        return false;
    // Replaces the last step in place: undo_, redo_ and records_ stay as they were.
    cur_ = std::move(next);
    updateDiffersFromSaved();
    return true;
}

bool EditSession::change(const std::function<void(Road& road, int& section)>& f)
{
    f(road_, section_);
    if (road_.sections.empty())
        road_.sections.resize(1);
    // f may have removed every section or left the index out of range; both are repaired before
    // the step is built.
    section_ = std::clamp(section_, 0, static_cast<int>(road_.sections.size()) - 1);
    Step next = stepSharingWith(cur_);
    // Comparing pointers is enough here because stepSharingWith reused cur_'s pointer for every
    // piece that is still equal.
    const bool same = next.section == cur_.section && next.head == cur_.head &&
                      next.measurement == cur_.measurement && next.sections == cur_.sections;
    if (same)
        return false;
    // Another section in view, or another design in it: the draft starts afresh.
    const SectionPtr& shown = next.sections[static_cast<std::size_t>(next.section)];
    const SectionPtr& was = cur_.sections[static_cast<std::size_t>(cur_.section)];
    const bool newInView =
        next.section != cur_.section || (shown != was && !(shown->design == was->design));
    push(std::move(next));
    if (newInView)
        draft_ = inView().design;
    return true;
}

void EditSession::showStep(const Step& to)
{
    // Only the head is assigned from the step; the live sections and measurement are moved aside
    // and back so that they are not copied.
    if (to.head != cur_.head) {
        std::vector<RoadSection> sections = std::move(road_.sections);
        Points measurement = std::move(road_.measurement);
        road_ = *to.head;
        road_.sections = std::move(sections);
        road_.measurement = std::move(measurement);
    }
    if (to.measurement != cur_.measurement)
        road_.measurement = *to.measurement;
    const std::size_t before = cur_.sections.size();
    // The flag starts true only when the head, the section in view and the count are kept. The
    // loop clears it for any other section copied, and for the section in view when its name or
    // start changed.
    onlyDesignInViewMoved_ = to.head == cur_.head && to.section == cur_.section &&
                             to.sections.size() == before;
    road_.sections.resize(to.sections.size());
    for (std::size_t k = 0; k < to.sections.size(); ++k)
        if (k >= before || to.sections[k] != cur_.sections[k]) {
            road_.sections[k] = *to.sections[k];
            if (static_cast<int>(k) != to.section || k >= before || to.sections[k]->name != cur_.sections[k]->name ||
                to.sections[k]->start != cur_.sections[k]->start)
                onlyDesignInViewMoved_ = false;
        }
    section_ = to.section;
}

bool EditSession::undo()
{
    return travel(undo_, redo_);
}

bool EditSession::redo()
{
    return travel(redo_, undo_);
}

bool EditSession::travel(std::deque<Step>& from, std::deque<Step>& onto)
{
    if (from.empty())
        return false;
    // The target step is taken out before showStep, which compares it with cur_; cur_ must still
    // hold the step being left.
    Step to = std::move(from.back());
    from.pop_back();
    showStep(to);
    // The step being left goes onto the opposite deque only after road_ has been rebuilt from the
    // difference between the two steps.
    onto.push_back(std::move(cur_));
    cur_ = std::move(to);
    updateDiffersFromSaved();
    draft_ = inView().design;
    return true;
}

void EditSession::markSaved()
{
    // Shares cur_'s pointers, as open does.
    saved_ = cur_;
    differsFromSaved_ = false;
}

bool EditSession::sameBut(const Step& a, const Step& b, int skip)
{
    if (!samePiece(a.head, b.head) || !samePiece(a.measurement, b.measurement) ||
        a.sections.size() != b.sections.size())
        return false;
    for (std::size_t k = 0; k < a.sections.size(); ++k) {
        const SectionPtr& x = a.sections[k];
        const SectionPtr& y = b.sections[k];
        if (x == y)
            continue;
        // For the skipped index only the name and the start must match, so an edit of that
        // section's design alone counts as equal.
        if (static_cast<int>(k) == skip ? x->name != y->name || x->start != y->start : !(*x == *y))
            return false;
    }
    return true;
}

void EditSession::updateDiffersFromSaved()
{
    // -1 matches no index, so every section is compared whole.
    differsFromSaved_ = !sameBut(cur_, saved_, -1);
}

bool EditSession::differsFromSavedWith(const Design& typed) const
{
    const RoadSection& s = inView();
    const bool sameLength = typed.roadLength.value() == s.design.roadLength.value();
    if (typed.name == road_.name && sameLength) {
        // Nothing differs from the current step, so the flag already kept for it is the answer.
        if (typed == s.design)
            return differsFromSaved_;
        // Only the section in view's design differs from the step.
        return !sameBut(cur_, saved_, section_) ||
               !(typed == saved_.sections[static_cast<std::size_t>(section_)]->design);
    }
    // A new name or length reaches other sections: the road as it would be.
    Road r = *cur_.head;
    r.sections = road_.sections;
    putInView(r, section_, typed);
    // The sections are moved out so that r holds just the head, which is compared with the saved
    // head.
    std::vector<RoadSection> sections = std::move(r.sections);
    r.sections.clear();
    if (!(r == *saved_.head) || !samePiece(cur_.measurement, saved_.measurement) ||
        sections.size() != saved_.sections.size())
        return true;
    for (std::size_t k = 0; k < sections.size(); ++k)
        if (!(sections[k] == *saved_.sections[k]))
            return true;
    return false;
}
