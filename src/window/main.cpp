// Entry point and window construction; the callbacks of the class buttons,
// of the cancel button, of the bearing chain, of the quantity inputs and of
// printing.
#include "main.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Printer.H>

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "PP_Input_Choice.h"
#include "PlWindow.h"
#include "edit_commands.h"
#include "file_commands.h"
#include "measurement_dialog.h"
#include "report_command.h"
#include "road_commands.h"
#include "solver_dialog.h"
#include "bearing_chain.h"
#include "command_line.h"
#include "design.h"
#include "design_tables.h"
#include "layer.h"
#include "print_fit.h"
#include "measurement_road.h"
#include "quantities.h"
#include "road_sections.h"
#include "target_check.h"

// ------------------------------------------------------------- metrics

// Base values.
const int width = 700;
const int height = 500;
const int grHeight = 300;
const int wdgWidth = 1144;
const int wdgHeight = 450;

// Derived once from them, each fractional product truncated toward zero.
const int iy0 = 60;
const int ix00 = static_cast<int>(0.06 * width);
const int winput = static_cast<int>(width * 0.1);
const int xwdg = ix00;
const int hinput = static_cast<int>(0.35 * winput);
const int winput_ch = winput + hinput;
const int winputLayer = static_cast<int>(1.5 * winput);
const int winputLayer_ch = winputLayer + hinput;
const int dix = static_cast<int>(winput * 0.2);
const int diy = static_cast<int>(0.2 * hinput);
const int ywdg = static_cast<int>(hinput * 0.3 + grHeight);
const int ix0 = ix00 + 4 * dix + 200;  // where a row of the layer table starts

PP_Round_Button::PP_Round_Button(int x, int y, int w, int h, const char* label)
    : Fl_Round_Button(x, y, w, h, label), luokka(0)
{
}

// Beyond the specified window, in its free space: the row between the totals
// row and the bottom line (the design's name and the verdict), and the
// command bar under the drawing.
const int designRowY = 243;
const int windowW = 1234;  // the window at start-up, also its least width
const int windowH = 800;
const int leastWindowH = 700;     // the drawing shrinks down to it; the band stays whole
const int titleBarAllowance = 40;  // what a window manager adds above the window
const int commandBarY = ywdg + wdgHeight;  // 757: the band under the drawing
const int commandBarH = windowH - commandBarY;
const int commandButtonW = dix + winput;   // as wide as "Tulosta"
const int saveAsButtonW = 140;             // "Tallenna nimellä…" whole
const int sectionBarX = 686;               // the section bar, right of the commands
const int sectionBarEnd = windowW - 8;

// ------------------------------------------------------------- widget makers

namespace {

// An editable number: commits on Enter, also when the text is unchanged.
PP_Input* inputField(int x, int y, int w, PlWindow* window, Fl_Callback* cb, void* data,
                     float initial)
{
    auto* field = new PP_Input(x, y, w, hinput, window);
    field->callback(cb, data);
    field->when(FL_WHEN_ENTER_KEY_ALWAYS);
    field->putFloatValue(initial);
    return field;
}

// A computed number: read-only on the grey background.
PP_Input* outputField(int x, int y, int w, PlWindow* window)
{
    auto* field = new PP_Input(x, y, w, hinput, window);
    field->readonly(1);
    field->color(FL_BACKGROUND_COLOR);
    return field;
}

PP_Input* totalField(int x, int y, int w, PlWindow* window)
{
    PP_Input* field = outputField(x, y, w, window);
    field->textfont(FL_HELVETICA_BOLD);
    return field;
}

PP_Input_Choice* choiceField(int x, int y, PlWindow* window, const MenuItems& items,
                             Fl_Callback* cb)
{
    auto* choice = new PP_Input_Choice(x, y, winputLayer_ch, hinput, "", window);
    for (int i = 0; i < items.count; ++i)
        choice->menubutton()->add(items.items[i]);
    if (cb)
        choice->callback(cb);
    return choice;
}

// A material: typed names commit on Enter.
PP_Input_Choice* materialField(int x, int y, PlWindow* window, const MenuItems& items,
                               Fl_Callback* cb)
{
    PP_Input_Choice* choice = choiceField(x, y, window, items, cb);
    choice->input()->when(FL_WHEN_ENTER_KEY_ALWAYS);
    return choice;
}

Fl_Box* labelBox(int x, int y, int w, int h, const char* label)
{
    return new Fl_Box(x, y, w, h, label);
}

const char* const tableHeading =
    "        Kerros                       Materiaali                 E - moduuli           "
    "Paksuus             Kantavuus            Tilavuus\n"
    "                                                                               MN/m2  "
    "                mm                  MN/m2                  m3-rtr";

int rowY(int row)  // row 1-5 of the layer table
{
    return iy0 + (row - 1) * (hinput + diy);
}

int totalsY()
{
    return rowY(5) + hinput + 4 * diy + 6;
}

// Drawing, control group, table heading, the five layer rows, the cancel
// button and the totals row.
void buildLayerTable(PlWindow* win)
{
    win->plWidget = new PlWidget(xwdg, ywdg, wdgWidth, wdgHeight);
    win->plWidget->parWin = win;
    win->controlGroup = new Fl_Group(0, 0, wdgWidth + 2 * xwdg, grHeight);

    Fl_Box* heading = labelBox(ix00 + 260, iy0 - 2 * hinput,
                               4 * winput_ch + 2 * winputLayer_ch + 6 * dix - 30, 2 * hinput,
                               tableHeading);
    heading->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);

