// The bearing chain on a design record: from a row up to the wearing course,
// the bearing at the top of every layer (Odemark, the modulus capped at six
// times the bearing below), the moduli above reset to their materials'
// defaults, then the totals row and the quantities.
#pragma once

struct Design;

struct NumberField;
enum class Ink;

// The bearing at the top of a layer from the bearing below (Ea), the
// layer's modulus (E1) and its thickness (h): a modulus over six times the
// bearing below is stored in its field as the cap and inked red, any other
// inked black.
float layerBearing(float Ea, float E1, float h, NumberField& ymod, Ink& ink);

// What Enter in the modulus or thickness field of `row` (1-5) computes: that
// row and every row above it, the totals row and the quantities.
void runChainFrom(Design& d, int row);

// The end of every chain: row 1, the total thickness, the totals-row bearing
// (the top of the base) and the quantities.
void chainTop(Design& d);

// The same chain without the quantities, which no bearing depends on: for
// trying many thicknesses.
void runBearingsFrom(Design& d, int row);

// Puts the default E-modulus of the row's chosen material into its modulus
// (rows 1-5; row 5 by soil and the season of the subgrade's layer type).
// Without a chosen material rows 2 and 3 take 200, rows 4 and 5 keep theirs.
void storeMaterialModulus(Design& d, int row);
