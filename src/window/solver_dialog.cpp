// The verdict line and the thickness solver's dialog.
#include "solver_dialog.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "PlWindow.h"
#include "design.h"
#include "dialog_frame.h"
#include "number_text.h"
#include "target_check.h"

void showVerdict(Fl_Box* box, const Design& d)
{
    if (!box)
        return;
    // The label's text and colour are compared first; a null label counts as empty text, and a
    // match returns without touching the box.
    const Verdict v = verdictOf(d);
    const Fl_Color colour = v.reached ? FL_DARK_GREEN : FL_RED;
    const std::string shown = box->label() ? box->label() : "";
    if (shown == v.text && box->labelcolor() == colour)
        return;
    box->labelcolor(colour);
    box->copy_label(v.text.c_str());  // redraws the label
}

namespace {

const int kDialogW = 640;
const int kLineH = 25;
const int kMargin = 10;
const int kLayerX = kMargin, kLayerW = 190;
// Each column starts where the one before ends, with 10-pixel gaps before the thickness and the
// button: minimum at 200, thickness at 340, bearing at 420, button at 550.
const int kMinimumX = kLayerX + kLayerW, kMinimumW = 130;  // "Vähintään, mm" whole
const int kThickX = kMinimumX + kMinimumW + 10, kThickW = 80;
const int kBearingX = kThickX + kThickW, kBearingW = 120;
// The button takes what is left of the 640-pixel width: 640 - 10 - 550 = 80 pixels.
const int kButtonX = kBearingX + kBearingW + 10, kButtonW = kDialogW - kMargin - kButtonX;
// The headline (two lines), a gap, the column heads, rows 2-4, a line of
// words for each row that needs no thickness, a gap, "Sulje".
const int kDialogH = 2 * kMargin + 11 * kLineH;

Fl_Box* textBox(int x, int y, int w, const std::string& text)
{
    auto* box = new Fl_Box(x, y, w, kLineH);
    box->copy_label(text.c_str());
    box->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    return box;
}

void applyPicked(Fl_Widget* button, void* data)
{
    auto* dialog = static_cast<SolverDialog*>(button->window());
    // Here data is the index into solutions (0-2), not the row number; the solution and the window
    // are taken out of the dialog before it is closed, so nothing is read from it afterwards.
    const RowSolution s = dialog->solutions[reinterpret_cast<std::intptr_t>(data)];
    PlWindow* win = dialog->win;
    closeDialog(button, nullptr);
    applySolution(win, s);
}

// A least thickness typed for a row: kept in the design as an edit of its
// own, and the dialog opens anew with the answers it gives.
void minimumEntered(Fl_Widget* field, void* data)
{
    auto* dialog = static_cast<SolverDialog*>(field->window());
    // Here data is the row number (2-4), so solverMinimum is indexed by row - 1.
    const int row = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    const char* text = static_cast<Fl_Int_Input*>(field)->value();
    // strtol gives 0 for text with no leading number; the clamp then keeps the value in 0-2000, so
    // "2500" becomes 2000 and "-5" or "abc" becomes 0.
    const long typed = std::strtol(text, nullptr, 10);
    const int minimum = static_cast<int>(std::clamp(typed, 0L, 2000L));
    PlWindow* win = dialog->win;
    // An unchanged minimum returns at once: no computation and no undo step.
    if (win->session.draft().solverMinimum[row - 1] == minimum)
        return;
    win->compute([row, minimum](Design& d) { d.solverMinimum[row - 1] = minimum; }, false);
    win->recordUndoStep();
    // The position is read before closing so the dialog that replaces it, solved from the changed
    // design, opens in the same place.
    const int x = dialog->x();
    const int y = dialog->y();
    closeDialog(field, nullptr);
    SolverDialog* again = openSolverDialog(win);
    again->position(x, y);
}

std::string headline(const Verdict& v)
{
    if (!v.known)
        return "Päällysrakenneluokkaa ei ole valittu.";
    char buf[160];
    // snprintf cuts the headline to the 160-byte buffer rather than writing past it.
    std::snprintf(buf, sizeof buf,
                  "Pienin paksuus, jolla tavoitekantavuus %g MN/m² (%s) saavutetaan,\n"
                  "kun muut kerrokset pysyvät ennallaan:",
                  static_cast<double>(v.target), v.targetInSpring ? "kevät" : "kesä");
    return buf;
}

}  // namespace