    // The construction cursor: a row's widgets side by side, rows downwards.
    int ix = ix0;
    int iy = iy0;

    const int choiceStep = winputLayer_ch + dix;
    const int numberStep = winput_ch + dix;

    struct Row {
        PP_Input_Choice* PlWindow::*layer;
        PP_Input_Choice* PlWindow::*mater;
        PP_Input* PlWindow::*ymod;
        PP_Input* PlWindow::*thick;
        PP_Input* PlWindow::*bearing;
        Fl_Callback* layerCallback;
        Fl_Callback* materCallback;
        Fl_Callback* rowCallback;
    };
    const Row rows[] = {
        {&PlWindow::layer1, &PlWindow::mater1, &PlWindow::ymod1, &PlWindow::thick1,
         &PlWindow::bearing1, callback_layer1, callback_mater1, callback1},
        {&PlWindow::layer2, &PlWindow::mater2, &PlWindow::ymod2, &PlWindow::thick2,
         &PlWindow::bearing2, callback_layerPicked, callback_mater2, callback2},
        {&PlWindow::layer3, &PlWindow::mater3, &PlWindow::ymod3, &PlWindow::thick3,
         &PlWindow::bearing3, callback_layerPicked, callback_mater3, callback3},
        {&PlWindow::layer4, &PlWindow::mater4, &PlWindow::ymod4, &PlWindow::thick4,
         &PlWindow::bearing4, callback_layerPicked, callback_mater4, callback4},
    };
    for (int r = 0; r < kLayerRows; ++r) {
        const Row& row = rows[r];
        win->*row.layer = choiceField(ix, iy, win, layerMenus[r], row.layerCallback);
        ix += choiceStep;
        win->*row.mater = materialField(ix, iy, win, materMenus[r], row.materCallback);
        ix += choiceStep;
        win->*row.ymod = inputField(ix, iy, winput_ch, win, row.rowCallback, win, 0);
        (win->*row.ymod)->tooltip(cappedModulusLegend);
        ix += numberStep;
        win->*row.thick = inputField(ix, iy, winput_ch, win, row.rowCallback, win, 0);
        ix += numberStep;
        win->*row.bearing = outputField(ix, iy, winput_ch, win);
        ix = ix0;
        iy += hinput + diy;
    }
    for (PP_Input* bearing : {win->bearing2, win->bearing3, win->bearing4})
        bearing->putFloatValue(0);

    // The subgrade: its modulus stands in the bearing column.
    win->layer5 = choiceField(ix, iy, win, layerMenus[4], callback_layer5);
    ix += choiceStep;
    win->mater5 = materialField(ix, iy, win, materMenus[4], callback_mater5);
    ix += choiceStep + 2 * numberStep;
    win->ymod5 = inputField(ix, iy, winput_ch, win, callback5, win, 50);

