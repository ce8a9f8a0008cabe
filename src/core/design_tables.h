// The design tables of every combination of subgrade bearing class (A-F)
// and pavement class (1-4), the menus of the layer-type and material fields,
// the materials' default E-moduli, the soils of the bearing classes and the
// targets of the pavement classes.  Data only, named once: the window, the
// table fill and the report read it.
#pragma once

#include <string>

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

// A menu as the toolkit adds it: items in order, "\/" an escaped slash.
struct MenuItems {
    const char* const* items;
    int count;
};
// The layer-type and material menus of rows 1-5 (index 0 is row 1).
extern const MenuItems layerMenus[5];
extern const MenuItems materMenus[5];
bool hasItem(const MenuItems& menu, int n);
// The label of item n as the field shows it ("Kantava/Jakava"); empty when
// the menu has no such item.
std::string shownItem(const MenuItems& menu, int n);

// Default E-moduli (MN/m2) of the materials by menu index.  Like-named
// materials differ between rows: each row keeps its own table.
extern const float wearingCourseModulus;  // row 1, whatever the material
extern const float baseModuli[4];          // row 2
extern const float subBaseModuli[8];       // row 3
extern const float filterModuli[9];        // row 4
extern const float noMaterialModulus;      // rows 2 and 3 without a chosen material
// The subgrade (row 5) by soil, Kallio ... Silttimoreeni.
extern const float summerSubgradeModuli[6];
extern const float springSubgradeModuli[6];
// Items of the subgrade's layer-type menu that name a season.
const int summerSeason = 0;  // "Pohjamaa, kesä"; every other item counts as spring
const int springSeason = 1;  // "Pohjamaa, kevät"

// The soils of bearing classes A-F, as the class buttons' tooltips and the
// report name them.
extern const char* const bearingClassSoils[6];

// The pavement classes' target bearing at the top of the base (MN/m2) and
// whether it is rated in spring, pavement classes 1-4.
extern const float targetBearing[4];
extern const bool targetInSpring[4];
