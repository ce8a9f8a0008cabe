// The thickness solver against the window: for each row, the least thickness
// that reaches the target found by typing every candidate into the row's real
// thickness field and pressing Enter there; designs where nothing up to
// 2000 mm reaches it; and the CSV of the solutions.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "design_report.h"
#include "thickness_solver.h"
#include "window_fixture.h"

namespace {

// What the designer changes after the fill, through the window's fields.
using Edit = std::function<void(PlWindow*)>;

struct SolveCase {
    std::string name;
    int kluokka, pluokka;
    Edit edit;
};

// The target as the pavement class's button names it ("Tavoitekantavuus 80
// MN/m2 - kevät").
float targetNamedBy(PlWindow* win, int pluokka)
{
    PP_Round_Button* const buttons[] = {win->pluokkaBtn1, win->pluokkaBtn2, win->pluokkaBtn3,
                                        win->pluokkaBtn4};
    float target = 0.0f;
    EXPECT_EQ(std::sscanf(buttons[pluokka - 1]->tooltip(), "Tavoitekantavuus %f", &target), 1);
    return target;
}

class ThicknessSolver : public WindowTest {
protected:
    void design(const SolveCase& c)
    {
        fill(c.kluokka, c.pluokka);
        if (c.edit)
            c.edit(win);
    }

    // The least thickness of `row` that reaches the target, found by the
    // designer's way: type it, press Enter, read the totals row.
    RowSolution byHand(const SolveCase& c, int row)
    {
        PP_Input* const fields[] = {win->thick2, win->thick3, win->thick4};
        const float target = targetNamedBy(win, c.pluokka);
        RowSolution s;
        s.row = row;
        for (int t = 0; t <= 2000; t += 10) {
            design(c);
            enter(fields[row - 2], std::to_string(t).c_str());
            const float bearing = win->bearingTotal->getFloatValue();
            if (bearing >= target) {
                s.reached = true;
                s.thickness = t;
                s.bearing = bearing;
                return s;
            }
        }
        return s;
    }

    void expectSolvedAsByHand(const SolveCase& c)
    {
        SCOPED_TRACE(c.name);
        design(c);
        const Design before = win->design();
        const std::array<RowSolution, 3> solved = solveThicknesses(before);
        // Solving changes nothing in the design it is given.
        EXPECT_EQ(win->design().thick[1], before.thick[1]);
        for (int row = 2; row <= 4; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const RowSolution hand = byHand(c, row);
            const RowSolution& s = solved[row - 2];
            EXPECT_EQ(s.row, row);
            ASSERT_EQ(s.reached, hand.reached);
            if (hand.reached) {
                EXPECT_EQ(s.thickness, hand.thickness);
                EXPECT_EQ(s.bearing, hand.bearing);
            }
        }
    }
};

TEST_F(ThicknessSolver, EveryTableDesignAsByHand)
{
    for (int p = 1; p <= 4; ++p)
        for (int k = 1; k <= 6; ++k)
            expectSolvedAsByHand({std::string(1, static_cast<char>('A' + k - 1)) + "/" +
                                      std::to_string(p),
                                  k, p, nullptr});
}

TEST_F(ThicknessSolver, EditedDesignsAsByHand)
{
    const SolveCase cases[] = {
        // Too thin a filter layer: every row has to make up for it.
        {"F/1, row 4 at 100 mm", 6, 1, [](PlWindow* w) { enter(w->thick4, "100"); }},
        // A soft base over a stiffer sub-base: row 2 cannot reach; the other
        // rows' Enter puts its material's modulus back.
        {"F/1, base modulus 20", 6, 1, [](PlWindow* w) { enter(w->ymod2, "20"); }},
        // A soft layer on rock, and the subgrade assessed for summer.
        {"A/1, 500 mm of modulus 20 in row 3", 1, 1,
         [](PlWindow* w) {
             enter(w->thick3, "500");
             enter(w->ymod3, "20");
         }},
        {"D/1, summer subgrade", 4, 1, [](PlWindow* w) { pick(w->layer5, 0); }},
        // A modulus capped in red and a typed modulus with a decimal comma.
        {"A/3, capped row 4", 1, 3,
         [](PlWindow* w) {
             enter(w->thick4, "250");
             enter(w->ymod5, "10");
         }},
        {"E/2, typed modulus", 5, 2, [](PlWindow* w) { enter(w->ymod2, "150,5"); }},
        // A subgrade of almost nothing: the target is out of reach.
        {"F/1, subgrade 2", 6, 1, [](PlWindow* w) { enter(w->ymod5, "2"); }},
    };
    for (const SolveCase& c : cases)
        expectSolvedAsByHand(c);
}

// Where no thickness can help: a soft base over a stiffer layer (thicker
// only brings the bearing nearer the base's own 20, which stays the base's
// modulus whatever row below changes), and a subgrade that bears nothing.
TEST_F(ThicknessSolver, UnreachableRows)
{
    fill(6, 1);
    enter(win->ymod2, "20");
    std::array<RowSolution, 3> s = solveThicknesses(win->design());
    for (const RowSolution& r : s)
        EXPECT_FALSE(r.reached) << "row " << r.row;
    // Picked again, the base's material brings its default back: the lower
    // rows reach the target once more.
    pick(win->mater2, win->design().mater[1].index == 0 ? 1 : 0);
    s = solveThicknesses(win->design());
    EXPECT_TRUE(s[1].reached);
    EXPECT_TRUE(s[2].reached);

    fill(6, 1);
    enter(win->ymod5, "0");
    s = solveThicknesses(win->design());
    for (const RowSolution& r : s)
        EXPECT_FALSE(r.reached) << "row " << r.row;
    EXPECT_EQ(solutionCsv(win->design()), "row,thickness_mm,bearing_MNm2\n2,,\n3,,\n4,,\n");
}

// The CSV: header, rows 2-4 in order, both numbers with two decimals.  On
// A/1 the rock (300 in spring) reaches the target with no thickness at all;
// row 2 at nothing leaves the rock's 300, rows 3 and 4 at nothing leave the
// 272.86 of the table's 100 mm base.
TEST_F(ThicknessSolver, SolutionsAsCsv)
{
    EXPECT_EQ(solutionCsv(win->design()),
              "row,thickness_mm,bearing_MNm2\n2,0.00,300.00\n3,0.00,272.86\n4,0.00,272.86\n");

    // F/1 as filled: every row's line the thickness and bearing found by
    // hand in the window (the empty cells of an unreachable row are checked
    // above).
    const SolveCase f1{"F/1", 6, 1, nullptr};
    std::string expected = "row,thickness_mm,bearing_MNm2\n";
    for (int row = 2; row <= 4; ++row) {
        const RowSolution hand = byHand(f1, row);
        ASSERT_TRUE(hand.reached) << "row " << row;
        char line[100];
        std::snprintf(line, sizeof line, "%d,%d.00,%.2f\n", row, hand.thickness,
                      static_cast<double>(hand.bearing));
        expected += line;
    }
    design(f1);
    EXPECT_EQ(solutionCsv(win->design()), expected);
}

}  // namespace
