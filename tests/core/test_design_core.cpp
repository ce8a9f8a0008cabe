// The design core on its own, without a widget or a display: the table fill
// of every class pair, the bearing chain on a design record and the layer
// quantities with the quantity inputs' rules, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "bearing_chain.h"
#include "class_pair_figures.h"
#include "design.h"
#include "number_text.h"
#include "quantities.h"
#include "table_fill.h"

namespace {

const std::string kevat = "Pohjamaa, kev\xC3\xA4t";
const std::string kesa = "Pohjamaa, kes\xC3\xA4";

// ---------------------------------------------------------------- the table fill

const float targets[] = {80, 60, 60, 50};  // by pavement class, from its tooltip

TEST(CoreTableFill, EveryClassPair)
{
    for (const ClassPairFigures& c : classPairFigures) {
        SCOPED_TRACE("bearing class " + std::string(1, char('A' + c.kluokka - 1)) +
                     ", pavement class " + std::to_string(c.pluokka));
        // Filled over a design with red moduli and typed texts, as a class change does.
        Design d = tableDesign(6, 1);
        d.thick[2].text = "abc";
        fillDesign(d, c.kluokka, c.pluokka);

        EXPECT_EQ(d.kluokka, c.kluokka);
        EXPECT_EQ(d.pluokka, c.pluokka);
        EXPECT_EQ(d.ymod[4].text, c.ymod5);
        EXPECT_EQ(d.bearingTotal.text, c.bearingTotal);
        EXPECT_GE(d.bearingTotal.value(), targets[c.pluokka - 1]);
        EXPECT_EQ(d.thickTotal.text, c.thickTotal);
        for (int row = 1; row <= kLayerRows; ++row) {
            const auto capped = c.red.find(row);
            const bool red = capped != c.red.end();
            EXPECT_EQ(d.ymodInk[row - 1], red ? Ink::Red : Ink::Black) << "row " << row;
            if (red) {
                EXPECT_EQ(d.ymod[row - 1].text, capped->second) << "row " << row;
            }
        }

        // The season follows the pavement class, the soil the bearing class;
        // E and F build rows 3 and 4 as embankment, D under classes 1 and 2
        // has a plain base.
        const bool spring = c.pluokka <= 2;
        const bool embankment = c.kluokka >= 5;
        EXPECT_EQ(d.layer[4].text, spring ? kevat : kesa);
        EXPECT_EQ(d.mater[4].index, c.kluokka - 1);
        EXPECT_EQ(d.layer[1].text, c.kluokka == 4 && spring ? "Kantava" : "Kantava/Jakava");
        EXPECT_EQ(d.layer[2].text, embankment ? "Penger" : "Jakava");
        EXPECT_EQ(d.layer[3].text, embankment ? "Penger" : "Jakava");
        EXPECT_EQ(d.mater[2].text, embankment ? "Penger C-luokan mat." : "KaM #0-56");
        EXPECT_EQ(d.mater[3].text, embankment ? "Penger C-luokan mat." : "L/KaM #0-100");
        EXPECT_EQ(d.layer[0].text, "Kulutus");
        EXPECT_EQ(d.mater[0].text, "KaM #0-16");
        EXPECT_EQ(d.mater[1].text, "KaM #0-32");
        EXPECT_EQ(d.ymod[0].text, "150.00");
        EXPECT_EQ(d.thick[0].text, "50.00");

        // The quantity inputs and the geometry they set.
        for (const NumberField& coefficient : d.massCoef)
            EXPECT_EQ(coefficient.text, "2.40");
        EXPECT_EQ(d.pavementWidth.text, "4.00");
        EXPECT_EQ(d.ditchSlope.text, "2.00");
        EXPECT_EQ(d.roadLength.text, "1.00");
        EXPECT_EQ(d.halfPavementWidth, 2.0);
        EXPECT_EQ(d.sideSlope, 0.5);
        EXPECT_EQ(d.ditchInnerSlope, 0.5);
        EXPECT_EQ(d.ditchOuterSlope, 0.5);
        EXPECT_EQ(d.slopeInk, Ink::Black);

        // The material menus are left armed, the layer-type menus not; a fill is no edit.
        for (int row = 0; row < kRows; ++row) {
            EXPECT_TRUE(d.mater[row].pickArmed) << "row " << row + 1;
            EXPECT_FALSE(d.layer[row].pickArmed) << "row " << row + 1;
        }
        EXPECT_FALSE(d.editsPending);
    }
}

TEST(CoreTableFill, StartUpDesignRowByRow)
{
    const Design d = tableDesign(1, 1);
    const struct {
        const char *layer, *mater, *modulus, *thickness, *bearing;
    } rows[] = {
        {"Kulutus", "KaM #0-16", "150.00", "50.00", "260.41"},
        {"Kantava/Jakava", "KaM #0-32", "200.00", "100.00", "272.86"},
        {"Jakava", "KaM #0-56", "200.00", "0.00", "300.00"},
        {"Jakava", "L/KaM #0-100", "280.00", "0.00", "300.00"},
    };
    for (int row = 0; row < kLayerRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        EXPECT_EQ(d.layer[row].text, rows[row].layer);
        EXPECT_EQ(d.mater[row].text, rows[row].mater);
        EXPECT_EQ(d.ymod[row].text, rows[row].modulus);
        EXPECT_EQ(d.thick[row].text, rows[row].thickness);
        EXPECT_EQ(d.bearing[row].text, rows[row].bearing);
    }
    EXPECT_EQ(d.layer[4].text, kevat);
    EXPECT_EQ(d.mater[4].text, "Kallio");
    EXPECT_EQ(d.ymod[4].text, "300.00");
    EXPECT_EQ(d.thickTotal.text, "150.00");
    EXPECT_EQ(d.bearingTotal.text, "272.86");
}

TEST(CoreTableFill, ClassOutOfRangeWritesNothing)
{
    const struct {
        int kluokka, pluokka;
    } cases[] = {{0, 1}, {1, 0}, {7, 1}, {1, 5}, {-1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kluokka) + "/" + std::to_string(c.pluokka));
        Design d;
        fillDesign(d, c.kluokka, c.pluokka);
        EXPECT_EQ(d.kluokka, 0);
        EXPECT_EQ(d.thick[0].text, "");
        EXPECT_EQ(d.ymod[4].text, "");
        EXPECT_EQ(d.layer[0].index, -1);
    }
}

