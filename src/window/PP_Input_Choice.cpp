// Layer-type and material choices: the default E-modulus of every material,
// the wearing course on and off, the subgrade season, and the edit report.
#include "PP_Input_Choice.h"

#include <FL/Fl_Menu_Button.H>

#include <cstring>

#include "PlWindow.h"
#include "bearing_chain.h"
#include "design.h"
#include "layer.h"
#include "main.h"
#include "table_fill.h"

PP_Input_Choice::PP_Input_Choice(int x, int y, int w, int h, const char* label, PlWindow* window)
    : Fl_Input_Choice(x, y, w, h, label), floatText{}, parWin(window)
{
    value(floatText);
}

int PP_Input_Choice::handle(int event)
{
    const int used = Fl_Input_Choice::handle(event);
    if (event == FL_UNFOCUS && parWin)
        parWin->commitPendingEdit(input());
    return used;
}

void testBtnCancel(PlWindow* window)
{
    if (!window->trackChanges)
        return;
    window->designChanged();
    window->btnCancel->activate();
    window->kluokkaGroup->deactivate();
    window->pluokkaGroup->deactivate();
}

namespace {

int selectedIndex(PP_Input_Choice* choice)
{
    return choice->menubutton()->value();
}

// A menu pick, told from typing by the changed flag of the menu button.
bool picked(PP_Input_Choice* choice)
{
    return choice->menubutton()->changed() != 0;
}

void storeDefault(PlWindow* window, int row)
{
    window->compute([row](Design& d) { storeMaterialModulus(d, row); }, false);
}

// The common reaction of a material choice: a pick stores the material's
// default modulus and, outside a table fill, recomputes from the row up.
void materialChosen(Fl_Widget* w, int row)
{
    auto* choice = static_cast<PP_Input_Choice*>(w);
    PlWindow* window = choice->parWin;
    choice->input()->position(0, 0);
    if (picked(choice)) {
        const bool recompute = window->applyMaterDefaults != 0;
        window->compute([row, recompute](Design& d) { materialPicked(d, row, recompute); },
                 recompute);
    }
    testBtnCancel(window);
    window->recordPickStep();
}

// The reaction came from the menu: a pick, or the selected item picked
// again over a typed text (the toolkit then copies the label without
// arming the pick flag).
bool fromMenu(PP_Input_Choice* choice)
{
    const char* label = choice->menubutton()->text();
    return picked(choice) || (label && std::strcmp(label, choice->value()) == 0);
}

}  // namespace

void updateYMod1(PlWindow* window)
{
    storeDefault(window, 1);
}

void updateYMod2(PlWindow* window)
{
    storeDefault(window, 2);
}

void updateYMod3(PlWindow* window)
{
    storeDefault(window, 3);
}

void updateYMod4(PlWindow* window)
{
    storeDefault(window, 4);
}

void updateYMod5(PlWindow* window)
{
    storeDefault(window, 5);
}

void callback_mater1(Fl_Widget* w, void*)
{
    materialChosen(w, 1);
}

void callback_mater2(Fl_Widget* w, void*)
{
    materialChosen(w, 2);
}

void callback_mater3(Fl_Widget* w, void*)
{
    materialChosen(w, 3);
}

void callback_mater4(Fl_Widget* w, void*)
{
    materialChosen(w, 4);
}

void callback_mater5(Fl_Widget* w, void*)
{
    materialChosen(w, 5);
}

void callback_layer1(Fl_Widget* w, void*)
{
    auto* choice = static_cast<PP_Input_Choice*>(w);
    PlWindow* window = choice->parWin;
    choice->input()->position(0, 0);
    if (!picked(choice)) {
        testBtnCancel(window);
        if (fromMenu(choice))
            window->recordPickStep();
        return;
    }
    const int item = selectedIndex(choice);
    const bool restores = item == 0 && designClassIndex(window) >= 0;
    if (!restores && item != 1) {
        window->recordPickStep();  // the label shown is a change of its own
        return;
    }
    testBtnCancel(window);
    window->compute(wearingCoursePicked, true);
    if (restores) {
        window->mater1->input()->clear_changed();
        window->mater1->input()->position(0, 0);
    }
    window->recordPickStep();
}

void callback_layer5(Fl_Widget* w, void*)
{
    auto* choice = static_cast<PP_Input_Choice*>(w);
    PlWindow* window = choice->parWin;
    choice->input()->position(0, 0);
    const bool pick = picked(choice);
    if (pick)
        window->compute(subgradeTypePicked, true);
    testBtnCancel(window);
    if (pick || fromMenu(choice))
        window->recordPickStep();
}

void callback_layerPicked(Fl_Widget* w, void*)
{
    auto* choice = static_cast<PP_Input_Choice*>(w);
    if (fromMenu(choice))
        choice->parWin->recordPickStep();
}
