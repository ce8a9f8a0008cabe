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
#include "file_commands.h"
#include "road_sections.h"
#include "road_summary.h"
#include "summary_dialog.h"

namespace {

PlWindow* windowOf(void* data)
{
    return static_cast<PlWindow*>(data);
}

int currentOf(const PlWindow* win, const Road& road)
{
    return std::clamp(win->currentSection, 0, static_cast<int>(road.sections.size()) - 1);
}

// What follows a change of the road that leaves the current design's
// widgets as they are: the bar and the title, and the change is one step
// to undo (which sets the unsaved mark).
void roadChanged(PlWindow* win)
{
    win->updateSectionBar();
    win->updateTitle();
    win->recordUndoStep();
}

// Dialog metrics (pixels).
const int kMargin = 10;
const int kLabelW = 110;
const int kFieldW = 260;
const int kRowH = 25;
const int kRowStep = 32;
const int kButtonW = 90;
const int kDialogW = 2 * kMargin + kLabelW + kFieldW;

}  // namespace

void buildSectionBar(PlWindow* win, int x, int y, int w, int h, int gap)
{
    const int buttonW = 98;  // "Poista tieosa" whole
    const int menuW = 60;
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
    win->btnDeleteSection->deactivate();
    x += buttonW + gap;
    // The commands used less often share one button.
    win->roadMenu = new Fl_Menu_Button(x, y, menuW, h, "Tie");
    win->roadMenu->add("Tieosa\xE2\x80\xA6", 0, callbackSectionDialog, win);
    win->roadMenu->add("Jaa tieosa\xE2\x80\xA6", 0, callbackDivideDialog, win);
    win->roadMenu->add("Tie\xE2\x80\xA6", 0, callbackRoadDialog, win);
    win->roadMenu->add("Yhteenveto\xE2\x80\xA6", FL_CTRL + 'l', callbackSummary, win);
}

// ------------------------------------------------------------- commands

void switchSection(PlWindow* win, int i)
{
    win->commitPendingEdit();  // the field being edited belongs to the section left
    const Road road = win->shownRoad();
    if (i < 0 || i >= static_cast<int>(road.sections.size()) || i == currentOf(win, road)) {
        win->updateSectionBar();
        return;
    }
    showRoadAsOpened(win, road, i);
    win->recordUndoStep();  // undo comes back to the section left
}

void newSection(PlWindow* win)
{
    win->commitPendingEdit();
    Road road = win->shownRoad();
    const int added = appendSection(road, currentOf(win, road));
    showRoadAsOpened(win, road, added);
    win->recordUndoStep();
}

void deleteCurrentSection(PlWindow* win)
{
    win->commitPendingEdit();
    const Road road = win->shownRoad();
    if (road.sections.size() <= 1)
        return;
    const int current = currentOf(win, road);
    const std::string question = "Poistetaanko tieosa \"" + sectionLabel(road, current) +
                                 "\"?\nSen paaluv\xC3\xA4li liitet\xC3\xA4\xC3\xA4n tieosaan \"" +
                                 sectionLabel(road, neighbourTakingStretch(road, current)) + "\".";
    // Escape keeps the section.
    if (fl_choice("%s", "Peruuta", "Poista", nullptr, question.c_str()) == 1)
        deleteCurrentSectionAnswered(win);
}

void deleteCurrentSectionAnswered(PlWindow* win)
{
    win->commitPendingEdit();
    Road road = win->shownRoad();
    const int taker = deleteSectionIntoNeighbour(road, currentOf(win, road));
    if (taker < 0)
        return;
    showRoadAsOpened(win, road, taker);
    win->recordUndoStep();
}

bool divideCurrentSection(PlWindow* win, double at)
{
    win->commitPendingEdit();
    Road road = win->shownRoad();
    const int current = currentOf(win, road);
    if (!divideSection(road, current, at))
        return false;
    showRoadAsOpened(win, road, current);
    win->recordUndoStep();
    return true;
}

bool editSection(PlWindow* win, const std::string& name, double start)
{
    Road road = win->shownRoad();
    const int current = currentOf(win, road);
    RoadSection& s = road.sections[static_cast<size_t>(current)];
    if (s.name == name && s.start == start)
        return false;
    if (s.start != start && !moveSectionStart(road, current, start))
        return false;
    road.sections[static_cast<size_t>(current)].name = name;
    if (road.sections[static_cast<size_t>(current)].start == win->road.sections[static_cast<size_t>(current)].start) {
        // The widgets hold the current design already: only the road's record changes.
        win->road = road;
        win->currentSection = current;
        roadChanged(win);
    } else {
        // The section's length follows its start: shown as opening shows it.
        showRoadAsOpened(win, road, current);
        win->recordUndoStep();
    }
    return true;
}

bool editRoadDetails(PlWindow* win, const std::string& designer, const std::string& client,
                     const std::string& projectNumber)
{
    Road& road = win->road;
    if (road.designer == designer && road.client == client && road.projectNumber == projectNumber)
        return false;
    road.designer = designer;
    road.client = client;
    road.projectNumber = projectNumber;
    roadChanged(win);
    return true;
}

// ------------------------------------------------------------- dialogs

namespace {

void closeDialog(Fl_Widget* w, void*)
{
    Fl_Window* dialog = w->as_window() ? w->as_window() : w->window();
    dialog->hide();
    Fl::delete_widget(dialog);
}

}  // namespace