    const int thicknessX = ix0 + 2 * choiceStep + numberStep;
    const int bearingX = thicknessX + numberStep;
    win->btnCancel = new Fl_Button(
        static_cast<int>((ix0 + winputLayer_ch) + dix * 0.5 - (winputLayer_ch / 2)), totalsY(),
        winputLayer_ch, hinput, "Peruuta muutokset");
    win->btnCancel->deactivate();
    win->btnCancel->callback(callbackCancel, win);
    Fl_Box* totals = labelBox(
        static_cast<int>((winput_ch + winputLayer_ch) * 0.5 + winputLayer_ch + 2 * dix + ix0),
        totalsY(), winputLayer, hinput, "Yhteensä");
    totals->labelfont(FL_HELVETICA_BOLD);
    win->thickTotal = totalField(thicknessX, totalsY(), winput_ch, win);
    win->bearingTotal = totalField(bearingX, totalsY(), winput_ch, win);
}

// Print button, road length, the volume, coefficient and mass columns, the
// pavement width and the side slope.
void buildQuantityPanel(PlWindow* win)
{
    const int bottom = grHeight - hinput - 2 * diy;
    win->btnPrint = new Fl_Button(wdgWidth + xwdg - winput - 2 * dix, bottom, dix + winput,
                                  hinput, "Tulosta");
    win->btnPrint->callback(callbackPrint, win->plWidget);
    win->btnPrint->shortcut(FL_CTRL + 'p');
    win->btnPrint->tooltip("Tulosta ikkuna (Ctrl+P)");

    const int volumeX = ix0 + 2 * winputLayer_ch + 3 * winput_ch + 6 * dix;
    const int coefficientX = volumeX + dix + winput;
    const int massX = coefficientX + dix + winput;

    win->roadLengthLabel = labelBox(static_cast<int>((volumeX - 2 * winput) + dix * 0.75), bottom,
                                    2 * winput - dix, hinput, "  Tieosuuden pituus");
    win->roadLength = inputField(volumeX, bottom, winput, win, callbackVolumeCalc, nullptr, 1);
    win->roadLengthUnit =
        labelBox(static_cast<int>((winput + volumeX) + dix * 0.25), bottom, 20, hinput, "m");

    PP_Input* PlWindow::*const volumes[] = {&PlWindow::volume1, &PlWindow::volume2,
                                           &PlWindow::volume3, &PlWindow::volume4};
    PP_Input* PlWindow::*const coefficients[] = {&PlWindow::massCoef1, &PlWindow::massCoef2,
                                                &PlWindow::massCoef3, &PlWindow::massCoef4};
    PP_Input* PlWindow::*const masses[] = {&PlWindow::mass1, &PlWindow::mass2, &PlWindow::mass3,
                                          &PlWindow::mass4};
    for (int row = 0; row < 4; ++row) {
        win->*volumes[row] = outputField(volumeX, rowY(row + 1), winput, win);
        (win->*volumes[row])->putFloatValue(0);
    }
    win->volumeTotal = totalField(volumeX, totalsY(), winput, win);
    win->volumeTotal->putFloatValue(0);
    for (int row = 0; row < 4; ++row)
        win->*coefficients[row] = inputField(coefficientX, rowY(row + 1), winput, win,
                                             callbackVolMassCoefChanged, nullptr, 2.4f);
    win->massCoefLabel =
        labelBox(coefficientX, iy0 - 2 * hinput, winput, 2 * hinput, "Kerroin\n tn/m3-rtr");
    for (int row = 0; row < 4; ++row) {
        win->*masses[row] = outputField(massX, rowY(row + 1), winput, win);
        (win->*masses[row])->putFloatValue(0);
    }
    win->massLabel = labelBox(massX, iy0 - 2 * hinput, winput, 2 * hinput, "Massa\n tn");
    win->massTotal = totalField(massX, totalsY(), winput, win);
    win->massTotal->putFloatValue(0);

    const int widthX = ix00 + 2 * (dix + winput);
    win->pavementWidthLabel =
        labelBox(ix00, bottom, 2 * (dix + winput), hinput, "Päällysrakenteen leveys");
    win->pavementWidth =
        inputField(widthX, bottom, winput, win, callbackPavementWidthChanged, nullptr, 4);
    const int widthUnitX = widthX + winput + 2;
    win->pavementWidthUnit = labelBox(widthUnitX, bottom, 20, hinput, "m");
    const int slopeLabelX = static_cast<int>(dix * 2.5 + widthUnitX);
    win->ditchSlopeLabel =
        labelBox(slopeLabelX, bottom, 2 * winput - dix, hinput, "Luiskakaltevuus  1:");
    win->ditchSlope = inputField(slopeLabelX + 2 * winput - dix, bottom, winput, win,
                                 callbackDitchSlopeChanged, nullptr, 2);
}

