// The section bar and the commands on the road's sections: switching,
// appending, dividing and deleting sections, and the dialogs of a section's
// name and chainage, of the point to divide it at and of the road's title
// block.  The chainage work is the core's.
#include "road_commands.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>

#include <algorithm>

#include "PlWindow.h"
#include "dialog_frame.h"
#include "file_commands.h"
#include "road_sections.h"
#include "road_summary.h"
#include "summary_dialog.h"

namespace {

PlWindow* windowOf(void* data)
{
    return static_cast<PlWindow*>(data);
}

int currentOf(const PlWindow* win)
{
    return win->session.section();
}

// What follows a change of the road that leaves the current design's
// widgets as they are: the bar, the title and the unsaved mark.
void roadChanged(PlWindow* win)
{
    win->updateSectionBar();
    win->stepShown();
}

// Dialog metrics (pixels).
const int kMargin = 10;
const int kLabelW = 110;
const int kFieldW = 260;
const int kRowH = 25;
const int kRowStep = 32;
const int kButtonW = 90;
// With these metrics the dialog is 2·10 + 110 + 260 = 390 pixels wide: a label column and a field
// column between two margins.
const int kDialogW = 2 * kMargin + kLabelW + kFieldW;

}  // namespace

void buildSectionBar(PlWindow* win, int x, int y, int w, int h, int gap)
{
    const int buttonW = 98;  // "Poista tieosa" whole
    const int menuW = 60;
    // The choice takes the width left by the two buttons, the menu and the three gaps between the
    // four widgets; for example, w = 500 and gap = 5 give 500 − 196 − 60 − 15 = 229 pixels.
    const int choiceW = w - 2 * buttonW - menuW - 3 * gap;
    win->sectionChoice = new Fl_Choice(x, y, choiceW, h);
    win->sectionChoice->tooltip("Tieosa");
    win->sectionChoice->callback(callbackSectionPicked, win);
    x += choiceW + gap;
    win->btnNewSection = new Fl_Button(x, y, buttonW, h, "Uusi tieosa");
    win->btnNewSection->callback(callbackNewSection, win);
    x += buttonW + gap;
    win->btnDeleteSection = new Fl_Button(x, y, buttonW, h, "Poista tieosa");
    win->btnDeleteSection->callback(callbackDeleteSection, win);
    // Starts inactive; deleteCurrentSection also refuses a road of a single section on its own.
    win->btnDeleteSection->deactivate();
    x += buttonW + gap;
    // The commands used less often share one button.
    win->roadMenu = new Fl_Menu_Button(x, y, menuW, h, "Tie");
    // Each menu item gets the window as its data, and its callback goes through committedWindow
    // before opening a dialog.
    win->roadMenu->add("Tieosa\xE2\x80\xA6", 0, callbackSectionDialog, win);
    win->roadMenu->add("Jaa tieosa\xE2\x80\xA6", 0, callbackDivideDialog, win);
    win->roadMenu->add("Tie\xE2\x80\xA6", 0, callbackRoadDialog, win);
    win->roadMenu->add("Yhteenveto\xE2\x80\xA6", FL_CTRL + 'l', callbackSummary, win);
}

// ------------------------------------------------------------- commands

void switchSection(PlWindow* win, int i)
{
    win->commitPendingEdit();  // the field being edited belongs to the section left
    const int count = static_cast<int>(win->session.road().sections.size());
    // An index out of range, or the section already current, changes nothing; refreshing the bar
    // sets the choice back to the current section.
    if (i < 0 || i >= count || i == currentOf(win)) {
        win->updateSectionBar();
        return;
    }
    // A step of its own: undo comes back to the section left.
    win->session.change([i](Road&, int& section) { section = i; });
    showSessionAsOpened(win);
}

void newSection(PlWindow* win)
{
    win->commitPendingEdit();
    // appendSection's result becomes the current section through the lambda's reference, so
    // undoing the step removes the new section and returns to the one that was current.
    win->session.change([](Road& road, int& section) { section = appendSection(road, section); });
    showSessionAsOpened(win);
}

void deleteCurrentSection(PlWindow* win)
{
    win->commitPendingEdit();
    const Road& road = win->session.road();
    // A road always keeps at least one section, so a single section is neither asked about nor
    // deleted.
    if (road.sections.size() <= 1)
        return;
    const int current = currentOf(win);
    // The question names the neighbour that will take the deleted section's chainage stretch,
    // before anything changes.
    const std::string question = "Poistetaanko tieosa \"" + sectionLabel(road, current) +
                                 "\"?\nSen paaluv\xC3\xA4li liitet\xC3\xA4\xC3\xA4n tieosaan \"" +
                                 sectionLabel(road, neighbourTakingStretch(road, current)) + "\".";
    // Escape keeps the section.
    if (fl_choice("%s", "Peruuta", "Poista", nullptr, question.c_str()) == 1)
        deleteCurrentSectionAnswered(win);
}