SolverDialog::SolverDialog(PlWindow* window, const Design& d)
    : Fl_Double_Window(kDialogW, kDialogH, "Mitoita"),
      win(window),
      solutions(solveThicknesses(d))
{
    int y = kMargin;
    Fl_Box* head = textBox(kMargin, y, kDialogW - 2 * kMargin, headline(verdictOf(d)));
    head->size(head->w(), 2 * kLineH);
    y += 2 * kLineH + kLineH / 2;
    textBox(kLayerX, y, kLayerW, "Kerros")->labelfont(FL_HELVETICA_BOLD);
    textBox(kMinimumX, y, kMinimumW, "Vähintään, mm")->labelfont(FL_HELVETICA_BOLD);
    textBox(kThickX, y, kThickW, "Paksuus")->labelfont(FL_HELVETICA_BOLD);
    textBox(kBearingX, y, kBearingW, "Kantavuus")->labelfont(FL_HELVETICA_BOLD);
    y += kLineH;
    char buf[100];
    std::string notNeeded;
    // The index i pairs solutions[i] with minimum[i] and apply[i], while s.row picks the layer and
    // the stored minimum.
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        const RowSolution& s = solutions[i];
        textBox(kLayerX, y, kLayerW, std::to_string(s.row) + "  " + d.layer[s.row - 1].text);
        minimum[i] = new Fl_Int_Input(kMinimumX, y + 1, kMinimumW - 20, kLineH - 2);
        minimum[i]->value(std::to_string(d.solverMinimum[s.row - 1]).c_str());
        minimum[i]->tooltip("Pienin paksuus, jota mitoitus saa ehdottaa riville (mm); vahvista Enterillä");
        minimum[i]->when(FL_WHEN_ENTER_KEY);
        minimum[i]->callback(minimumEntered,
                             reinterpret_cast<void*>(static_cast<std::intptr_t>(s.row)));
        // The notes for rows that need no thickness are collected here and shown together in the
        // note box under the rows.
        if (s.notNeeded())
            notNeeded += "Rivi " + std::to_string(s.row) +
                         ": 0 mm – kerrosta ei tarvita kantavuuden vuoksi; tavoite saavutetaan "
                         "ilman sitä.\n";
        // Only a row that reaches the target gets a "Käytä" button; otherwise apply[i] stays null
        // and one box spanning the thickness and bearing columns says so.
        if (s.reached) {
            textBox(kThickX, y, kThickW, std::to_string(s.thickness) + " mm");
            textBox(kBearingX, y, kBearingW,
                    std::string(formatFieldNumber(s.bearing, buf)) + " MN/m²");
            apply[i] = new Fl_Button(kButtonX, y, kButtonW, kLineH - 2, "Käytä");
            apply[i]->callback(applyPicked, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        } else {
            textBox(kThickX, y, kThickW + kBearingW, "ei saavuteta");
        }
        y += kLineH;
    }
    // The note box is three lines tall and top-aligned, so one line for each of the three rows
    // fits; it is built even when the text is empty.
    note = textBox(kMargin, y, kDialogW - 2 * kMargin, notNeeded);
    note->size(note->w(), 3 * kLineH);
    note->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP);
    y += 3 * kLineH;
    y += kLineH / 2;
    close = new Fl_Button(kButtonX, y, kButtonW, kLineH - 2, "Sulje");
    close->callback(closeDialog);
    finishDialog(this);
}

SolverDialog* openSolverDialog(PlWindow* win)
{
    auto* dialog = new SolverDialog(win, win->design());
    // Over the drawing, so the layer table and the verdict stay in sight.
    showOver(win, dialog, 320);
    return dialog;
}

void applySolution(PlWindow* win, const RowSolution& s)
{
    PP_Input* const fields[] = {win->thick2, win->thick3, win->thick4};
    // The row number picks the field: row 2 is index 0 (thick2), row 4 is index 2 (thick4).
    PP_Input* field = fields[s.row - 2];
    field->value(typedThickness(s.thickness).c_str());
    // Marking the field changed and running its own callback sends the value down the same path as
    // a typed entry confirmed with Enter.
    field->set_changed();
    field->do_callback();
}

void callbackSolve(Fl_Widget*, void* data)
{
    openSolverDialog(committedWindow(data));
}
