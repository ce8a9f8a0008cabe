// The target in the window: the verdict line under the totals row, and the
// thickness solver's dialog ("Mitoita…") with the least thickness of rows
// 2-4 that reaches the target, applied to a row as the designer's edit.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Int_Input.H>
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
// the least thickness allowed, the least thickness that reaches the target
// and the bearing it gives, an apply button on each row that reaches the
// target, words for a row that needs no thickness, and "Sulje".  It deletes itself when closed.
class SolverDialog : public Fl_Double_Window {
public:
    SolverDialog(PlWindow* win, const Design& d);

    PlWindow* const win;
    const std::array<RowSolution, 3> solutions;
    std::array<Fl_Button*, 3> apply{};  // null on a row that cannot reach the target
    // The least thickness the designer allows each row (mm): Enter keeps it in the design and solves anew.
    std::array<Fl_Int_Input*, 3> minimum{};
    // The words for the rows that reach the target with no thickness.
    Fl_Box* note = nullptr;
    Fl_Button* close = nullptr;
};

// Solves the window's design as it stands and opens the dialog on it.
SolverDialog* openSolverDialog(PlWindow* win);

// A row's least thickness put into its thickness field and confirmed there,
// exactly as the designer's Enter: an edit that cancel undoes.
void applySolution(PlWindow* win, const RowSolution& s);

void callbackSolve(Fl_Widget* w, void* data);
