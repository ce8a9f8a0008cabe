// The edit session without a display: random sequences of the window's
// edits (fields, picks, class changes, cancel, the name and the length,
// section switch/new/delete, prices, a measurement's sections) against a
// model of plain deep copies kept by the test.  After every step undo gives
// back the state before it and redo the state after it, the design in view
// with what no field shows (classes, typed moduli, the solver's minima, the
// geometry and the band areas) among it; the unsaved mark is "differs from
// the state saved", also while the designer types.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "edit_session.h"
#include "random_road.h"
#include "road_sections.h"
#include "road_summary.h"
#include "table_fill.h"

namespace {

// The test's own model of the session: deep copies of every state.
struct Model {
    RoadView now;
    RoadView saved;
    std::vector<RoadView> past;
    std::vector<RoadView> future;
    Design draft;  // the design in view as last computed

    const Design& inView() const { return now.road.sections[static_cast<size_t>(now.section)].design; }

    void step(const RoadView& next)
    {
        past.push_back(now);
        if (past.size() > EditSession::kSteps)
            past.erase(past.begin());
        future.clear();
        now = next;
    }

    // Undo (from past to future) or redo (the other way): false with nothing to travel to.
    bool travel(std::vector<RoadView>& from, std::vector<RoadView>& to)
    {
        if (from.empty())
            return false;
        to.push_back(now);
        now = from.back();
        from.pop_back();
        draft = inView();
        return true;
    }
};

// The road with the section in view edited to `d`, as the window shows it:
// the design and the road's name written out here; the following sections
// moved by the road's own arithmetic, which test_road_sections pins.
Road withInView(Road road, int i, const Design& d)
{
    RoadSection& s = road.sections[static_cast<size_t>(i)];
    const double oldEnd = sectionEnd(s);
    s.design = d;
    road.name = d.name;
    for (RoadSection& other : road.sections)
        other.design.name = d.name;
    followSectionEnd(road, i, oldEnd);
    return road;
}

// What the designer does to the design in view.
Design editedDesign(const Design& in, std::mt19937& rng)
{
    Design d = in;
    const int row = static_cast<int>(rng() % kLayerRows);
    switch (rng() % 11) {
    case 0:
        d.thick[row].text = std::to_string(rng() % 600);
        d.editsPending = true;
        break;
    case 1:
        d.modulusTyped[row] = true;
        d.typedModulus[row] = static_cast<float>(50 + rng() % 400);
        d.editsPending = true;
        break;
    case 2:  // a pick: the menu's flag up, a new item
        d.mater[row].pickArmed = !d.mater[row].pickArmed;
        d.mater[row].text = kMaterialPool[rng() % 6];
        break;
    case 3: {  // a class change fills the tables
        const std::string name = d.name;
        d = tableDesign(1 + static_cast<int>(rng() % 6), 1 + static_cast<int>(rng() % 4));
        d.name = name;
        break;
    }
    case 4: {  // "Peruuta muutokset": the tables of the classes again
        const std::string name = d.name;
        d = tableDesign(d.kluokka >= 1 ? d.kluokka : 1, d.pluokka >= 1 ? d.pluokka : 1);
        d.name = name;
        d.roadLength = in.roadLength;
        break;
    }
    case 5:
        d.name = rng() % 2 ? "Tie " + std::to_string(rng() % 3) : std::string();
        break;
    case 6:
        d.roadLength.put(static_cast<float>(100 + rng() % 500));
        break;
    case 7:
        d.solverMinimum[row] = static_cast<int>(10 * (rng() % 20));
        break;
    case 8:  // a class alone, before the fill runs
        if (rng() % 2)
            d.kluokka = 1 + static_cast<int>(rng() % 6);
        else
            d.pluokka = 1 + static_cast<int>(rng() % 4);
        break;
    case 9:  // the pavement width or the ditch slope entered: the geometry
        if (rng() % 2) {
            d.halfPavementWidth = 0.25 * static_cast<double>(rng() % 16);
        } else {
            d.sideSlope = 1.0 / static_cast<double>(1 + rng() % 4);
            d.ditchInnerSlope = d.sideSlope;
            d.ditchOuterSlope = d.sideSlope;
        }
        break;
    default:  // the band areas computed anew
        d.area[row] = 0.01 * static_cast<double>(rng() % 300);
        d.areaTotal = d.area[0] + d.area[1] + d.area[2] + d.area[3];
        break;
    }
    return d;
}

struct RoadChange {
    const char* what;
    std::function<void(Road&, int&)> f;
};

RoadChange randomRoadChange(std::mt19937& rng)
{
    const unsigned pick = rng() % 8;
    const unsigned n = rng();
    switch (pick) {
    case 0:
        return {"switch", [n](Road& r, int& s) { s = static_cast<int>(n % r.sections.size()); }};
    case 1:
        return {"new section", [](Road& r, int& s) { s = appendSection(r, s); }};
    case 2:
        return {"delete section", [](Road& r, int& s) {
                    const int taker = deleteSectionIntoNeighbour(r, s);
                    if (taker >= 0)
                        s = taker;
                }};
    case 3:
        return {"unit price", [n](Road& r, int&) {
                    setUnitPrice(r, kMaterialPool[n % 6], static_cast<double>(n % 50));
                }};
    case 4:
        return {"price cleared", [n](Road& r, int&) { clearUnitPrice(r, kMaterialPool[n % 6]); }};
    case 5:
        return {"VAT", [n](Road& r, int&) { r.vatPercent = n % 2 ? 24.0 : 25.5; }};
    case 6:
        return {"section renamed and moved", [n](Road& r, int& s) {
                    RoadSection& sec = r.sections[static_cast<size_t>(s)];
                    sec.name = "Osa " + std::to_string(n % 4);
                    moveSectionStart(r, s, sec.start + static_cast<double>(n % 3) * 10.0);
                }};
    default:
        return {"sections of a measurement", [n](Road& r, int& s) {
                    std::mt19937 own(n);
                    const Road measured = randomRoad(own, 1 + static_cast<int>(n % 3));
                    r.sections = measured.sections;
                    for (RoadSection& sec : r.sections)
                        sec.design.name = r.name;
                    r.measurement.clear();
                    for (int k = 0; k < 40; ++k)
                        r.measurement.push_back({10.0 * k, 30.0 + static_cast<double>(own() % 100)});
                    r.sectioning.k = static_cast<double>(n % 3);
                    s = 0;
                }};
    }
}

Road startRoad(std::mt19937& rng)
{
    Road road = randomRoad(rng, 1 + static_cast<int>(rng() % 4));
    if (rng() % 2)
        for (int k = 0; k < 20; ++k)
            road.measurement.push_back({5.0 * k, 40.0 + k});
    return road;
}

const Design& inViewOf(const RoadView& v)
{
    return v.road.sections[static_cast<size_t>(v.section)].design;
}

// What the window shows of a design beyond its fields.
void expectSameUnshown(const Design& got, const Design& want, const std::string& what)
{
    EXPECT_EQ(got.kluokka, want.kluokka) << what;
    EXPECT_EQ(got.pluokka, want.pluokka) << what;
    for (int row = 0; row < kLayerRows; ++row) {
        EXPECT_EQ(got.modulusTyped[row], want.modulusTyped[row]) << what << ", row " << row + 1;
        EXPECT_EQ(got.typedModulus[row], want.typedModulus[row]) << what << ", row " << row + 1;
        EXPECT_EQ(got.solverMinimum[row], want.solverMinimum[row]) << what << ", row " << row + 1;
        EXPECT_EQ(got.area[row], want.area[row]) << what << ", row " << row + 1;
    }
    EXPECT_EQ(got.areaTotal, want.areaTotal) << what;
    EXPECT_EQ(got.halfPavementWidth, want.halfPavementWidth) << what;
    EXPECT_EQ(got.crossfall, want.crossfall) << what;
    EXPECT_EQ(got.sideSlope, want.sideSlope) << what;
    EXPECT_EQ(got.ditchInnerSlope, want.ditchInnerSlope) << what;
    EXPECT_EQ(got.ditchOuterSlope, want.ditchOuterSlope) << what;
    EXPECT_EQ(got.ditchDepth, want.ditchDepth) << what;
}

// Undo gives back `before`, redo `after`, and the session is left at `after`;
// the design in view goes back and forth with them.
void expectUndoRedo(EditSession& s, const RoadView& before, const RoadView& after, const std::string& what)
{
    ASSERT_TRUE(s.canUndo()) << what;
    ASSERT_TRUE(s.undo()) << what;
    ASSERT_EQ(s.view(), before) << "undo after " << what;
    expectSameUnshown(s.draft(), inViewOf(before), "undo after " + what);
    if (s.onlyDesignInViewMoved()) {
        // Said to differ in the design in view alone: all else is equal.
        RoadView a = before, b = after;
        ASSERT_EQ(a.section, b.section);
        ASSERT_EQ(a.road.sections.size(), b.road.sections.size());
        a.road.sections[static_cast<size_t>(a.section)].design = Design{};
        b.road.sections[static_cast<size_t>(b.section)].design = Design{};
        ASSERT_EQ(a, b) << "undo after " << what;
    }
    ASSERT_TRUE(s.redo()) << what;
    ASSERT_EQ(s.view(), after) << "redo after " << what;
    expectSameUnshown(s.draft(), inViewOf(after), "redo after " + what);
}

}  // namespace

