// The design tables, menus, material moduli, bearing class soils and targets.
#include "design_tables.h"

#include <string>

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

// Columns follow classIndex. Example: pavement class 2 with bearing class E is column 10, which
// holds 5 in row 3 and 6 in row 4, both "Penger C-luokan mat." in their own menus. Row 5's value
// is the column modulo 6.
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

// A 0 here leaves the row without thickness, and odemarkBearing treats that as absent and passes
// the bearing below through. Example: column 3 (D, pavement class 1) has 170 mm in row 3 and none
// in row 4.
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
// Pavement width, side-slope n and road length are the same in every column: 4 m, 2 and 1 m.
const float coverwidthtbl[classCombinations] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
     4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
const float ditchslopetbl[classCombinations] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
const float roadlengthtbl[classCombinations] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {

// Item order matters: layertbl, matertbl and the moduli tables store positions in these arrays.
const char* const layer1Items[] = {"Kulutus", "Ei kulutuskerrosta"};
const char* const mater1Items[] = {"SrT #0-16", "KaM #0-16", "SrM #0-16"};
// In C source "\\/" is a backslash and a slash, the toolkit's escaped slash; shownItem drops the
// backslash for display.
const char* const layer2Items[] = {"Kantava", "Kantava\\/Jakava"};
const char* const mater2Items[] = {"KaM #0-32", "SrM #0-32", "MrM #0-32", "Sr"};
const char* const layer3Items[] = {"Jakava", "Penger"};
const char* const mater3Items[] = {"KaM #0-56",
                                   "SrM #0-56",
                                   "MrM #0-56",
                                   "Sr",
                                   "Penger B-luokan mat.",
                                   "Penger C-luokan mat.",
                                   "Penger D-luokan mat.",
                                   "Penger E-luokan mat."};
// Index 2, "Penger", is the value layertbl's row 4 holds for bearing classes E and F.
const char* const layer4Items[] = {"Jakava", "Suodatin", "Penger"};
const char* const mater4Items[] = {"L\\/KaM #0-100",
                                   "SrM #0-100",
                                   "MrM #0-100",
                                   "Sr",
                                   "Hiekka",
                                   "Penger B-luokan mat",
                                   "Penger C-luokan mat.",
                                   "Penger D-luokan mat",
                                   "Penger E-luokan mat."};
// Index 0 is summer and 1 is spring, matching summerSeason and springSeason; storeMaterialModulus
// treats every item but 0 as spring.
const char* const layer5Items[] = {"Pohjamaa, kesä", "Pohjamaa, kevät", "Kantavuustulos",
                                   "Kantavuusarvio"};
// The order matches matertbl's row 5 and both subgrade moduli tables, index for index.
const char* const mater5Items[] = {"Kallio",        "Sora",         "Soramoreeni", "Hiekka",
                                   "Hiekkamoreeni", "Silttimoreeni"};

// N is deduced from the array itself, so a menu's count always equals its item count.
template <int N>
constexpr MenuItems menuOf(const char* const (&items)[N])
{
    return {items, N};
}

}  // namespace

const MenuItems layerMenus[5] = {menuOf(layer1Items), menuOf(layer2Items), menuOf(layer3Items),
                                 menuOf(layer4Items), menuOf(layer5Items)};
const MenuItems materMenus[5] = {menuOf(mater1Items), menuOf(mater2Items), menuOf(mater3Items),
                                 menuOf(mater4Items), menuOf(mater5Items)};

// The unselected index -1 and anything past the last item both give false.
bool hasItem(const MenuItems& menu, int n)
{
    return n >= 0 && n < menu.count;
}

// A backslash is skipped only when a slash follows it, and the slash is kept on the next step.
// Example: "Kantava\/Jakava" shows as "Kantava/Jakava". Reading c[1] stays in bounds because c[0]
// is not the terminator.
std::string shownItem(const MenuItems& menu, int n)
{
    std::string label;
    if (!hasItem(menu, n))
        return label;
    for (const char* c = menu.items[n]; *c; ++c)
        if (!(c[0] == '\\' && c[1] == '/'))
            label += *c;
    return label;
}

const float wearingCourseModulus = 150;
// The sizes 4, 8 and 9 equal the item counts of the row 2, 3 and 4 material menus. storeModulus
// ignores any index outside them.
const float baseModuli[4] = {200, 200, 50, 150};
const float subBaseModuli[8] = {200, 200, 200, 150, 100, 100, 50, 20};
const float filterModuli[9] = {280, 250, 50, 150, 50, 100, 100, 50, 20};
const float noMaterialModulus = 200;
// By soil index; example: Hiekka (3) gives 50 in summer and 35 in spring.
const float summerSubgradeModuli[6] = {300, 200, 100, 50, 20, 10};
const float springSubgradeModuli[6] = {300, 150, 70, 35, 15, 5};

const char* const bearingClassSoils[6] = {"Kallio", "Sora", "Soramoreeni", "Hiekka", "Hiekkamoreeni",
                                          "Siltti-Silttimoreeni-Savi"};

// Pavement classes 1-2 are rated in spring and 3-4 in summer, the same split layertbl's row 5 uses
// for the subgrade season.
const float targetBearing[4] = {80, 60, 60, 50};
const bool targetInSpring[4] = {true, true, false, false};
