// The design tables of every combination of subgrade bearing class (A-F) and
// pavement class (1-4), and the fill of the layer table from them.
#pragma once

class PlWindow;
class PP_Input_Choice;

// Combinations of the two classes; every table row holds one value each,
// bearing classes A-F of pavement class 1 first.
const int classCombinations = 24;

// Menu item indices of the layer types and materials, rows 1-5.
extern const int layertbl[5][classCombinations];
extern const int matertbl[5][classCombinations];
// Thicknesses (mm) and mass coefficients (t/m3) of rows 1-4.
extern const float thicktbl[4][classCombinations];
extern const float masscoefftbl[4][classCombinations];
extern const float coverwidthtbl[classCombinations];  // pavement width, m
extern const float ditchslopetbl[classCombinations];  // n of the side slope 1:n
extern const float roadlengthtbl[classCombinations];  // m

// (pluokka - 1) * 6 + (kluokka - 1), or -1 while either class is unset.
int designClassIndex(const PlWindow* window);

// Selects menu item n of a choice, shows its label and puts the cursor at
// the start so that the beginning of the label is in view.
void selectMenuItem(PP_Input_Choice* choice, int n);

// Fills the whole design of the window's classes and recomputes everything.
void taytaKentat(PlWindow* window);
