// The main window record with a pointer to every widget the callbacks touch,
// the cross-section drawing widget and the numeric field of every number in
// the window.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "design.h"
#include "edit_session.h"
#include "road.h"
#include "section_drawing.h"
#include "section_geometry.h"
#include "section_scene.h"

class Fl_Choice;
class Fl_Menu_Button;
class PlWindow;
class PP_Input_Choice;
class PP_Round_Button;

// A field holding one single-precision number shown with two decimals.  While
// its text is the one last formatted it gives back the full stored number;
// once the user has edited it, the number read from the text.  An editable
// field whose text is neither empty nor a number is marked: a light red
// background and a tooltip saying that it is read as empty.
class PP_Input : public Fl_Input {
public:
    PP_Input(int x, int y, int w, int h);
    PP_Input(int x, int y, int w, int h, PlWindow* window);

    // The toolkit's handling, then the mark follows the text as typed.
    int handle(int event) override;

    void putFloatValue(float v);
    float getFloatValue() const;
    // Shows no number at all (a quantity that cannot be computed).
    void putNoValue();
    // The field as the design record holds it, and back: only what differs
    // is set, so an unchanged field is not redrawn.
    NumberField content() const;
    void showContent(const NumberField& f);
    // The text colour as an ink: red, black or as built.
    Ink ink() const;
    void showInk(Ink ink);
    // Sets or clears the mark for the text shown now; a read-only field is
    // never marked.
    void updateNumberMark();
    bool numberMarked() const { return marked_; }

    char floatText[100];
    float floatValue;
    PlWindow* parWin;

private:
    bool marked_ = false;
    // What the mark covers: the field's own background and tooltip.
    Fl_Color plainColor_ = FL_BACKGROUND2_COLOR;
    const char* plainTooltip_ = nullptr;
    // The shown text is the one last formatted: the field is untouched.
    bool showsFormattedText() const;
};

// The mark of a numeric field whose text is not a number.
extern const char* const notANumberTooltip;
extern const Fl_Color notANumberColor;

// The road cross-section of the current design, drawn to scale.
class PlWidget : public Fl_Widget {
public:
    PlWidget(int x, int y, int w, int h);
    void draw() override;
    // Asks for a redraw only when something the picture shows has changed
    // since it was last drawn.
    void redrawIfChanged();

    PlWindow* parWin;

private:
    SectionInputs drawn{};
    bool drawnValid = false;
    Picture picture_;  // the last drawing's layout; its storage is reused
};

class PlWindow : public Fl_Window {
public:
    PlWindow(int w, int h, const char* title);
    // Hides the window while the section choice's lines are still there.
    ~PlWindow() override;

    // The toolkit's handling; besides, Tab past the last field the designer
    // edits comes round to the first, and Shift+Tab from the first to the last.
    int handle(int event) override;

    // The design as the window shows it now: the session's design in view
    // with what every widget shows.
    Design design() const;
    // Shows a design: it becomes the session's design in view (not a step
    // yet), and every field, choice, colour, class and lock that differs
    // from what the window shows follows it.  The drawing is not asked to
    // redraw here; the callbacks that change it do.
    void showDesign(const Design& d);
    // Runs one computation of the core on the design the window shows and
    // shows the result; the drawing follows when the computation can move it.
    template <class Compute>
    void compute(Compute computation, bool redrawsDrawing)
    {
        Design d = design();
        computation(d);
        showDesign(d);
        if (redrawsDrawing)
            plWidget->redrawIfChanged();
    }

    // The four thickness fields as they read now.
    LayerThicknesses thicknesses() const;
    // Recomputes area1..area4 and areaTotal and returns areaTotal.  When the
    // section does not exist (the slope not steeper than the crossfall, or a
    // value that is not finite) the areas are not numbers.
    double updateVolumes();
    // What the drawing depends on besides its box, read once from the
    // thickness fields and the geometric state.
    SectionInputs drawingInputs() const;
    // What the drawing shows of the current design: the section geometry,
    // slopes, ditches and which layers have thickness.
    SectionScene drawingScene() const;

    PP_Input *ymod1{}, *thick1{}, *bearing1{};
    PP_Input *ymod2{}, *thick2{}, *bearing2{};
    PP_Input *ymod3{}, *thick3{}, *bearing3{};
    PP_Input *ymod4{}, *thick4{}, *bearing4{};
    PP_Input* ymod5{};
    PP_Input* thickTotal{};
    PP_Input* bearingTotal{};
    PP_Input_Choice *layer1{}, *mater1{}, *layer2{}, *mater2{}, *layer3{}, *mater3{}, *layer4{}, *mater4{},
        *layer5{}, *mater5{};
    Fl_Button* btnPrint{};
    Fl_Button* btnCancel{};
    PlWidget* plWidget{};
    Fl_Group* controlGroup{};
    Fl_Box* kluokkaFrame{};
    Fl_Box* classHeader{};
    Fl_Group* kluokkaGroup{};
    Fl_Box* pluokkaFrame{};
    Fl_Group* pluokkaGroup{};
    PP_Round_Button *kluokkaBtnA{}, *kluokkaBtnB{}, *kluokkaBtnC{}, *kluokkaBtnD{}, *kluokkaBtnE{},
        *kluokkaBtnF{};
    PP_Round_Button *pluokkaBtn1{}, *pluokkaBtn2{}, *pluokkaBtn3{}, *pluokkaBtn4{};
    Fl_Box* roadLengthLabel{};
    PP_Input* roadLength{};
    Fl_Box* roadLengthUnit{};
    PP_Input *volume1{}, *volume2{}, *volume3{}, *volume4{}, *volumeTotal{};
    PP_Input *massCoef1{}, *massCoef2{}, *massCoef3{}, *massCoef4{};
    Fl_Box* massCoefLabel{};
    PP_Input *mass1{}, *mass2{}, *mass3{}, *mass4{}, *massTotal{};
    Fl_Box* massLabel{};
    Fl_Box* pavementWidthLabel{};
    PP_Input* pavementWidth{};
    Fl_Box* pavementWidthUnit{};
    Fl_Box* ditchSlopeLabel{};
    PP_Input* ditchSlope{};

