// The table fill and the layer-type and material picks on the design record.
#include "table_fill.h"

#include "bearing_chain.h"
#include "design.h"
#include "design_tables.h"
#include "quantities.h"

void selectItem(Design& d, bool material, int row, int n)
{
    // Rows are 1-based here, and the choice and its menu always come from the same row.
    ChoiceState& choice = material ? d.mater[row - 1] : d.layer[row - 1];
    const MenuItems& menu = material ? materMenus[row - 1] : layerMenus[row - 1];
    // An n the menu lacks stores index -1, but the label is still looked up with the original n.
    choice.index = hasItem(menu, n) ? n : -1;
    choice.text = shownItem(menu, n);
    choice.pickArmed = false;
}

void fillDesign(Design& d, int kluokka, int pluokka)
{
    const int i = classIndex(kluokka, pluokka);
    // An out-of-range class pair leaves everything as it was, including kluokka and pluokka.
    if (i < 0)
        return;
    d.kluokka = kluokka;
    d.pluokka = pluokka;
    // Layer types first: the subgrade modulus depends on the season of row 5.
    for (int row = 1; row <= kRows; ++row)
        selectItem(d, false, row, layertbl[row - 1][i]);
    for (int row = 1; row <= kRows; ++row) {
        // Each material is armed and given its default modulus without recomputing; the chain runs
        // once, at the end.
        selectItem(d, true, row, matertbl[row - 1][i]);
        d.mater[row - 1].pickArmed = true;
        materialPicked(d, row, false);
    }
    for (int row = 0; row < kLayerRows; ++row)
        d.thick[row].put(thicktbl[row][i]);
    for (int row = 0; row < kLayerRows; ++row)
        d.massCoef[row].put(masscoefftbl[row][i]);
    d.pavementWidth.put(coverwidthtbl[i]);
    applyPavementWidth(d, coverwidthtbl[i]);
    d.ditchSlope.put(ditchslopetbl[i]);
    applySideSlope(d, ditchslopetbl[i]);
    d.roadLength.put(roadlengthtbl[i]);
    // The chain runs from row 5, the subgrade, after every field has been filled.
    runChainFrom(d, 5);
}

Design tableDesign(int kluokka, int pluokka)
{
    Design d;
    fillDesign(d, kluokka, pluokka);
    return d;
}

void materialPicked(Design& d, int row, bool recompute)
{
    // The typed modulus is dropped first, so the material's stored default takes its place.
    forgetTypedModulus(d, row);
    storeMaterialModulus(d, row);
    if (recompute)
        runChainFrom(d, row);
}

void wearingCoursePicked(Design& d)
{
    const int i = classIndex(d.kluokka, d.pluokka);
    switch (d.layer[0].index) {
    case 0:  // "Kulutus": the wearing course of the design comes back
        // Without a valid class pair there is no table wearing course to restore.
        if (i < 0)
            return;
        selectItem(d, true, 1, matertbl[0][i]);
        d.mater[0].pickArmed = true;
        // The material recomputes from row 1; the restored thickness then needs chainTop again.
        materialPicked(d, 1, true);
        d.thick[0].put(thicktbl[0][i]);
        chainTop(d);
        break;
    case 1:  // "Ei kulutuskerrosta": no wearing course
        d.mater[0].text.clear();
        d.thick[0].put(0);
        forgetTypedModulus(d, 1);
        d.ymod[0].put(0);
        chainTop(d);
        break;
    // Any other index, including -1, leaves the design as it is.
    default:
        break;
    }
}

void subgradeTypePicked(Design& d)
{
    const int season = d.layer[4].index;
    // An empty pick (index below 0) counts as a season.
    if (season == summerSeason || season == springSeason || season < 0) {
        d.mater[4].pickArmed = true;
        materialPicked(d, 5, true);
    }
}
