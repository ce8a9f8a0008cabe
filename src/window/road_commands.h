// The road in the window: the section bar under the drawing (the choice of
// sections, "Uusi tieosa", "Poista tieosa" and the road menu), the commands
// on sections, and the small dialogs of a section ("Tieosa…"), of dividing
// it ("Jaa tieosa…") and of the road's title block ("Tie…").
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>

#include <string>

class PlWindow;

// Builds the section bar into the open group, from x to x + w on the row at
// y of height h, with `gap` between its widgets.
void buildSectionBar(PlWindow* win, int x, int y, int w, int h, int gap);

// Shows section i of the road as shown, as opening a file shows it.
void switchSection(PlWindow* win, int i);
// "Uusi tieosa": a copy of the current section's design, without its name,
// appended at the road's end (the road grows by its length) and shown.
void newSection(PlWindow* win);
// Asks, then deletes the current section; its stretch goes to the section
// before it (after it, for the first), which is shown.  The last section is
// never deleted.
void deleteCurrentSection(PlWindow* win);
// The same once the designer has answered "Poista".
void deleteCurrentSectionAnswered(PlWindow* win);
// Divides the current section at chainage `at` into two of its design and
// shows the first.  False (nothing done) when `at` is not inside it.
bool divideCurrentSection(PlWindow* win, double at);
// The current section's name and start chainage; a new start moves the
// boundary with the section before it (the first: the road's start), and
// the section keeps its end.  False (nothing done) when nothing changes or
// the start is not between the previous section's start and its own end.
bool editSection(PlWindow* win, const std::string& name, double start);
// The road's designer, client and project number.  False when nothing changes.
bool editRoadDetails(PlWindow* win, const std::string& designer, const std::string& client,
                     const std::string& projectNumber);

// A modal dialog of text fields with "OK" and "Peruuta"; it deletes itself
// when closed.
class FieldsDialog : public Fl_Double_Window {
public:
    FieldsDialog(PlWindow* win, int fields, const char* title);
    PlWindow* const win;
    Fl_Button* ok = nullptr;
    Fl_Button* cancel = nullptr;

protected:
    // A labelled field on the next row, showing `text`.
    Fl_Input* field(const char* label, const std::string& text);
    // A field on the next row showing a chainage as a plan writes it.
    Fl_Input* chainageField(const char* label, double metres, const char* tooltip);
    // Finishes the dialog: its buttons under the fields.
    void finish();
    // "OK": true when the dialog may close.
    virtual bool accept() = 0;

private:
    int nextY_;
    static void okPressed(Fl_Widget* w, void*);
};

// "Tieosa…": the current section's name ("Nimi") and start chainage
// ("Alkupaalu", metres or km+m).  A chainage that is no number, or one not
// between the start of the section before and its own end, is refused
// with an alert and the dialog stays open.
class SectionDialog : public FieldsDialog {
public:
    explicit SectionDialog(PlWindow* win);
    Fl_Input* name;
    Fl_Input* start;

private:
    bool accept() override;
};

// "Jaa tieosa…": the chainage to divide the current section at
// ("Jakokohta", metres or km+m), its middle to begin with.  A text that is
// no chainage, or a point not inside the section, is refused with an alert
// and the dialog stays open.
class DivideDialog : public FieldsDialog {
public:
    explicit DivideDialog(PlWindow* win);
    Fl_Input* at;

private:
    bool accept() override;
};

// "Tie…": the road's designer ("Suunnittelija"), client ("Tilaaja") and
// project number ("Työnumero").
class RoadDialog : public FieldsDialog {
public:
    explicit RoadDialog(PlWindow* win);
    Fl_Input* designer;
    Fl_Input* client;
    Fl_Input* projectNumber;

private:
    bool accept() override;
};

SectionDialog* openSectionDialog(PlWindow* win);
DivideDialog* openDivideDialog(PlWindow* win);
RoadDialog* openRoadDialog(PlWindow* win);

// The section bar's callbacks; data is the window.
void callbackSectionPicked(Fl_Widget* w, void* data);
void callbackNewSection(Fl_Widget* w, void* data);
void callbackDeleteSection(Fl_Widget* w, void* data);
void callbackSectionDialog(Fl_Widget* w, void* data);
void callbackDivideDialog(Fl_Widget* w, void* data);
void callbackRoadDialog(Fl_Widget* w, void* data);