    // The design being edited: the road, the section in view, undo, redo,
    // the state last opened or saved, and the design in view as last
    // computed.  The widgets show its section in view; what the designer
    // types there is handed to it once committed.
    EditSession session;

    // The classes, the cross-section's geometry and the band areas of the
    // design in view, by the window record's names: they refer to the
    // session's design in view and hold nothing of their own.
    int& kluokka;
    int& pluokka;
    // 0 while a table fill runs: its reactions report no edit and start no chain.
    int trackChanges;
    int applyMaterDefaults;

    double &area1, &area2, &area3, &area4, &areaTotal;
    double& halfPavementWidth;
    double& crossfall;
    double& sideSlope;
    double& ditchInnerSlope;
    double& ditchOuterSlope;
    double& ditchDepth;

    // Beyond the table: the design's name and the verdict on its target in
    // the row under the totals, the design commands under the drawing.
    Fl_Box* kohdeLabel{};
    Fl_Input* kohde{};
    Fl_Box* verdict{};
    Fl_Group* commandBar{};
    Fl_Button *btnOpen{}, *btnSave{}, *btnSaveAs{}, *btnExportPdf{}, *btnSolve{};
    Fl_Button* btnNew{};  // "Uusi" (Ctrl+N), last in the command bar
    // The section bar, right of the commands under the drawing: the choice
    // of the road's sections, "Uusi tieosa", "Poista tieosa" and the road
    // menu ("Tieosa…", "Tie…", "Yhteenveto…", and the bearing measurement's
    // "Tuo kantavuusmittaus…" and "Kantavuusmittaus…").
    Fl_Choice* sectionChoice{};
    Fl_Button *btnNewSection{}, *btnDeleteSection{};
    Fl_Menu_Button* roadMenu{};
    // Fills the section choice from the road as shown, picks the current
    // section in it and lets "Poista tieosa" act only while there is more
    // than one section.
    void updateSectionBar();

    // The whole road as the window shows it now: the session's road with the
    // current section's design and the road's name read from the widgets.
    Road shownRoad() const;
    // Shows the session's section in view (its design under the road's
    // name), the section bar, the title and the drawing.
    void showSession();
    // Replaces the road and the section in view, as one step, and shows it.
    void showRoad(const Road& r, int section);
    // After a step the session took: the step holds what the widgets show,
    // and the unsaved mark follows.
    void stepShown();

    // The design file the window shows (empty: none yet) and whether the
    // design has changed since it was last opened or saved.
    std::string filePath;
    bool unsaved = false;
    // Any edit, pick, class change, cancel or typing: the design is unsaved.
    void designChanged();

    // ---- Committing, undo and redo.
    // The road as shown with the section in view.
    RoadView shownState() const;
    // THE entry of every change to undo: call it once a change of the design
    // (an edit confirmed, a pick, a class change, cancel, a solver row, the
    // name...) has been shown.  It hands the section in view as the widgets
    // show it to the session, as one step (nothing when nothing changed),
    // and sets the unsaved mark by comparing with the state last opened or
    // saved.  A step taken while a menu's pick flag is up (inside the menu's
    // reaction) settles once the toolkit has cleared it (settleStep, which
    // the event loop runs after every event).
    void recordUndoStep();
    // The same from inside a menu's reaction.
    void recordPickStep();
    void settleStep();
    // After a mouse event: the open step settles, and a change that no
    // reaction recorded (a menu item picked whose label the entry already
    // showed) becomes a step unless the focused field holds typing.
    void afterMouseEvent();
    // Commits the text typed into the field with the keyboard focus exactly
    // as Enter would (numeric and material fields run their reaction; layer
    // types and the name are taken as they stand), then records the step.
    // Runs when the focus leaves a field and before every command.  `edited`:
    // the field left (default: the one with the focus).
    void commitPendingEdit(Fl_Widget* edited = nullptr);
    // Ctrl+Z: inside a field whose typing is not committed, the toolkit's
    // undo of that typing (a second Ctrl+Z puts back the committed text);
    // otherwise one step of the design back.
    void undoKey();
    // One committed step back or forward; false when there is none.
    bool undoStep();
    bool redoStep();
    // The design shown now is the one last opened, saved or started: nothing
    // to undo and no unsaved mark.
    void startHistory();
    // The shown state was just saved: the unsaved mark goes, the history stays.
    void markSaved();
    // The unsaved mark after typing: set while the window differs from the
    // state last opened or saved.
    void refreshUnsavedMark();
    // "Ruvelko v1.0", with " – NAME" for a named or saved design, then
    // " – SECTION" for a named section (or "Tieosa N" of a road of several
    // unnamed ones), and " *" while there are unsaved changes.
    void updateTitle();

private:
    std::string title_;
    // The section choice's menu and the labels it points into, and the
    // road length the current section's line was made with.
    std::vector<std::string> sectionLabels_;
    std::vector<Fl_Menu_Item> sectionItems_;
    float sectionBarLength_ = -1.0f;
    bool stepOpen_ = false;  // the last step may still change as it settles
    // The field whose typing the toolkit's undo has already taken back once.
    Fl_Widget* typingUndoneIn_ = nullptr;
    // The session's state after undo or redo, every field as committed.
    void showCommitted();
    // The widgets show something the section in view does not hold yet.
    bool typingPending() const;
};
