// The bearing chain, bottom up, on the design record.
#include "bearing_chain.h"

#include <cmath>

#include "bearing_formula.h"
#include "design.h"
#include "design_tables.h"
#include "number_text.h"
#include "quantities.h"

namespace {

float finiteOrZero(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

template <int N>
void storeModulus(NumberField& field, const float (&moduli)[N], int index)
{
    if (index >= 0 && index < N)
        field.put(moduli[index]);
}

// The bearing at the top of row `row` (1-4) from the bearing below.
float rowBearing(Design& d, int row, float Ea)
{
    const int i = row - 1;
    return layerBearing(Ea, d.ymod[i].value(), d.thick[i].value(), d.ymod[i], d.ymodInk[i]);
}

}  // namespace

float layerBearing(float Ea, float E1, float h, NumberField& ymod, Ink& ink)
{
    const BearingResult r = odemarkBearing(Ea, E1, h);
    if (r.capped)
        ymod.put(r.cap);
    ink = r.capped ? Ink::Red : Ink::Black;
    return r.bearing;
}

void storeMaterialModulus(Design& d, int row)
{
    const int index = d.mater[row - 1].index;
    NumberField& ymod = d.ymod[row - 1];
    switch (row) {
    case 1:
        ymod.put(wearingCourseModulus);
        break;
    case 2:
        if (index < 0)
            ymod.put(noMaterialModulus);
        storeModulus(ymod, baseModuli, index);
        break;
    case 3:
        if (index < 0)
            ymod.put(noMaterialModulus);
        storeModulus(ymod, subBaseModuli, index);
        break;
    case 4:
        storeModulus(ymod, filterModuli, index);
        break;
    case 5:
        if (d.layer[4].index == summerSeason)
            storeModulus(ymod, summerSubgradeModuli, index);
        else
            storeModulus(ymod, springSubgradeModuli, index);
        break;
    default:
        break;
    }
}

void storeRowModulus(Design& d, int row)
{
    if (row >= 1 && row <= kLayerRows && d.modulusTyped[row - 1])
        d.ymod[row - 1].put(d.typedModulus[row - 1]);
    else
        storeMaterialModulus(d, row);
}

void keepTypedModulus(Design& d, int row)
{
    if (row < 1 || row > kLayerRows)
        return;
    const NumberField& ymod = d.ymod[row - 1];
    if (ymod.text == ymod.formatted)
        return;  // not typed over since the program last put a number there
    // Only a finite number typed is the row's own modulus: an empty field, a
    // text that is no number and one beyond single precision leave the
    // material's default in force.
    float typed = 0.0f;
    const bool number = readFieldNumber(ymod.text.c_str(), typed) && std::isfinite(typed);
    d.modulusTyped[row - 1] = number;
    d.typedModulus[row - 1] = number ? typed : 0.0f;
}

void forgetTypedModulus(Design& d, int row)
{
    if (row >= 1 && row <= kLayerRows) {
        d.modulusTyped[row - 1] = false;
        d.typedModulus[row - 1] = 0.0f;
    }
}

namespace {

// Row 1, the total thickness and the totals-row bearing.
void bearingsTop(Design& d)
{
    const float Ea = d.bearing[1].value();
    const float h = d.thick[0].value();
    const float bearing = rowBearing(d, 1, Ea);
    const float total =
        ((h + d.thick[1].value()) + d.thick[2].value()) + d.thick[3].value();
    d.thickTotal.put(finiteOrZero(total));
    d.bearing[0].put(bearing);
    d.bearingTotal.put(finiteOrZero(Ea));
}

}  // namespace

void chainTop(Design& d)
{
    bearingsTop(d);
    computeQuantities(d);
}

void runChainFrom(Design& d, int row)
{
    runBearingsFrom(d, row);
    computeQuantities(d);
}

void runBearingsFrom(Design& d, int row)
{
    keepTypedModulus(d, row);
    if (row >= 5) {
        storeRowModulus(d, 4);
        row = 4;
    }
    for (; row >= 2; --row) {
        // Row 4 stands on the subgrade's modulus, the others on the row below.
        const float Ea = row == 4 ? d.ymod[4].value() : d.bearing[row].value();
        d.bearing[row - 1].put(rowBearing(d, row, Ea));
        storeRowModulus(d, row - 1);
    }
    bearingsTop(d);
}
