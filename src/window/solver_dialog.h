// The target in the window: the verdict line under the totals row, and the
// thickness solver's dialog ("Mitoita…") with the least thickness of rows
// 2-4 that reaches the target, applied to a row as the designer's edit.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>

#include <array>

#include "thickness_solver.h"

class PlWindow;
struct Design;

// Shows the verdict on the design's target in `box`: the words, green when
// reached and red when not.  Sets nothing when it shows that already, so an
// unchanged verdict is not redrawn.
void showVerdict(Fl_Box* box, const Design& d);

// The solver's modal dialog over the window: one line a row with its layer,
// least thickness and the bearing it gives, an apply button on each row that
// reaches the target, and "Sulje".  It deletes itself when closed.
class SolverDialog : public Fl_Double_Window {
public:
    SolverDialog(PlWindow* win, const Design& d);

    PlWindow* const win;
    const std::array<RowSolution, 3> solutions;
    std::array<Fl_Button*, 3> apply{};  // null on a row that cannot reach the target
    Fl_Button* close = nullptr;
};

// Solves the window's design as it stands and opens the dialog on it.
SolverDialog* openSolverDialog(PlWindow* win);

// A row's least thickness put into its thickness field and confirmed there,
// exactly as the designer's Enter: an edit that cancel undoes.
void applySolution(PlWindow* win, const RowSolution& s);

void callbackSolve(Fl_Widget* w, void* data);