void deleteCurrentSectionAnswered(PlWindow* win)
{
    // Committed again because this can be called without the question first.
    win->commitPendingEdit();
    const bool deleted = win->session.change([](Road& road, int& section) {
        const int taker = deleteSectionIntoNeighbour(road, section);
        // A negative taker means nothing was deleted, so the current section stays as it was.
        if (taker >= 0)
            section = taker;
    });
    if (deleted)
        showSessionAsOpened(win);
}

bool divideCurrentSection(PlWindow* win, double at)
{
    win->commitPendingEdit();
    // The session's result, not divideSection's, tells whether anything changed; a point outside
    // the section leaves the road as it was, and false is returned.
    const bool divided =
        win->session.change([at](Road& road, int& section) { divideSection(road, section, at); });
    if (divided)
        showSessionAsOpened(win);
    return divided;
}

bool editSection(PlWindow* win, const std::string& name, double start)
{
    bool startMoved = false;
    const bool changed = win->session.change([&name, start, &startMoved](Road& road, int& current) {
        RoadSection& s = road.sections[static_cast<size_t>(current)];
        // Typed values equal to the stored ones leave the road untouched, so the call reports no
        // change.
        if (s.name == name && s.start == start)
            return;
        if (s.start != start) {
            // A refused start also keeps the old name: the name and the start change together or
            // not at all.
            if (!moveSectionStart(road, current, start))
                return;
            startMoved = true;
        }
        // The section is indexed afresh because moveSectionStart has been given the whole road.
        road.sections[static_cast<size_t>(current)].name = name;
    });
    if (!changed)
        return false;
    if (startMoved)
        showSessionAsOpened(win);  // the section's length follows its start
    else
        roadChanged(win);  // the widgets hold the current design already
    return true;
}

bool editRoadDetails(PlWindow* win, const std::string& designer, const std::string& client,
                     const std::string& projectNumber)
{
    // All three title-block fields are replaced in a single step, so one undo brings all of them
    // back.
    const bool changed = win->session.change([&](Road& road, int&) {
        road.designer = designer;
        road.client = client;
        road.projectNumber = projectNumber;
    });
    if (changed)
        roadChanged(win);
    return changed;
}

// ------------------------------------------------------------- dialogs

FieldsDialog::FieldsDialog(PlWindow* window, int fields, const char* title)
    : Fl_Double_Window(kDialogW, 2 * kMargin + (fields + 1) * kRowStep, title),
      win(window),
      nextY_(kMargin)
{
}

Fl_Input* FieldsDialog::field(const char* label, const std::string& text)
{
    // Each call takes the next row down from nextY_, and the label is drawn in the kLabelW column
    // to the field's left.
    auto* input = new Fl_Input(kMargin + kLabelW, nextY_, kFieldW, kRowH, label);
    input->value(text.c_str());
    nextY_ += kRowStep;
    return input;
}

Fl_Input* FieldsDialog::chainageField(const char* label, double metres, const char* tooltip)
{
    Fl_Input* input = field(label, chainageText(metres));
    input->tooltip(tooltip);
    return input;
}

void FieldsDialog::finish()
{
    // The buttons sit on the row after the last field, which the constructor's height reserved,
    // moved down (32 − 25) / 2 = 3 pixels; two fields put them at y = 10 + 64 + 3 = 77.
    const OkCancel pair = okCancelButtons(kDialogW, kMargin, nextY_ + (kRowStep - kRowH) / 2, kButtonW, kRowH, okPressed);
    ok = pair.ok;
    cancel = pair.cancel;
    finishDialog(this);
}

void FieldsDialog::okPressed(Fl_Widget* w, void*)
{
    // The OK button's window is the dialog itself; when accept returns false the dialog stays open
    // so the fields can be corrected.
    auto* dialog = static_cast<FieldsDialog*>(w->window());
    if (dialog->accept())
        closeDialog(dialog, nullptr);
}

SectionDialog::SectionDialog(PlWindow* window) : FieldsDialog(window, 2, "Tieosa")
{
    const RoadSection& s = win->session.inView();
    name = field("Nimi", s.name);
    start = chainageField("Alkupaalu", s.start, "Metreinä (800) tai km+m (0+800)");
    finish();
}

