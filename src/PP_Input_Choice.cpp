// Layer-type and material choices: the default E-modulus of every material,
// the wearing course on and off, the subgrade season, and the edit report.
#include "PP_Input_Choice.h"

#include <FL/Fl_Menu_Button.H>

#include "PlWindow.h"
#include "layer.h"
#include "main.h"

PP_Input_Choice::PP_Input_Choice(int x, int y, int w, int h, const char* label, PlWindow* window)
    : Fl_Input_Choice(x, y, w, h, label), floatText{}, parWin(window)
{
    value(floatText);
}

void testBtnCancel(PlWindow* window)
{
    if (!window->trackChanges)
        return;
    window->btnCancel->activate();
    window->kluokkaGroup->deactivate();
    window->pluokkaGroup->deactivate();
}

namespace {

// Default E-moduli (MN/m2) by the index of the material in the row's menu.
// Like-named materials differ between rows: each row keeps its own table.
const float wearingCourseModulus = 150;
const float baseModuli[] = {200, 200, 50, 150};                          // row 2
const float subBaseModuli[] = {200, 200, 200, 150, 100, 100, 50, 20};   // row 3
const float filterModuli[] = {280, 250, 50, 150, 50, 100, 100, 50, 20}; // row 4
const float noMaterialModulus = 200;  // rows 2 and 3 without a chosen material

// Subgrade modulus by soil (Kallio ... Silttimoreeni).
const float summerSubgradeModuli[] = {300, 200, 100, 50, 20, 10};
const float springSubgradeModuli[] = {300, 150, 70, 35, 15, 5};
const int summerSeason = 0;  // "Pohjamaa, kesä"; every other item counts as spring
const int springSeason = 1;  // "Pohjamaa, kevät"

template <int N>
void storeModulus(PP_Input* field, const float (&moduli)[N], int index)
{
    if (index >= 0 && index < N)
        field->putFloatValue(moduli[index]);
}

int selectedIndex(PP_Input_Choice* choice)
{
    return choice->menubutton()->value();
}

// A menu pick, told from typing by the changed flag of the menu button.
bool picked(PP_Input_Choice* choice)
{
    return choice->menubutton()->changed() != 0;
}

// The common reaction of a material choice: a pick stores the material's
// default modulus and, outside a table fill, recomputes from the row up.
void materialChosen(Fl_Widget* w, void (*storeDefault)(PlWindow*), PP_Input* PlWindow::*ymod,
                    Fl_Callback* rowCallback)
{
    auto* choice = static_cast<PP_Input_Choice*>(w);
    PlWindow* window = choice->parWin;
    choice->input()->position(0, 0);
    if (picked(choice)) {
        storeDefault(window);
        if (window->applyMaterDefaults)
            rowCallback(window->*ymod, nullptr);
    }
    testBtnCancel(window);
}

}  // namespace

void updateYMod1(PlWindow* window)
{
    window->ymod1->putFloatValue(wearingCourseModulus);
}

void updateYMod2(PlWindow* window)
{
    const int index = selectedIndex(window->mater2);
    if (index < 0)
        window->ymod2->putFloatValue(noMaterialModulus);
    storeModulus(window->ymod2, baseModuli, index);
}

void updateYMod3(PlWindow* window)
{
    const int index = selectedIndex(window->mater3);
    if (index < 0)
        window->ymod3->putFloatValue(noMaterialModulus);
    storeModulus(window->ymod3, subBaseModuli, index);
}

void updateYMod4(PlWindow* window)
{
    storeModulus(window->ymod4, filterModuli, selectedIndex(window->mater4));
}

void updateYMod5(PlWindow* window)
{
    const int soil = selectedIndex(window->mater5);
    if (selectedIndex(window->layer5) == summerSeason)
        storeModulus(window->ymod5, summerSubgradeModuli, soil);
    else
        storeModulus(window->ymod5, springSubgradeModuli, soil);
}

void callback_mater1(Fl_Widget* w, void*)
{
    materialChosen(w, updateYMod1, &PlWindow::ymod1, callback1);
}

void callback_mater2(Fl_Widget* w, void*)
{
    materialChosen(w, updateYMod2, &PlWindow::ymod2, callback2);
}

void callback_mater3(Fl_Widget* w, void*)
{
    materialChosen(w, updateYMod3, &PlWindow::ymod3, callback3);
}

void callback_mater4(Fl_Widget* w, void*)
{
    materialChosen(w, updateYMod4, &PlWindow::ymod4, callback4);
}

void callback_mater5(Fl_Widget* w, void*)
{
    materialChosen(w, updateYMod5, &PlWindow::ymod5, callback5);
}

void callback_layer1(Fl_Widget* w, void*)
{
    auto* choice = static_cast<PP_Input_Choice*>(w);
    PlWindow* window = choice->parWin;
    choice->input()->position(0, 0);
    if (!picked(choice)) {
        testBtnCancel(window);
        return;
    }
    const int classIndex = designClassIndex(window);
    switch (selectedIndex(choice)) {
    case 0:  // "Kulutus": the wearing course of the design comes back
        if (classIndex < 0)
            return;
        selectMenuItem(window->mater1, matertbl[0][classIndex]);
        window->mater1->menubutton()->set_changed();
        callback_mater1(window->mater1, nullptr);
        window->thick1->putFloatValue(thicktbl[0][classIndex]);
        callback1(window->ymod1, nullptr);
        break;
    case 1:  // "Ei kulutuskerrosta": no wearing course
        window->mater1->value("");
        window->thick1->putFloatValue(0);
        window->ymod1->putFloatValue(0);
        callback1(window->ymod1, nullptr);
        break;
    default:
        break;
    }
}

void callback_layer5(Fl_Widget* w, void*)
{
    auto* choice = static_cast<PP_Input_Choice*>(w);
    PlWindow* window = choice->parWin;
    choice->input()->position(0, 0);
    const int season = selectedIndex(choice);
    if (picked(choice) && (season == summerSeason || season == springSeason || season < 0)) {
        window->mater5->menubutton()->set_changed();
        callback_mater5(window->mater5, nullptr);
    }
    testBtnCancel(window);
}
