// The design of a class pair from the design tables, and the reactions of
// the layer-type and material fields to a pick from their menus.
#pragma once

struct Design;

// Fills the whole design of bearing class kluokka (1-6, A-F) and pavement
// class pluokka (1-4) into d: layer types, materials with their default
// moduli, thicknesses, mass coefficients, pavement width, side slope and
// road length, then the bearing chain from the subgrade up.  The material
// menus are left armed, the layer-type menus not.  Nothing happens while
// either class is out of range.
void fillDesign(Design& d, int kluokka, int pluokka);

// The table design of a class pair, as the window shows it after a fill.
Design tableDesign(int kluokka, int pluokka);

// Selects item n of a choice and shows its label (-1 selects nothing).
void selectItem(Design& d, bool material, int row, int n);

// A material picked in row `row` (1-5): its default modulus, then, when
// `recompute`, the chain from that row up.
void materialPicked(Design& d, int row, bool recompute);

// Row 1's layer type picked: item 0 "Kulutus" brings the wearing course of
// the design tables back, item 1 "Ei kulutuskerrosta" removes it.
void wearingCoursePicked(Design& d);

// Row 5's layer type picked: a season ("Pohjamaa, kesä", "Pohjamaa, kevät",
// or none) takes the subgrade modulus of the chosen soil for that season and
// recomputes; the bearing test and estimate items keep the modulus.
void subgradeTypePicked(Design& d);