// One radio group of class buttons on a sunken frame, a tooltip for each
// label; the buttons are spaced `step` apart.
Fl_Group* classGroup(int x, int gh, int step, Fl_Box*& frame, PP_Round_Button** buttons,
                     std::initializer_list<const char*> labels, const char* const* tooltips,
                     Fl_Callback* cb, PlWindow* win)
{
    auto* group = new Fl_Group(x, iy0, 100, gh);
    frame = new Fl_Box(x, iy0, 100, gh);
    frame->box(FL_DOWN_BOX);
    const int buttonX = frame->x() + frame->w() / 10;
    int luokka = 1;
    const char* const* tooltip = tooltips;
    for (const char* label : labels) {
        auto* button =
            new PP_Round_Button(buttonX, iy0 + gh / 14 + (luokka - 1) * step, 80, gh / 7, label);
        button->luokka = luokka;
        button->type(FL_RADIO_BUTTON);
        button->copy_tooltip(*tooltip++);
        button->callback(cb, win);
        buttons[luokka - 1] = button;
        ++luokka;
    }
    return group;
}

void buildClassSelectors(PlWindow* win)
{
    win->classHeader = labelBox(ix00 - dix, iy0 - 11 * diy, 5 * dix + 200, hinput,
                                "Kantavuusluokka     Päällysrakenneluokka");
    const int gh = static_cast<int>(height * 0.36);

    PP_Round_Button* bearing[6];
    win->kluokkaGroup = classGroup(
        ix00, gh, gh / 7, win->kluokkaFrame, bearing,
        {"    A", "    B", "    C", "    D", "    E", "    F"}, bearingClassSoils,
        callbackBearing, win);
    win->kluokkaBtnA = bearing[0];
    win->kluokkaBtnB = bearing[1];
    win->kluokkaBtnC = bearing[2];
    win->kluokkaBtnD = bearing[3];
    win->kluokkaBtnE = bearing[4];
    win->kluokkaBtnF = bearing[5];
    win->kluokkaBtnA->value(1);
    win->kluokkaGroup->end();

    PP_Round_Button* pavement[4];
    const char* const targets[4] = {"Tavoitekantavuus 80 MN/m2 - kevät", "Tavoitekantavuus 60 MN/m2 - kevät",
                                    "Tavoitekantavuus 60 MN/m2 - kesä", "Tavoitekantavuus 50 MN/m2 - kesä"};
    win->pluokkaGroup = classGroup(ix00 + 2 * dix + 100, gh, gh / 5, win->pluokkaFrame, pavement,
                                   {"    1", "    2", "    3", "    4"}, targets, callbackPLuokka, win);
    win->pluokkaBtn1 = pavement[0];
    win->pluokkaBtn2 = pavement[1];
    win->pluokkaBtn3 = pavement[2];
    win->pluokkaBtn4 = pavement[3];
    win->pluokkaGroup->end();
    win->pluokkaBtn1->value(1);
}

// The design's name "Kohde" and the verdict on its target, in the row
// between the totals row and the bottom line.
void buildDesignRow(PlWindow* win)
{
    win->kohdeLabel = labelBox(ix00, designRowY, 50, hinput, "Kohde");
    win->kohde = new Fl_Input(ix00 + 50, designRowY, 2 * (dix + winput) + winput - 50 + 8, hinput);
    win->kohde->when(FL_WHEN_CHANGED);
    win->kohde->callback(callbackKohde, win);
    win->verdict = labelBox(ix0, designRowY, 5 * winput_ch + 2 * winputLayer_ch, hinput, "");
    win->verdict->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
}