FieldsDialog::FieldsDialog(PlWindow* window, int fields, const char* title)
    : Fl_Double_Window(kDialogW, 2 * kMargin + (fields + 1) * kRowStep, title),
      win(window),
      nextY_(kMargin)
{
}

Fl_Input* FieldsDialog::field(const char* label, const std::string& text)
{
    auto* input = new Fl_Input(kMargin + kLabelW, nextY_, kFieldW, kRowH, label);
    input->value(text.c_str());
    nextY_ += kRowStep;
    return input;
}

void FieldsDialog::finish()
{
    const int y = nextY_ + (kRowStep - kRowH) / 2;
    cancel = new Fl_Button(kDialogW - kMargin - kButtonW, y, kButtonW, kRowH, "Peruuta");
    cancel->callback(closeDialog);
    ok = new Fl_Return_Button(kDialogW - 2 * (kMargin + kButtonW), y, kButtonW, kRowH, "OK");
    ok->callback(okPressed);
    end();
    callback(closeDialog);  // the close box and Escape
    set_modal();
}

void FieldsDialog::okPressed(Fl_Widget* w, void*)
{
    auto* dialog = static_cast<FieldsDialog*>(w->window());
    if (dialog->accept())
        closeDialog(dialog, nullptr);
}

SectionDialog::SectionDialog(PlWindow* window) : FieldsDialog(window, 2, "Tieosa")
{
    const Road road = win->shownRoad();
    const RoadSection& s = road.sections[static_cast<size_t>(currentOf(win, road))];
    name = field("Nimi", s.name);
    start = field("Alkupaalu", chainageText(s.start));
    start->tooltip("Metreinä (800) tai km+m (0+800)");
    finish();
}

bool SectionDialog::accept()
{
    double metres = 0;
    if (!readChainage(start->value(), metres)) {
        fl_alert("Alkupaalu \"%s\" ei ole paalulukema (esim. 800 tai 0+800).", start->value());
        return false;
    }
    // The chainage as shown reads back as it was: an untouched field moves nothing.
    const Road road = win->shownRoad();
    const RoadSection& s = road.sections[static_cast<size_t>(currentOf(win, road))];
    if (chainageText(s.start) == start->value())
        metres = s.start;
    else if (!sectionStartAllowed(road, currentOf(win, road), metres)) {
        const int i = currentOf(win, road);
        const std::string room =
            i == 0 ? "ennen tieosan loppua " + chainageText(sectionEnd(s))
                   : "edellisen tieosan alun " + chainageText(road.sections[static_cast<size_t>(i - 1)].start) +
                         " ja t\xC3\xA4m\xC3\xA4n lopun " + chainageText(sectionEnd(s)) + " v\xC3\xA4liss\xC3\xA4";
        fl_alert("Alkupaalun %s pit\xC3\xA4\xC3\xA4 olla %s.", chainageText(metres).c_str(), room.c_str());
        return false;
    }
    editSection(win, name->value(), metres);
    return true;
}

DivideDialog::DivideDialog(PlWindow* window) : FieldsDialog(window, 1, "Jaa tieosa")
{
    const Road road = win->shownRoad();
    at = field("Jakokohta", chainageText(sectionMiddle(road, currentOf(win, road))));
    at->tooltip("Paalu, jossa tieosa jaetaan kahdeksi: metrein\xC3\xA4 (800) tai km+m (0+800)");
    finish();
}

bool DivideDialog::accept()
{
    double metres = 0;
    if (!readChainage(at->value(), metres)) {
        fl_alert("Jakokohta \"%s\" ei ole paalulukema (esim. 800 tai 0+800).", at->value());
        return false;
    }
    const Road road = win->shownRoad();
    const RoadSection& s = road.sections[static_cast<size_t>(currentOf(win, road))];
    if (!divideCurrentSection(win, metres)) {
        fl_alert("Jakokohdan %s pit\xC3\xA4\xC3\xA4 olla tieosan sis\xC3\xA4ll\xC3\xA4 (%s\xE2\x80\x93%s).",
                 chainageText(metres).c_str(), chainageText(s.start).c_str(), chainageText(sectionEnd(s)).c_str());
        return false;
    }
    return true;
}

RoadDialog::RoadDialog(PlWindow* window) : FieldsDialog(window, 3, "Tie")
{
    designer = field("Suunnittelija", win->road.designer);
    client = field("Tilaaja", win->road.client);
    projectNumber = field("Ty\xC3\xB6numero", win->road.projectNumber);
    finish();
}

bool RoadDialog::accept()
{
    editRoadDetails(win, designer->value(), client->value(), projectNumber->value());
    return true;
}

namespace {

template <class Dialog>
Dialog* openOver(PlWindow* win)
{
    auto* dialog = new Dialog(win);
    dialog->position(win->x() + (win->w() - dialog->w()) / 2, win->y() + win->h() / 2);
    dialog->show();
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
    windowOf(data)->commitPendingEdit();
    openSectionDialog(windowOf(data));
}

void callbackDivideDialog(Fl_Widget*, void* data)
{
    windowOf(data)->commitPendingEdit();
    openDivideDialog(windowOf(data));
}

void callbackRoadDialog(Fl_Widget*, void* data)
{
    windowOf(data)->commitPendingEdit();
    openRoadDialog(windowOf(data));
}