// ---------------------------------------------------------------- the bearing chain

// A design whose rows 1-3 have no thickness and no material, so that the
// bearing of row 4 passes up unchanged: one Odemark step at a time.
Design rowFourOnly(float subgrade, float modulus, float thickness)
{
    Design d;
    for (int row = 0; row < kLayerRows; ++row) {
        d.ymod[row].put(0);
        d.thick[row].put(0);
    }
    d.ymod[4].put(subgrade);
    d.ymod[3].put(modulus);
    d.thick[3].put(thickness);
    d.pavementWidth.put(4);
    d.ditchSlope.put(2);
    d.roadLength.put(1);
    for (NumberField& coefficient : d.massCoef)
        coefficient.put(2.4f);
    return d;
}

TEST(CoreBearingChain, OneLayerOnTheSubgrade)
{
    const struct {
        const char* what;
        float Ea, E1, h;
        const char* bearing;
        const char* modulus;  // the modulus field afterwards
        Ink ink;
    } cases[] = {
        {"a stiff layer", 50, 200, 250, "100.29", "200.00", Ink::Black},
        {"a thin layer", 50, 200, 50, "54.74", "200.00", Ink::Black},
        {"above the cap", 50, 400, 250, "119.43", "300.00", Ink::Red},
        {"exactly the cap", 50, 300, 250, "119.43", "300.00", Ink::Red},
        {"no thickness, above the cap", 50, 301, 0, "50.00", "300.00", Ink::Red},
        {"no thickness, at the cap", 50, 300, 0, "50.00", "300.00", Ink::Black},
        {"no thickness, no modulus", 50, 0, 0, "50.00", "0.00", Ink::Black},
        {"no bearing below", 0, 200, 100, "0.00", "200.00", Ink::Black},
        {"no modulus", 50, 0, 100, "0.00", "0.00", Ink::Black},
        {"negative thickness passes the bearing", 50, 200, -10, "50.00", "200.00", Ink::Black},
        {"negative modulus", 50, -200, 100, "0.00", "-200.00", Ink::Black},
        {"negative bearing below", -50, 200, 100, "0.00", "200.00", Ink::Black},
        {"soft subgrade caps a stiff filter", 10, 280, 250, "23.89", "60.00", Ink::Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Design d = rowFourOnly(c.Ea, c.E1, c.h);
        runChainFrom(d, 4);
        EXPECT_EQ(d.bearing[3].text, c.bearing);
        EXPECT_EQ(d.ymod[3].text, c.modulus);
        EXPECT_EQ(d.ymodInk[3], c.ink);
        // Rows 1-3 have no thickness: the bearing passes up to the top.
        EXPECT_EQ(d.bearing[0].text, c.bearing);
        EXPECT_EQ(d.bearingTotal.text, c.bearing);
    }
}

// Texts that read no usable number count as absent.
TEST(CoreBearingChain, AbsentValues)
{
    const struct {
        const char* what;
        const char* subgrade;
        const char* modulus;
        const char* thickness;
        const char* bearing;
    } cases[] = {
        {"subgrade not a number", "abc", "200", "250", "0.00"},
        {"subgrade emptied", "", "200", "250", "0.00"},
        {"subgrade below the limit", "1e-11", "200", "250", "0.00"},
        {"modulus not a number", "50", "x", "250", "0.00"},
        {"thickness not a number passes the bearing", "50", "200", "nan", "50.00"},
        {"thickness below the limit passes the bearing", "50", "200", "9e-11", "50.00"},
        {"subgrade read through a decimal comma", "50,0", "200", "250", "100.29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Design d = rowFourOnly(50, 200, 250);
        d.ymod[4].text = c.subgrade;
        d.ymod[3].text = c.modulus;
        d.thick[3].text = c.thickness;
        runChainFrom(d, 4);
        EXPECT_EQ(d.bearing[3].text, c.bearing);
        EXPECT_EQ(d.bearing[0].text, c.bearing);
    }
}

// The whole chain from the subgrade: ymod5 50, row 4 "SrM #0-100" 250 mm,
// row 3 "KaM #0-56" 200 mm, row 2 "KaM #0-32" 150 mm, row 1 50 mm.
Design wholeChainExample()
{
    Design d = tableDesign(1, 1);
    selectItem(d, true, 4, 1);  // SrM #0-100, default 250
    d.ymod[4].text = "50";
    d.thick[3].text = "250";
    d.thick[2].text = "200";
    d.thick[1].text = "150";
    d.thick[0].text = "50";
    runChainFrom(d, 5);
    return d;
}

TEST(CoreBearingChain, WholeChainExample)
{
    const Design d = wholeChainExample();
    const char* const bearings[] = {"161.43", "162.31", "144.81", "110.55"};
    const char* const moduli[] = {"150.00", "200.00", "200.00", "250.00"};
    for (int row = 0; row < kLayerRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        EXPECT_EQ(d.bearing[row].text, bearings[row]);
        EXPECT_EQ(d.ymod[row].text, moduli[row]);
        EXPECT_EQ(d.ymodInk[row], Ink::Black);
    }
    EXPECT_EQ(d.thickTotal.text, "650.00");
    EXPECT_EQ(d.bearingTotal.text, "162.31");
}

// Which rows a change recomputes, and which typed moduli the material
// defaults replace: a chain from row N resets the moduli of the rows above
// N, never N's own.
TEST(CoreBearingChain, ChangeRecomputesItsRowAndThoseAbove)
{
    const char* const typed = "123";
    const struct {
        int row;
        bool resets[kLayerRows];  // typed modulus of rows 1-4 replaced by the default
    } cases[] = {
        {5, {true, true, true, true}},
        {4, {true, true, true, false}},
        {3, {true, true, false, false}},
        {2, {true, false, false, false}},
        {1, {false, false, false, false}},
    };
    const Design before = wholeChainExample();
    for (const auto& c : cases) {
        SCOPED_TRACE("chain from row " + std::to_string(c.row));
        Design d = before;
        for (int row = 0; row < kLayerRows; ++row)
            d.ymod[row].text = typed;
        runChainFrom(d, c.row);
        for (int row = 0; row < kLayerRows; ++row) {
            const std::string expected = c.resets[row] ? before.ymod[row].text : typed;
            EXPECT_EQ(d.ymod[row].text, expected) << "row " << row + 1;
            // Rows below the chain keep their bearing; from the row whose
            // typed modulus stays, the bearings are those of the new modulus.
            if (row + 1 > c.row || c.row == 5)
                EXPECT_EQ(d.bearing[row].text, before.bearing[row].text) << "row " << row + 1;
            else
                EXPECT_NE(d.bearing[row].text, before.bearing[row].text) << "row " << row + 1;
        }
    }
}

TEST(CoreBearingChain, RowOneOnlyKeepsTheTotalsRowBearing)
{
    Design d = wholeChainExample();
    d.thick[0].text = "100";
    d.ymod[1].text = "999";
    runChainFrom(d, 1);
    EXPECT_EQ(d.bearing[1].text, "162.31");
    EXPECT_EQ(d.bearingTotal.text, "162.31");
    EXPECT_EQ(d.ymod[1].text, "999");
    EXPECT_EQ(d.thickTotal.text, "700.00");
    EXPECT_NE(d.bearing[0].text, "161.43");
}

TEST(CoreBearingChain, FilterWithoutAMaterialKeepsItsModulus)
{
    Design d = wholeChainExample();
    selectItem(d, true, 4, -1);
    d.ymod[3].text = "123";
    d.ymod[0].text = "77";
    runChainFrom(d, 5);
    EXPECT_EQ(d.ymod[3].text, "123");
    EXPECT_EQ(d.ymod[0].text, "150.00");
}

// Picks in row 5 after the start-up fill, one after another: the soil's
// modulus for the season of the subgrade's layer type, where every item but
// "Pohjamaa, kesä" counts as spring and the bearing items keep the modulus.
TEST(CoreBearingChain, SubgradeSoilAndSeason)
{
    const struct {
        const char* what;
        bool material;  // a material pick, else a layer-type pick
        int item;
        const char* ymod5;
        const char* bearings[kLayerRows];  // rows 1-4, "" where not checked
    } picks[] = {
        {"Sora", true, 1, "150.00", {"158.68", "159.35", "150.00", "150.00"}},
        {"Pohjamaa, kesä", false, 0, "200.00", {"195.88", "200.00", "200.00", "200.00"}},
        {"Kantavuustulos", false, 2, "200.00", {"195.88", "200.00", "200.00", "200.00"}},
        {"Hiekka", true, 3, "35.00", {"", "", "", "35.00"}},
        {"Kantavuusarvio", false, 3, "35.00", {"", "", "", "35.00"}},
        {"Kallio", true, 0, "300.00", {"260.41", "272.86", "300.00", "300.00"}},
        {"Pohjamaa, kevät", false, 1, "300.00", {"260.41", "272.86", "300.00", "300.00"}},
        {"Silttimoreeni", true, 5, "5.00", {"", "", "", "5.00"}},
    };
    Design d = tableDesign(1, 1);
    for (const auto& p : picks) {
        SCOPED_TRACE(p.what);
        selectItem(d, p.material, 5, p.item);
        if (p.material) {
            d.mater[4].pickArmed = true;
            materialPicked(d, 5, true);
        } else {
            subgradeTypePicked(d);
        }
        EXPECT_EQ(d.ymod[4].text, p.ymod5);
        for (int row = 0; row < kLayerRows; ++row)
            if (*p.bearings[row]) {
                EXPECT_EQ(d.bearing[row].text, p.bearings[row]) << "row " << row + 1;
            }
    }
}

// ---------------------------------------------------------------- quantities

// The worked example's cross-section: width 4 m, slope 1:2, road length 10
// m and coefficients 2.4, with the thicknesses of each case.
Design quantityDesign(const float (&mm)[4], float width = 4)
{
    Design d = tableDesign(1, 1);
    for (int row = 0; row < kLayerRows; ++row)
        d.thick[row].put(mm[row]);
    d.pavementWidth.put(width);
    applyPavementWidth(d, width);
    d.roadLength.put(10);
    return d;
}

TEST(CoreQuantities, AreasVolumesAndMasses)
{
    const struct {
        const char* what;
        float mm[4];
        float width;
        double area[5];  // rows 1-4 and the total, m2
        const char* volume[5];
        const char* mass[5];
    } cases[] = {
        {"the worked example", {50, 200, 300, 500}, 4,
         {0.205556, 0.933333, 1.733333, 3.777778, 6.65},
         {"2.06", "9.33", "17.33", "37.78", "66.50"},
         {"4.93", "22.40", "41.60", "90.67", "159.60"}},
        {"no wearing course", {0, 200, 300, 500}, 4,
         {0, 0.888889, 1.666667, 3.666667, 6.222222},
         {"0.00", "8.89", "16.67", "36.67", "62.22"},
         {"0.00", "21.33", "40.00", "88.00", "149.33"}},
        {"no sub-base", {50, 200, 0, 500}, 4,
         {0.205556, 0.933333, 0, 3.111111, 4.25},
         {"2.06", "9.33", "0.00", "31.11", "42.50"},
         {"4.93", "22.40", "0.00", "74.67", "102.00"}},
        {"pavement width zero", {50, 200, 300, 500}, 0,
         {0.005556, 0.133333, 0.533333, 1.777778, 2.45},
         {"0.06", "1.33", "5.33", "17.78", "24.50"},
         {"0.13", "3.20", "12.80", "42.67", "58.80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Design d = quantityDesign(c.mm, c.width);
        computeQuantities(d);
        const double areas[] = {d.area[0], d.area[1], d.area[2], d.area[3], d.areaTotal};
        const NumberField* volumes[] = {&d.volume[0], &d.volume[1], &d.volume[2], &d.volume[3],
                                        &d.volumeTotal};
        const NumberField* masses[] = {&d.mass[0], &d.mass[1], &d.mass[2], &d.mass[3],
                                       &d.massTotal};
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(areas[i], c.area[i], 1e-6) << "area " << i + 1;
            EXPECT_EQ(volumes[i]->text, c.volume[i]) << "volume " << i + 1;
            EXPECT_EQ(masses[i]->text, c.mass[i]) << "mass " << i + 1;
        }
        // The total is the whole band between surface and formation.
        const double thickness = (c.mm[0] + c.mm[1] + c.mm[2] + c.mm[3]) / 1000.0;
        const double W = c.width / 2.0;
        const double D = thickness / (0.5 - 0.05);
        EXPECT_NEAR(d.areaTotal, thickness * (2 * W + D), 1e-9);
    }
}

// Empty rows show a plain zero, never "-0.00", whatever the rounding residue
// of the row below the sub-base or the sign of the road length.
TEST(CoreQuantities, ZeroRowsShowPlainZero)
{
    const struct {
        const char* what;
        float mm[4];
        const char* length;
    } cases[] = {
        {"no filter layer", {50, 200, 300, 0}, "10"},
        {"start-up design", {50, 100, 0, 0}, "1"},
        {"no layers at all", {0, 0, 0, 0}, "10"},
        {"negative road length", {50, 200, 300, 0}, "-3"},
        {"road length zero", {50, 200, 300, 500}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Design d = quantityDesign(c.mm);
        d.roadLength.text = c.length;
        computeQuantities(d);
        const NumberField* shown[] = {&d.volume[0], &d.volume[1], &d.volume[2], &d.volume[3],
                                      &d.volumeTotal, &d.mass[0], &d.mass[1], &d.mass[2],
                                      &d.mass[3], &d.massTotal};
        for (const NumberField* f : shown)
            EXPECT_NE(f->text.rfind("-0.00", 0), 0u) << f->text;
        for (int row = 0; row < kLayerRows; ++row)
            if (c.mm[row] == 0) {
                EXPECT_EQ(d.volume[row].text, "0.00") << "row " << row + 1;
            }
    }
}

// Enter in a quantity input: the field's own rule, then the quantities.
enum class Input { Coefficient2, Width, Slope, Length };

void enterInto(Design& d, Input input, const char* text)
{
    switch (input) {
    case Input::Coefficient2:
        d.massCoef[1].text = text;
        massCoefficientEntered(d, 2);
        break;
    case Input::Width:
        d.pavementWidth.text = text;
        pavementWidthEntered(d);
        break;
    case Input::Slope:
        d.ditchSlope.text = text;
        sideSlopeEntered(d);
        break;
    case Input::Length:
        d.roadLength.text = text;
        computeQuantities(d);
        break;
    }
}

const NumberField& fieldOf(const Design& d, Input input)
{
    switch (input) {
    case Input::Coefficient2:
        return d.massCoef[1];
    case Input::Width:
        return d.pavementWidth;
    case Input::Slope:
        return d.ditchSlope;
    case Input::Length:
        break;
    }
    return d.roadLength;
}

TEST(CoreQuantities, InputRules)
{
    const struct {
        const char* what;
        Input input;
        const char* typed;
        const char* shows;   // the field afterwards
        float reads;
        const char* volume;  // the total volume afterwards, "" for none
    } cases[] = {
        {"emptied coefficient gets 2.4 back", Input::Coefficient2, "", "2.40", 2.4f, "66.50"},
        {"emptied width gets 4 back", Input::Width, "", "4.00", 4, "66.50"},
        {"emptied slope gets 2 back", Input::Slope, "", "2.00", 2, "66.50"},
        {"emptied road length stays empty", Input::Length, "", "", 0, "0.00"},
        {"typed width stays as typed", Input::Width, "2.5", "2.5", 2.5f, "50.75"},
        {"comma in the width", Input::Width, "2,5", "2.50", 2.5f, "50.75"},
        {"comma in the road length", Input::Length, "2,4", "2.40", 2.4f, "15.96"},
        {"negative comma in the road length", Input::Length, "-0,2", "-0.20", -0.2f, "-1.33"},
        {"comma in a coefficient", Input::Coefficient2, "2,0", "2.00", 2, "66.50"},
        {"comma in the slope", Input::Slope, "1,5", "1.50", 1.5f, "59.88"},
        {"a coefficient that is no number stays", Input::Coefficient2, "abc", "abc", 0, "66.50"},
        {"slope 1:20 meets no formation", Input::Slope, "20", "20", 20, ""},
        {"slope 1:0", Input::Slope, "0", "0", 0, ""},
        {"slope that is no number", Input::Slope, "abc", "abc", 0, ""},
        {"slope 1:25 falls flatter than the crossfall", Input::Slope, "25", "25", 25, ""},
        {"width beyond single precision", Input::Width, "1e39", "1e39", INFINITY, ""},
        {"road length not a number", Input::Length, "nan", "nan", NAN, ""},
        {"coefficient infinite", Input::Coefficient2, "inf", "inf", INFINITY, ""},
    };
    const float mm[4] = {50, 200, 300, 500};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Design d = quantityDesign(mm);
        enterInto(d, c.input, c.typed);
        const NumberField& field = fieldOf(d, c.input);
        EXPECT_EQ(field.text, c.shows);
        if (std::isnan(c.reads))
            EXPECT_TRUE(std::isnan(field.value()));
        else
            EXPECT_EQ(field.value(), c.reads);
        EXPECT_EQ(d.volumeTotal.text, c.volume);
        EXPECT_EQ(d.massTotal.text.empty(), std::string(c.volume).empty());
    }
}

TEST(CoreQuantities, WidthAndSlopeSetTheGeometry)
{
    const struct {
        Input input;
        const char* typed;
        double halfWidth, gradient;
        Ink slopeInk;
    } cases[] = {
        {Input::Width, "2,5", 1.25, 0.5, Ink::Black},
        {Input::Width, "", 2.0, 0.5, Ink::Black},
        {Input::Slope, "4", 2.0, 0.25, Ink::Black},
        {Input::Slope, "19.9", 2.0, 1 / 19.9, Ink::Black},
        {Input::Slope, "20", 2.0, 0.05, Ink::Red},
        {Input::Slope, "-2", 2.0, -0.5, Ink::Red},
        {Input::Slope, "0", 2.0, INFINITY, Ink::Red},
    };
    const float mm[4] = {50, 200, 300, 500};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Design d = quantityDesign(mm);
        enterInto(d, c.input, c.typed);
        EXPECT_EQ(d.halfPavementWidth, c.halfWidth);
        EXPECT_FLOAT_EQ(static_cast<float>(d.sideSlope), static_cast<float>(c.gradient));
        EXPECT_EQ(d.ditchInnerSlope, d.sideSlope);
        EXPECT_EQ(d.ditchOuterSlope, d.sideSlope);
        EXPECT_EQ(d.slopeInk, c.slopeInk);
    }
}

// ---------------------------------------------------------------- texts

// What a field's text reads as, and whether it is marked as no number.
TEST(CoreFieldText, ReadingsAndMarks)
{
    const struct {
        const char* text;
        float reads;
        bool marked;
    } cases[] = {
        {"4,5", 4.5f, false},     {"-0,25", -0.25f, false}, {"4.5", 4.5f, false},
        {"1.5,3", 1.5f, false},   {"1,5.3", 1, false},      {"  7,25", 7.25f, false},
        {"12abc", 12, false},     {"1e3", 1000, false},     {"", 0, false},
        {"   ", 0, false},        {"\t", 0, false},         {"abc", 0, true},
        {",5", 0.5f, false},      {"-", 0, true},           {".", 0, true},
        {"nan", NAN, true},       {"inf", INFINITY, true},  {"-1e39", -INFINITY, true},
        {"\xE2\x82\xAC 5", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        NumberField field;
        field.put(99);
        field.text = c.text;
        if (std::isnan(c.reads))
            EXPECT_TRUE(std::isnan(field.value()));
        else
            EXPECT_EQ(field.value(), c.reads);
        EXPECT_EQ(notANumberText(c.text), c.marked);
    }
}

}  // namespace

// A modulus typed into rows 1-4 stays the row's own through every later
// chain, capped at six times the bearing below while the cap binds and red
// then; a pick of the row's material, the fill and the wearing course's
// removal bring the material's default back.
TEST(CoreTypedModulus, StaysThroughLaterChainsAndPicks)
{
    struct Case {
        const char* what;
        int row;
        const char* typed;
        const char* subgrade;  // the subgrade modulus typed afterwards
        const char* shows;
        Ink ink;
    } cases[] = {
        {"row 1 under the cap", 1, "120", "50", "120.00", Ink::Black},
        {"row 2 under the cap", 2, "90", "50", "90.00", Ink::Black},
        {"row 4 over the cap of a soft subgrade", 4, "500", "10", "60.00", Ink::Red},
        {"row 4 back when the cap no longer binds", 4, "500", "100", "500.00", Ink::Black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d = tableDesign(6, 1);
        d.ymod[c.row - 1].text = c.typed;
        runChainFrom(d, c.row);
        EXPECT_TRUE(d.modulusTyped[c.row - 1]);
        d.ymod[4].text = c.subgrade;
        runChainFrom(d, 5);
        EXPECT_EQ(d.ymod[c.row - 1].text, c.shows);
        EXPECT_EQ(d.ymodInk[c.row - 1], c.ink);
        EXPECT_TRUE(d.modulusTyped[c.row - 1]) << "the cap keeps the typed value";

        Design picked = d;
        materialPicked(picked, c.row, true);
        EXPECT_FALSE(picked.modulusTyped[c.row - 1]);
        Design refilled = d;
        fillDesign(refilled, 6, 1);
        EXPECT_TRUE(refilled == tableDesign(6, 1));
    }
    // A text beyond single precision is no modulus to keep.
    Design d = tableDesign(6, 1);
    d.ymod[1].text = "1e50";
    runChainFrom(d, 2);
    EXPECT_FALSE(d.modulusTyped[1]);
}

// A modulus field left empty or holding no number gives its row no own
// modulus: the next chain from the subgrade up puts the material's default
// back, as if nothing had been typed, and nothing of the text is kept.
TEST(CoreTypedModulus, NoNumberIsNoOwnModulus)
{
    Design untouched = tableDesign(6, 1);
    untouched.thick[3].text = "250";
    runChainFrom(untouched, 5);
    for (const char* text : {"", "   ", "abc", "+", "-", ",", "inf", "-inf", "nan", "1e50"}) {
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(std::string("\"") + text + "\" in row " + std::to_string(row));
            Design d = tableDesign(6, 1);
            d.ymod[row - 1].text = text;
            runChainFrom(d, row);
            EXPECT_FALSE(d.modulusTyped[row - 1]);
            EXPECT_EQ(d.typedModulus[row - 1], 0.0f);
            d.thick[3].text = "250";
            runChainFrom(d, 5);
            EXPECT_EQ(d.ymod[row - 1].text, untouched.ymod[row - 1].text);
            EXPECT_EQ(d.bearing[0].text, untouched.bearing[0].text);
            EXPECT_EQ(d.bearingTotal.text, untouched.bearingTotal.text);
        }
    }
    // A number with a decimal comma or text after it is a number typed.
    Design d = tableDesign(6, 1);
    d.ymod[1].text = "90,5 MN";
    runChainFrom(d, 2);
    EXPECT_TRUE(d.modulusTyped[1]);
    EXPECT_EQ(d.typedModulus[1], 90.5f);
}

TEST(CoreDesign, EqualityCoversEveryMemberAndNotANumber)
{
    const Design a = tableDesign(3, 2);
    Design b = a;
    EXPECT_TRUE(a == b);
    b.area[0] = std::nan("");
    Design c = b;
    EXPECT_TRUE(b == c) << "not-a-number equals itself";
    EXPECT_FALSE(a == b);
    for (auto change : std::initializer_list<void (*)(Design&)>{
             [](Design& d) { d.solverMinimum[2] = 10; },
             [](Design& d) { d.modulusTyped[0] = true; },
             [](Design& d) { d.mater[1].pickArmed = !d.mater[1].pickArmed; },
             [](Design& d) { d.ymodInk[3] = Ink::Red; },
             [](Design& d) { d.name = "x"; },
             [](Design& d) { d.ditchDepth = 0.7; }}) {
        Design e = a;
        change(e);
        EXPECT_FALSE(a == e);
    }
}