// A push button of the command bar with its shortcut, which its tooltip names.
Fl_Button* commandButton(int& x, int w, const char* label, int shortcut, const char* tooltip,
                         Fl_Callback* cb, PlWindow* win)
{
    auto* button = new Fl_Button(x, commandBarY + (commandBarH - hinput) / 2, w, hinput, label);
    button->shortcut(shortcut);
    button->tooltip(tooltip);
    button->callback(cb, win);
    x += w + dix;
    return button;
}

// The commands on whole designs, under the drawing: they keep their place
// below it and their size when the window grows.
void buildCommandBar(PlWindow* win)
{
    win->commandBar = new Fl_Group(0, commandBarY, windowW, commandBarH);
    int x = ix00;
    win->btnOpen = commandButton(x, commandButtonW, "Avaa…", FL_CTRL + 'o',
                                 "Avaa mitoitustiedosto (Ctrl+O)", callbackOpen, win);
    win->btnSave = commandButton(x, commandButtonW, "Tallenna", FL_CTRL + 's',
                                 "Tallenna tiedostoon (Ctrl+S)", callbackSave, win);
    win->btnSaveAs = commandButton(x, saveAsButtonW, "Tallenna nimellä…", FL_CTRL + FL_SHIFT + 's',
                                   "Tallenna uudella nimellä (Ctrl+Vaihto+S)", callbackSaveAs, win);
    win->btnExportPdf = commandButton(x, commandButtonW, "Vie PDF…", FL_CTRL + 'e',
                                      "Vie mitoitus PDF-raportiksi (Ctrl+E)", callbackExportPdf, win);
    win->btnSolve = commandButton(x, commandButtonW, "Mitoita…", FL_CTRL + 'd',
                                  "Pienimmät paksuudet, joilla tavoite saavutetaan (Ctrl+D)",
                                  callbackSolve, win);
    win->btnNew = commandButton(x, commandButtonW, "Uusi", FL_CTRL + 'n',
                                "Uusi mitoitus (Ctrl+N)", callbackNew, win);
    // The road's sections right of the commands, ending near the window's right edge.
    buildSectionBar(win, sectionBarX, commandBarY + (commandBarH - hinput) / 2,
                    sectionBarEnd - sectionBarX, hinput, dix);
    // Their keys: the section list and the road's menu pop up from the
    // keyboard (edit_commands.cpp), the section buttons have shortcuts.
    win->sectionChoice->tooltip("Tieosa (Ctrl+G)");
    win->btnNewSection->shortcut(FL_CTRL + FL_SHIFT + 'n');
    win->btnNewSection->tooltip("Uusi tieosa (Ctrl+Vaihto+N)");
    win->btnDeleteSection->shortcut(FL_CTRL + FL_SHIFT + FL_Delete);
    win->btnDeleteSection->tooltip("Poista tieosa (Ctrl+Vaihto+Delete)");
    win->roadMenu->tooltip("Tien komennot (Alt+T)");
    // The bearing measurement's commands join the road's menu.
    win->roadMenu->add("Tuo kantavuusmittaus…", FL_CTRL + 'k', callbackImportMeasurement, win);
    win->roadMenu->add("Kantavuusmittaus…", FL_CTRL + FL_SHIFT + 'k', callbackShowMeasurement, win);
    win->commandBar->resizable(nullptr);
    win->commandBar->end();
}

// Only a field the designer types into takes the keyboard focus: results,
// menu buttons and push and radio buttons keep to the mouse.
void focusOnlyEditableFields(Fl_Group* group)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (Fl_Group* inner = child->as_group()) {
            focusOnlyEditableFields(inner);
            continue;
        }
        const auto* field = dynamic_cast<const Fl_Input_*>(child);
        if (!field || field->readonly())
            child->clear_visible_focus();
    }
}