bool SectionDialog::accept()
{
    double metres = 0;
    // A text that is not a chainage keeps the dialog open.
    if (!chainageTyped(start, "Alkupaalu", metres))
        return false;
    // The chainage as shown reads back as it was: an untouched field moves nothing.
    const RoadSection& s = win->session.inView();
    if (chainageText(s.start) == start->value())
        metres = s.start;
    else if (!sectionStartAllowed(win->session.road(), currentOf(win), metres)) {
        const Road& road = win->session.road();
        const int i = currentOf(win);
        // The first section has only an upper bound, its own end; any other section must start
        // between the previous section's start and this section's end.
        const std::string room =
            i == 0 ? "ennen tieosan loppua " + chainageText(sectionEnd(s))
                   : "edellisen tieosan alun " + chainageText(road.sections[static_cast<size_t>(i - 1)].start) +
                         " ja t\xC3\xA4m\xC3\xA4n lopun " + chainageText(sectionEnd(s)) + " v\xC3\xA4liss\xC3\xA4";
        fl_alert("Alkupaalun %s pit\xC3\xA4\xC3\xA4 olla %s.", chainageText(metres).c_str(), room.c_str());
        return false;
    }
    // editSection's result is not needed here: an unchanged name and start simply close the
    // dialog.
    editSection(win, name->value(), metres);
    return true;
}

DivideDialog::DivideDialog(PlWindow* window) : FieldsDialog(window, 1, "Jaa tieosa")
{
    const Road road = win->shownRoad();
    // The proposed point is the middle of the current section as the window shows it.
    at = chainageField("Jakokohta", sectionMiddle(road, currentOf(win)),
                       "Paalu, jossa tieosa jaetaan kahdeksi: metrein\xC3\xA4 (800) tai km+m (0+800)");
    finish();
}

bool DivideDialog::accept()
{
    double metres = 0;
    if (!chainageTyped(at, "Jakokohta", metres))
        return false;
    const Road road = win->shownRoad();
    // s points into the local copy, so it stays valid after the division changes the session's
    // road, and the alert shows the section's bounds from before the attempt.
    const RoadSection& s = road.sections[static_cast<size_t>(currentOf(win))];
    if (!divideCurrentSection(win, metres)) {
        fl_alert("Jakokohdan %s pit\xC3\xA4\xC3\xA4 olla tieosan sis\xC3\xA4ll\xC3\xA4 (%s\xE2\x80\x93%s).",
                 chainageText(metres).c_str(), chainageText(s.start).c_str(), chainageText(sectionEnd(s)).c_str());
        return false;
    }
    return true;
}

RoadDialog::RoadDialog(PlWindow* window) : FieldsDialog(window, 3, "Tie")
{
    designer = field("Suunnittelija", win->session.road().designer);
    client = field("Tilaaja", win->session.road().client);
    projectNumber = field("Ty\xC3\xB6numero", win->session.road().projectNumber);
    finish();
}

bool RoadDialog::accept()
{
    // Always accepted: the dialog closes whether the details changed or not.
    editRoadDetails(win, designer->value(), client->value(), projectNumber->value());
    return true;
}

namespace {

template <class Dialog>
Dialog* openOver(PlWindow* win)
{
    auto* dialog = new Dialog(win);
    showOver(win, dialog, win->h() / 2);
    return dialog;
}

}  // namespace

SectionDialog* openSectionDialog(PlWindow* win)
{
    return openOver<SectionDialog>(win);
}

DivideDialog* openDivideDialog(PlWindow* win)
{
    return openOver<DivideDialog>(win);
}

RoadDialog* openRoadDialog(PlWindow* win)
{
    return openOver<RoadDialog>(win);
}

// ------------------------------------------------------------- callbacks

void callbackSectionPicked(Fl_Widget* w, void* data)
{
    // The picked item's index is taken as the section index; switchSection handles an index out of
    // range.
    switchSection(windowOf(data), static_cast<Fl_Choice*>(w)->value());
}

void callbackNewSection(Fl_Widget*, void* data)
{
    newSection(windowOf(data));
}

void callbackDeleteSection(Fl_Widget*, void* data)
{
    deleteCurrentSection(windowOf(data));
}

void callbackSectionDialog(Fl_Widget*, void* data)
{
    // Unlike the bar's buttons, which commit the pending edit themselves, the menu's dialogs get
    // the window through committedWindow, so they open on values already taken in.
    openSectionDialog(committedWindow(data));
}

void callbackDivideDialog(Fl_Widget*, void* data)
{
    openDivideDialog(committedWindow(data));
}

void callbackRoadDialog(Fl_Widget*, void* data)
{
    openRoadDialog(committedWindow(data));
}