TEST(EditSession, OpensTheRoadNamedThroughoutWithNothingToUndo)
{
    std::mt19937 rng(7);
    Road road = startRoad(rng);
    road.sections[0].design.name = "another name";
    EditSession s;
    s.open(road, 99);
    EXPECT_EQ(s.section(), static_cast<int>(road.sections.size()) - 1);
    for (const RoadSection& sec : s.road().sections)
        EXPECT_EQ(sec.design.name, road.name);
    EXPECT_FALSE(s.canUndo());
    EXPECT_FALSE(s.canRedo());
    EXPECT_FALSE(s.differsFromSaved());
    EXPECT_FALSE(s.undo());

    s.open(Road{}, 0);
    EXPECT_EQ(s.road().sections.size(), 1u) << "a road has a section";
}

// The property: every step, undo, redo and save of a random session.
TEST(EditSession, UndoAndRedoGiveBackEveryStateOfRandomEditing)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        EditSession s;
        Model m;
        Road road = startRoad(rng);
        for (RoadSection& sec : road.sections)
            sec.design.name = road.name;
        s.open(road, 0);
        m.now = {road, 0};
        m.saved = m.now;
        m.draft = m.inView();
        for (int n = 0; n < 150; ++n) {
            const unsigned what = rng() % 10;
            std::string done;
            const RoadView before = m.now;
            bool expectStep = false;
            if (what < 4) {
                // An edit of the section in view: typed or computed first,
                // then (mostly) committed.  The computation goes on from the
                // design as last computed, committed or not.
                const Design d = editedDesign(rng() % 2 ? s.draft() : s.inView().design, rng);
                const RoadView next{withInView(m.now.road, m.now.section, d), m.now.section};
                done = "edit in view";
                ASSERT_EQ(s.differsFromSavedWith(d), next.road != m.saved.road) << "typing, step " << n;
                if (rng() % 2) {
                    s.draftInView(d);
                    m.draft = d;
                }
                if (rng() % 4) {
                    expectStep = next != m.now;
                    ASSERT_EQ(s.editInView(d), expectStep) << n;
                    m.draft = d;
                    if (expectStep)
                        m.step(next);
                }
            } else if (what < 7) {
                const RoadChange c = randomRoadChange(rng);
                done = c.what;
                RoadView next = m.now;
                c.f(next.road, next.section);
                expectStep = next != m.now;
                ASSERT_EQ(s.change(c.f), expectStep) << done;
                // Another design in view: the one as last computed is dropped.
                if (expectStep && (next.section != m.now.section || inViewOf(next) != m.inView()))
                    m.draft = inViewOf(next);
                if (expectStep)
                    m.step(next);
            } else if (what < 8) {
                done = "undo";
                ASSERT_EQ(s.undo(), m.travel(m.past, m.future));
            } else if (what < 9) {
                done = "redo";
                ASSERT_EQ(s.redo(), m.travel(m.future, m.past));
            } else {
                done = "save";
                s.markSaved();
                m.saved = m.now;
            }
            SCOPED_TRACE("step " + std::to_string(n) + ": " + done);
            ASSERT_EQ(s.view(), m.now);
            ASSERT_EQ(s.draft(), m.draft);
            ASSERT_EQ(s.canUndo(), !m.past.empty());
            ASSERT_EQ(s.canRedo(), !m.future.empty());
            ASSERT_EQ(s.differsFromSaved(), m.now.road != m.saved.road);
            if (expectStep) {
                expectUndoRedo(s, before, m.now, done);
                m.draft = m.inView();  // redo left the design as committed
                ASSERT_EQ(s.differsFromSaved(), m.now.road != m.saved.road);
            }
        }
    }
}

