// Design tables and the table fill.
#include "layer.h"

#include <FL/Fl_Menu_Button.H>

#include <cstring>

#include "PP_Input_Choice.h"
#include "PlWindow.h"
#include "main.h"

// Columns: bearing classes A B C D E F, repeated for pavement classes 1-4.
const int layertbl[5][classCombinations] = {
    // row 1: "Kulutus"
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // row 2: 0 "Kantava", 1 "Kantava/Jakava"
    {1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    // row 3: 0 "Jakava", 1 "Penger"
    {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1},
    // row 4: 0 "Jakava", 2 "Penger"
    {0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 2, 2},
    // row 5: 1 spring for pavement classes 1-2, 0 summer for 3-4
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Menu item indices of the materials for each combination. Row 5 is the bearing class's index
// within its six columns, e.g. column 9 (pavement class 2, bearing class D) gives 3.
const int matertbl[5][classCombinations] = {
    // row 1: "KaM #0-16"
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    // row 2: "KaM #0-32"
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // row 3: "KaM #0-56", or "Penger C-luokan mat." on E and F
    {0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 5, 5},
    // row 4: "L/KaM #0-100", or "Penger C-luokan mat." on E and F
    {0, 0, 0, 0, 6, 6, 0, 0, 0, 0, 6, 6, 0, 0, 0, 0, 6, 6, 0, 0, 0, 0, 6, 6},
    // row 5: the soil of the bearing class
    {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5},
};

// Layer thicknesses in mm for rows 1-4, with the same columns as layertbl; e.g. column 5 (pavement
// class 1, bearing class F) gives 50, 300, 260 and 270.
const float thicktbl[4][classCombinations] = {
    {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50,
     50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
    {100, 100, 100, 100, 150, 300, 100, 100, 100, 80, 150, 200,
     100, 100, 100, 100, 150, 150, 100, 100, 100, 100, 100, 150},
    {0, 0, 0, 170, 200, 260, 0, 0, 0, 100, 100, 250,
     0, 0, 0, 0, 160, 170, 0, 0, 0, 0, 170, 140},
    {0, 0, 0, 0, 200, 270, 0, 0, 0, 0, 150, 260,
     0, 0, 0, 0, 0, 170, 0, 0, 0, 0, 0, 140},
};

// The same 2.4 t/m3 in every row and column.
const float masscoefftbl[4][classCombinations] = {
    {2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f,
     2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f},
    {2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f,
     2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f},
    {2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f,
     2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f},
    {2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f,
     2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f},
};
// These three tables hold one value per combination, the same in every column: 4 m, 1:2 and 1 m.
const float coverwidthtbl[classCombinations] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
     4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
const float ditchslopetbl[classCombinations] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
const float roadlengthtbl[classCombinations] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// E.g. pavement class 2 and bearing class D (kluokka 4) give (2 - 1) * 6 + (4 - 1) = 9; callers
// treat -1 as nothing to fill.
int designClassIndex(const PlWindow* window)
{
    if (window->kluokka == 0 || window->pluokka == 0)
        return -1;
    return (window->pluokka - 1) * 6 + (window->kluokka - 1);
}

void selectMenuItem(PP_Input_Choice* choice, int n)
{
    Fl_Menu_Button* menu = choice->menubutton();
    const char* label = menu->text(n);
    // When item n is already selected and its label already shows, the text is kept and only the
    // input's changed flag is cleared; otherwise the choice is set through value(n).
    if (menu->value() == n && label && std::strcmp(choice->value(), label) == 0) {
        menu->value(n);
        choice->input()->clear_changed();
    } else {
        choice->value(n);
    }
    choice->input()->position(0, 0);
}

void taytaKentat(PlWindow* window)
{
    const int i = designClassIndex(window);
    // Nothing changes while either class is unset, and the two flags below stay as they were.
    if (i < 0)
        return;
    // Both flags are off while the fill runs and are set to 1 at the end, whatever they held
    // before.
    window->trackChanges = 0;
    window->applyMaterDefaults = 0;

    // Layer types first: the subgrade modulus depends on the season of row 5.
    PP_Input_Choice* const layers[] = {window->layer1, window->layer2, window->layer3,
                                       window->layer4, window->layer5};
    for (int row = 0; row < 5; ++row)
        selectMenuItem(layers[row], layertbl[row][i]);

    // Materials, each through its callback as if picked: it stores the default modulus.
    PP_Input_Choice* const materials[] = {window->mater1, window->mater2, window->mater3,
                                          window->mater4, window->mater5};
    Fl_Callback* const materialCallbacks[] = {callback_mater1, callback_mater2, callback_mater3,
                                              callback_mater4, callback_mater5};
    for (int row = 0; row < 5; ++row) {
        selectMenuItem(materials[row], matertbl[row][i]);
        // The menu button is marked changed before its callback is called directly with no data.
        materials[row]->menubutton()->set_changed();
        materialCallbacks[row](materials[row], nullptr);
    }

    PP_Input* const thicknesses[] = {window->thick1, window->thick2, window->thick3, window->thick4};
    PP_Input* const coefficients[] = {window->massCoef1, window->massCoef2, window->massCoef3,
                                      window->massCoef4};
    // Only rows 1-4 get a thickness and a mass coefficient; row 5 gets neither.
    for (int row = 0; row < 4; ++row)
        thicknesses[row]->putFloatValue(thicktbl[row][i]);
    for (int row = 0; row < 4; ++row)
        coefficients[row]->putFloatValue(masscoefftbl[row][i]);

    // Width and side slope go both into their fields and through their apply functions; the road
    // length goes only into its field.
    window->pavementWidth->putFloatValue(coverwidthtbl[i]);
    applyPavementWidth(window, coverwidthtbl[i]);
    window->ditchSlope->putFloatValue(ditchslopetbl[i]);
    applySideSlope(window, ditchslopetbl[i]);
    window->roadLength->putFloatValue(roadlengthtbl[i]);

    // Called last, once every layer, material, thickness and coefficient is in place.
    callback5(window->ymod5, nullptr);

    window->trackChanges = 1;
    window->applyMaterDefaults = 1;
}
