// The bearing chain on a design record: from a row up to the wearing course,
// the bearing at the top of every layer (Odemark, the modulus capped at six
// times the bearing below), the moduli above reset to the modulus the
// designer typed for the row or else their materials' defaults, then the
// totals row and the quantities.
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
// row and every row above it, the totals row and the quantities.  A modulus
// typed over in `row` (1-4) becomes the row's own from then on.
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

// The modulus a chain from below puts back into a row (1-5): the one the
// designer typed for it, else the material's default.
void storeRowModulus(Design& d, int row);
// Keeps the modulus shown in a row (1-4) as the row's own when the designer
// has typed a finite number over it; a typed text that is no number (or
// none) gives the row no own modulus.  Nothing when the field shows what the
// program put there.
void keepTypedModulus(Design& d, int row);
// The row (1-4) goes back to its material's default at the next chain.
void forgetTypedModulus(Design& d, int row);