// Tab follows the order of the control group's children: the fields the
// designer edits go last in it, in reading order.  Row by row the layer
// type, material, modulus, thickness and mass coefficient, then the
// subgrade, the design's name and the bottom line.  Nothing moves on screen.
void keyboardOrder(PlWindow* win)
{
    const std::initializer_list<Fl_Widget*> order = {
        win->layer1,  win->mater1, win->ymod1,  win->thick1, win->massCoef1,
        win->layer2,  win->mater2, win->ymod2,  win->thick2, win->massCoef2,
        win->layer3,  win->mater3, win->ymod3,  win->thick3, win->massCoef3,
        win->layer4,  win->mater4, win->ymod4,  win->thick4, win->massCoef4,
        win->layer5,  win->mater5, win->ymod5,  win->kohde,  win->pavementWidth,
        win->ditchSlope, win->roadLength};
    for (Fl_Widget* field : order)
        win->controlGroup->add(field);
}

}  // namespace

PlWindow* buildWindow()
{
    Fl::scheme("base");
    auto* win = new PlWindow(windowW, windowH, "Ruvelko v1.0");
    Fl::visual(FL_RGB);
    buildLayerTable(win);
    buildQuantityPanel(win);
    buildClassSelectors(win);
    buildDesignRow(win);
    win->controlGroup->end();
    buildCommandBar(win);
    win->resizable(win->plWidget);
    win->controlGroup->resizable(nullptr);
    keyboardOrder(win);
    focusOnlyEditableFields(win);
    win->end();
    // Narrower, the controls would fall off the edge; shorter than the least
    // height, the drawing would vanish.  Only the drawing follows the size.
    win->size_range(windowW, leastWindowH);
    setUpFileCommands(win);  // closing asks about unsaved changes; Escape keeps the window
    setUpEditCommands();     // leaving a field commits it; Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z
    return win;
}

// ------------------------------------------------------------- classes and cancel

namespace {

// A class button pressed: what was typed is committed first, and when that
// made an edit the classes are locked and the button goes back.
bool classChangeAllowed(PlWindow* win)
{
    win->commitPendingEdit();
    if (!win->btnCancel->active())
        return true;
    win->showDesign(win->design());
    return false;
}

}  // namespace

void callbackBearing(Fl_Widget* w, void* data)
{
    auto* win = static_cast<PlWindow*>(data);
    if (!classChangeAllowed(win))
        return;
    win->kluokka = static_cast<PP_Round_Button*>(w)->luokka;
    taytaKentat(win);
    win->designChanged();
    win->recordUndoStep();
}

void callbackPLuokka(Fl_Widget* w, void* data)
{
    auto* win = static_cast<PlWindow*>(data);
    if (!classChangeAllowed(win))
        return;
    win->pluokka = static_cast<PP_Round_Button*>(w)->luokka;
    taytaKentat(win);
    win->designChanged();
    win->recordUndoStep();
}

void callbackCancel(Fl_Widget* w, void* data)
{
    auto* win = static_cast<PlWindow*>(data);
    win->commitPendingEdit();
    const Road road = win->shownRoad();
    const RoadSection& section = road.sections[static_cast<size_t>(win->session.section())];
    // A section made from a measurement returns to what "Luo tieosat" made
    // of it; one of the class tables is refilled, and in a road of several
    // sections it keeps its length, so no boundary moves.
    Design made = win->design();
    if (measuredDesignOf(section, made)) {
        win->compute([&made](Design& d) { d = made; }, true);
    } else {
        w->deactivate();
        win->kluokkaGroup->activate();
        win->pluokkaGroup->activate();
        taytaKentat(win);
        if (road.sections.size() > 1)
            win->compute([&section](Design& d) { keepSectionLength(d, section.design.roadLength); }, false);
    }
    win->designChanged();
    win->recordUndoStep();
}

void callbackKohde(Fl_Widget*, void* data)
{
    auto* win = static_cast<PlWindow*>(data);
    win->designChanged();
    win->updateTitle();
}

// ------------------------------------------------------------- bearing chain

float calculateBearing(float Ea, float E1, float h, PP_Input* ymodField)
{
    NumberField ymod = ymodField->content();
    Ink ink = Ink::AsBuilt;
    const float bearing = layerBearing(Ea, E1, h, ymod, ink);
    ymodField->showContent(ymod);
    ymodField->showInk(ink);
    return bearing;
}

