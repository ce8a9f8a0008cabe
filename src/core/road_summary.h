// The road as a whole: where its sections begin and end, the table of
// its sections, the quantities of each material over all of them, the unit
// prices and the cost.  Plain C++ over road.h; the window's section bar and
// summary, the command line's CSV and the report's summary page call it.
#pragma once

#include <string>
#include <vector>

#include "road.h"

// ----------------------------------------------------------- chainage

// A section's length: its design's road length ("Tieosuuden pituus") as the
// field reads, 0 when that is no finite number or is negative.
double sectionLength(const RoadSection& s);
// Its end: start + length.
double sectionEnd(const RoadSection& s);

// Every section begins where the one before it ends (within 1 mm).
bool chainageContiguous(const Road& road);
// A chainage as a road plan writes it: kilometres + metres, "0+800",
// "1+234.50" when not a whole metre, "-0+010" before the zero point.
std::string chainageText(double metres);

// Reads a chainage as the designer types it: metres ("800", "800,5") or
// kilometres + metres ("0+800", "1+234.50", "-0+010").  False when the text
// is no such chainage.
bool readChainage(const std::string& text, double& metres);

// The section bar's line of a section: "1  0+000–0+800  Hiekka"; a section
// without a typed name is known by its chainage alone.
std::string sectionLabel(const Road& road, int i);

// ----------------------------------------------------------- the table

// One row of the sections table.
struct SectionRow {
    int number = 0;  // 1-based
    std::string name;
    double start = 0, end = 0, length = 0;  // m
    int kluokka = 0, pluokka = 0;
    std::string bearingClass;     // "D", "" while unset and for a measured subgrade
    std::string classes;          // "D3", or "mitattu 35.00 / 3" for a measured subgrade bearing
    bool measuredSubgrade = false;  // row 5 is a bearing test result ("Kantavuustulos")
    std::string subgradeModulus;  // MN/m2, as the field shows it
    std::string base;             // row 2's (the base's) thickness, mm, as shown
    std::string thickness;        // total thickness, mm, as shown
    std::string bearing;          // bearing at the top of the base, MN/m2, as shown
    bool targetKnown = false;
    float target = 0;             // MN/m2
    bool reaches = false;
    std::string verdict;          // "Saavuttaa" / "Ei saavuta" / "" without a pavement class
    std::string mass;             // total mass, t, as shown
};

SectionRow sectionRow(const Road& road, int i);
std::vector<SectionRow> sectionRows(const Road& road);

// ----------------------------------------------------------- materials and cost

// The number a field shows (the CSV's figure): false when it shows none.
bool shownNumber(const NumberField& f, double& v);

// One material's quantities over the road.
struct MaterialQuantity {
    std::string material;  // the layer table's text
    double volume = 0;     // m3
    double mass = 0;       // t
    bool priced = false;
    double unitPrice = 0;  // EUR/t
    double cost = 0;       // EUR, mass x unit price
};

struct RoadSummary {
    std::vector<SectionRow> sections;
    std::vector<MaterialQuantity> materials;  // in order of first appearance
    double volume = 0, mass = 0;              // over all materials
    bool anyPrice = false;                    // some material has a price
    std::vector<std::string> unpriced;        // materials with mass and no price, in order
    bool costComplete = false;                // some material is priced and none with mass lacks a price
    double cost = 0;                          // without VAT, over priced materials
    double vatPercent = 25.5;
    double vat = 0;
    double costWithVat = 0;
};

// The materials of rows 1-4 of every section that has thickness, a material
// text and a shown mass, summed by that text (the same text is the same
// material), each with its unit price and cost, and the totals.
std::vector<MaterialQuantity> materialQuantities(const Road& road);
RoadSummary roadSummary(const Road& road);

// A material name as designers write it, reduced to what tells materials
// apart, so that "KaM 0/32", "KaM #0-32" and "kam #0–32" are one material:
// letters in lower case (also Å, Ä and Ö), '#' and blanks dropped except a
// blank between two digits, '/', '–' and '—' read as '-', a decimal comma
// as the point.  Every other character counts as it is.
std::string materialKey(const std::string& material);

// The unit price of a material (EUR/t): its own, else the first of the same
// material key; null when none is set.
const MaterialPrice* unitPrice(const Road& road, const std::string& material);
// Sets or replaces the unit price of a material (the price of the same
// material key, which then takes this text).
void setUnitPrice(Road& road, const std::string& material, double eurPerTon);
// Removes it; false when there was none.
bool clearUnitPrice(Road& road, const std::string& material);

// The distinct material texts of rows 1-4 of every section, in order.
std::vector<std::string> roadMaterials(const Road& road);

// Sets each price of a price list as the unit price of every material of
// the road of its material key, under the road's text; a row that matches
// none is kept under its own text.  Returns the indices of the rows that
// matched no material of the road.
std::vector<size_t> applyPriceList(Road& road, const std::vector<MaterialPrice>& prices);

// The road's unit prices whose material key is no material of the road.
std::vector<std::string> unmatchedPrices(const Road& road);

// What the summary, the report and the command line say while a cost total
// is not complete: "Hinta puuttuu: KaM #0-32, Hiekka; kustannusten summaa ei
// lasketa."  Empty while nothing is priced or nothing lacks a price.
std::string unpricedNote(const RoadSummary& s);
// "Hinnalla ei ole materiaalia tiessä: KaM 0/16." of the road's unmatched
// prices; empty when every price has its material.
std::string unmatchedPricesNote(const Road& road);

// A money or quantity figure with two decimals, "%.2f".
std::string twoDecimals(double v);
