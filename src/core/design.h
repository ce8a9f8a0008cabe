// The design record: every number, text, choice, colour and flag that the
// window shows of one design, with the precision the window computes with.
// Plain data; the table fill, the bearing chain and the quantities compute
// on it, the window reads it from and writes it to its widgets, and the
// design file keeps it.
#pragma once

#include <string>

// What one numeric field holds: the text it shows, the text last formatted
// from a stored number and that number.  While the two texts are equal the
// field gives back the stored number, with more precision than its two
// decimals show; once the designer has typed over it, the number read from
// the text.
struct NumberField {
    std::string text;
    std::string formatted;
    float stored = 0.0f;

    // Stores v and shows it with two decimals.
    void put(float v);
    // Shows no number (a quantity that cannot be computed).
    void clear();
    // The number behind the shown text.
    float value() const;
    bool operator==(const NumberField& o) const
    {
        return text == o.text && formatted == o.formatted &&
               (stored == o.stored || (stored != stored && o.stored != o.stored));
    }
};

// A layer-type or material field: the selected menu item, the text its
// entry shows and whether the next call of its reaction counts as a pick
// (the toolkit's changed flag of its menu).
struct ChoiceState {
    int index = -1;  // -1: no item selected
    std::string text;
    bool pickArmed = false;
    bool operator==(const ChoiceState& o) const
    {
        return index == o.index && text == o.text && pickArmed == o.pickArmed;
    }
};

// Text colour of a modulus or slope field: as built, plain black, or red for
// a capped modulus or a slope that does not meet the formation.
enum class Ink { AsBuilt, Black, Red };

constexpr int kLayerRows = 4;  // rows 1-4: the pavement layers
constexpr int kRows = 5;       // and row 5, the subgrade

struct Design {
    std::string name;  // the road or section the design is for ("Kohde")
    int kluokka = 0;   // bearing class 1-6 (A-F), 0 before the first fill
    int pluokka = 0;   // pavement class 1-4, 0 before the first fill
    bool editsPending = false;  // differs from the tables of its classes

    ChoiceState layer[kRows];
    ChoiceState mater[kRows];
    NumberField ymod[kRows];
    NumberField thick[kLayerRows];
    NumberField bearing[kLayerRows];
    Ink ymodInk[kLayerRows] = {Ink::AsBuilt, Ink::AsBuilt, Ink::AsBuilt, Ink::AsBuilt};
    NumberField thickTotal;
    NumberField bearingTotal;  // the bearing at the top of the base (row 2)

    NumberField roadLength;
    NumberField volume[kLayerRows];
    NumberField volumeTotal;
    NumberField massCoef[kLayerRows];
    NumberField mass[kLayerRows];
    NumberField massTotal;
    NumberField pavementWidth;
    NumberField ditchSlope;
    Ink slopeInk = Ink::AsBuilt;

    // The cross-section's geometric state and the layer band areas (m2).
    double area[kLayerRows] = {0.0, 0.0, 0.0, 0.0};
    double areaTotal = 0.0;
    double halfPavementWidth = 2.0;
    double crossfall = 0.05;
    double sideSlope = 0.5;
    double ditchInnerSlope = 0.5;
    double ditchOuterSlope = 0.5;
    double ditchDepth = 0.5;

    // A modulus the designer typed into rows 1-4 and confirmed: the row's own
    // value in place of its material's default whenever the chain below it
    // runs again (capped all the same).  A pick, the fill and cancel drop it.
    bool modulusTyped[kLayerRows] = {false, false, false, false};
    float typedModulus[kLayerRows] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The least thickness (mm) the thickness solver may answer for a row;
    // rows 2-4 are solved.
    int solverMinimum[kLayerRows] = {0, 0, 0, 0};
};

// Equal in every member; numbers that are not numbers equal each other, so a
// design always equals its own copy.
bool operator==(const Design& a, const Design& b);
inline bool operator!=(const Design& a, const Design& b)
{
    return !(a == b);
}

// (pluokka - 1) * 6 + (kluokka - 1), the key of every design table, or -1
// while either class is unset or out of range.
int classIndex(int kluokka, int pluokka);