// What the toolkit settles after a reaction (a menu's pick flag cleared)
// goes into the step the reaction made: no step of its own, and undo goes
// back past it to the state before the pick.
TEST(EditSession, ASettledFlagJoinsTheLastStep)
{
    std::mt19937 rng(3);
    EditSession s;
    s.open(startRoad(rng), 0);
    const RoadView before = s.view();
    Design picked = s.inView().design;
    picked.mater[1].text = "Hiekka";
    picked.mater[1].pickArmed = true;
    ASSERT_TRUE(s.editInView(picked));
    const unsigned long records = s.records();
    Design settled = picked;
    settled.mater[1].pickArmed = false;
    s.settleInView(settled);
    EXPECT_EQ(s.records(), records);
    EXPECT_EQ(s.inView().design, settled);
    const RoadView after = s.view();
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.view(), before);
    EXPECT_FALSE(s.canUndo());
    ASSERT_TRUE(s.redo());
    EXPECT_EQ(s.view(), after);
}

TEST(EditSession, KeepsTheLastStepsWithinItsBound)
{
    EditSession s;
    Road road;
    road.sections.resize(2);
    s.open(road, 0);
    const std::size_t made = EditSession::kSteps + 30;
    std::vector<RoadView> states{s.view()};
    for (std::size_t k = 0; k < made; ++k) {
        Design d = s.inView().design;
        d.thick[1].text = std::to_string(k);
        ASSERT_TRUE(s.editInView(d));
        states.push_back(s.view());
    }
    std::size_t undone = 0;
    while (s.undo())
        ++undone;
    EXPECT_EQ(undone, EditSession::kSteps);
    EXPECT_EQ(s.view(), states[made - EditSession::kSteps]);
    EXPECT_TRUE(s.differsFromSaved());
}