namespace {

PlWindow* windowOf(Fl_Widget* field)
{
    return static_cast<PP_Input*>(field)->parWin;
}

// Enter in a field: an edit, then the computation on the window's design.
template <class Compute>
void entered(Fl_Widget* w, Compute compute, bool redrawsDrawing)
{
    PlWindow* win = windowOf(w);
    testBtnCancel(win);
    win->compute(compute, redrawsDrawing);
    win->recordUndoStep();
}

// Enter in a field of the layer table: the chain from its row up, then the
// drawing follows.
void chainFromRow(Fl_Widget* w, int row)
{
    entered(w, [row](Design& d) { runChainFrom(d, row); }, true);
}

}  // namespace

void callback1(Fl_Widget* w, void*)
{
    chainFromRow(w, 1);
}

void callback2(Fl_Widget* w, void*)
{
    chainFromRow(w, 2);
}

void callback3(Fl_Widget* w, void*)
{
    chainFromRow(w, 3);
}

void callback4(Fl_Widget* w, void*)
{
    chainFromRow(w, 4);
}

void callback5(Fl_Widget* w, void*)
{
    chainFromRow(w, 5);
}

// ------------------------------------------------------------- quantities

void callbackVolumeCalc(Fl_Widget* w, void*)
{
    entered(w, computeQuantities, false);
}

void callbackVolMassCoefChanged(Fl_Widget* w, void*)
{
    PlWindow* win = windowOf(w);
    PP_Input* const coefficients[] = {win->massCoef1, win->massCoef2, win->massCoef3,
                                      win->massCoef4};
    int row = 1;
    while (row < kLayerRows && coefficients[row - 1] != w)
        ++row;
    entered(w, [row](Design& d) { massCoefficientEntered(d, row); }, false);
}

void callbackPavementWidthChanged(Fl_Widget* w, void*)
{
    entered(w, pavementWidthEntered, true);
}

void callbackDitchSlopeChanged(Fl_Widget* w, void*)
{
    entered(w, sideSlopeEntered, true);
}

// ------------------------------------------------------------- printing

void callbackPrint(Fl_Widget*, void* data)
{
    auto* drawing = static_cast<PlWidget*>(data);
    drawing->redraw();
    PlWindow* win = drawing->parWin;
    win->commitPendingEdit();
    win->make_current();

    Fl_Printer printer;
    if (printer.start_job(1, nullptr, nullptr) != 0)
        return;  // cancelled, or the job could not start
    printer.start_page();
    int pageW = 0;
    int pageH = 0;
    printer.printable_rect(&pageW, &pageH);
    std::printf("%d %d\n", pageW, pageH);
    std::fflush(stdout);
    printer.scale(printScale(win->w(), win->h(), pageW, pageH), 0);
    printer.print_window_part(win, 0, 0, win->w(), win->h(), 0, 0);
    printer.end_page();
    printer.end_job();
}

// ------------------------------------------------------------- start-up

PlWindow* startRuvelko()
{
    PlWindow* win = buildWindow();
    win->xclass("ruvelko");  // lets the desktop match the window to its entry and icon
    // A short screen (1366x768) gets a shorter window: the drawing gives way.
    int workX = 0, workY = 0, workW = 0, workH = 0;
    Fl::screen_work_area(workX, workY, workW, workH);
    win->size(windowW, openingHeight(workH, windowH, leastWindowH, titleBarAllowance));
    win->show();
    win->kluokka = win->kluokkaBtnA->luokka;
    win->pluokka = win->pluokkaBtn1->luokka;
    taytaKentat(win);
    win->updateSectionBar();
    win->startHistory();
    return win;
}

#ifndef RUVELKO_NO_ENTRY_POINT
// The command line first: what asks for no window runs without a display.
// Otherwise the window shows the design file or the classes it names.
int main(int argc, char** argv)
{
    CommandLine cl;
    int status = exitOk;
    if (runWithoutWindow(argc, argv, cl, status))
        return status;
    PlWindow* win = startRuvelko();
    if (!cl.files.empty()) {
        openDesignFile(win, cl.files.front());
    } else if (cl.kluokka) {
        win->kluokka = cl.kluokka;
        win->pluokka = cl.pluokka;
        taytaKentat(win);
        win->startHistory();
    }
    Fl::run();
    return exitOk;
}
#endif
