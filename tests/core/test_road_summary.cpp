// The road's chainage, the sections table and the
// quantities and cost by material: worked examples, and properties over
// seeded random roads of 1-30 sections against each section's own CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <sstream>

#include "design_report.h"
#include "random_road.h"
#include "road_report.h"
#include "road_sections.h"
#include "road_summary.h"
#include "target_check.h"

namespace {

// The cells of a CSV row, quoted fields and their doubled quotes undone.
std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            ++i;
        } else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted) {
            out.push_back(cell);
            cell.clear();
        } else if (c != '\r')
            cell += c;
    }
    out.push_back(cell);
    return out;
}

std::vector<std::vector<std::string>> rowsOf(const std::string& csv)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    std::string line;
    while (std::getline(in, line))
        rows.push_back(cells(line));
    return rows;
}

// A section whose rows 1-4 carry the materials and masses given.
RoadSection sectionOf(double start, float length, std::vector<std::pair<const char*, float>> rows)
{
    RoadSection s;
    s.start = start;
    s.design = tableDesign(4, 3);
    s.design.roadLength.put(length);
    for (int r = 0; r < kLayerRows; ++r) {
        const bool used = r < static_cast<int>(rows.size());
        s.design.mater[r].text = used ? rows[static_cast<size_t>(r)].first : "";
        s.design.mass[r].put(used ? rows[static_cast<size_t>(r)].second : 0.0f);
        s.design.volume[r].put(used ? rows[static_cast<size_t>(r)].second / 2.0f : 0.0f);
        s.design.thick[r].put(used ? 100.0f : 0.0f);
    }
    return s;
}

}  // namespace

TEST(Chainage, IsWrittenAsKilometresPlusMetres)
{
    const struct {
        double m;
        const char* text;
    } cases[] = {{0, "0+000"},         {800, "0+800"},        {1500, "1+500"},     {2400, "2+400"},
                 {1234.5, "1+234.50"}, {999.996, "1+000"},    {12345, "12+345"},   {-10, "-0+010"},
                 {7.25, "0+007.25"},   {NAN, "–"}};
    for (const auto& c : cases)
        EXPECT_EQ(chainageText(c.m), c.text) << c.m;
}

// The private road of the worked example: sand, clay and moraine, each
// with its KaM #0-32 and more; the tons add up as the designer added them
// by hand, and the prices make the cost with and without VAT.
TEST(RoadSummary, WorkedRoadAddsUpItsMaterialsAndCost)
{
    Road road;
    road.sections = {sectionOf(0, 800, {{"Hiekka", 10}, {"KaM #0-32", 1312.00f}, {"Sr #0-56", 500}}),
                     sectionOf(800, 700, {{"KaM #0-32", 2096.64f}, {"Hiekka", 20}}),
                     sectionOf(1500, 900, {{"KaM #0-16", 3}, {"KaM #0-32", 960.00f}})};
    road.prices = {{"KaM #0-32", 12.5}, {"Hiekka", 8}};
    EXPECT_TRUE(chainageContiguous(road));

    const RoadSummary s = roadSummary(road);
    ASSERT_EQ(s.materials.size(), 4u);
    const char* const order[] = {"Hiekka", "KaM #0-32", "Sr #0-56", "KaM #0-16"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.materials[i].material, order[i]) << "in order of first appearance";
    EXPECT_NEAR(s.materials[1].mass, 4368.64, 1e-3);
    EXPECT_NEAR(s.materials[1].volume, 4368.64 / 2, 1e-3);
    EXPECT_NEAR(s.materials[1].cost, 4368.64 * 12.5, 1e-2);
    EXPECT_NEAR(s.materials[0].cost, 30 * 8, 1e-9);
    EXPECT_FALSE(s.materials[2].priced);
    EXPECT_TRUE(s.anyPrice);
    EXPECT_NEAR(s.cost, 4368.64 * 12.5 + 240, 1e-2);
    EXPECT_NEAR(s.costWithVat, s.cost * 1.255, 1e-6);

    const std::vector<std::vector<std::string>> summary = rowsOf(summaryCsv(road));
    ASSERT_EQ(summary.size(), 8u);
    EXPECT_EQ(summary[0], (std::vector<std::string>{"material", "volume_m3", "mass_t", "unit_price_eur_t", "cost_eur"}));
    EXPECT_EQ(summary[2], (std::vector<std::string>{"KaM #0-32", "2184.32", "4368.64", "12.50", "54608.00"}));
    EXPECT_EQ(summary[3], (std::vector<std::string>{"Sr #0-56", "250.00", "500.00", "", ""}));
    // Sr #0-56 and KaM #0-16 have mass and no price: no cost total.
    EXPECT_EQ(s.unpriced, (std::vector<std::string>{"Sr #0-56", "KaM #0-16"}));
    EXPECT_FALSE(s.costComplete);
    EXPECT_EQ(summary[5], (std::vector<std::string>{"total", "2450.82", "4901.64", "", ""}));
    EXPECT_EQ(summary[6], (std::vector<std::string>{"vat", "", "", "", ""}));
    EXPECT_EQ(summary[7], (std::vector<std::string>{"total_with_vat", "", "", "", ""}));
    EXPECT_EQ(unpricedNote(s), "Hinta puuttuu: Sr #0-56, KaM #0-16; kustannusten summaa ei lasketa.");

    // Priced all, the total is the sum of the costs.
    road.prices.push_back({"Sr #0-56", 9});
    road.prices.push_back({"KaM #0-16", 15});
    EXPECT_TRUE(roadSummary(road).costComplete);
    EXPECT_EQ(unpricedNote(roadSummary(road)), "");
    const auto priced = rowsOf(summaryCsv(road));
    EXPECT_EQ(priced[5], (std::vector<std::string>{"total", "2450.82", "4901.64", "", "59393.00"}));
    // VAT at the road's 25.5 % after the total, then the sum with it.
    EXPECT_EQ(priced[6][0], "vat");
    EXPECT_NEAR(std::stod(priced[6][4]), 59393.00 * 0.255, 0.0051);
    EXPECT_EQ(priced[7][0], "total_with_vat");
    EXPECT_NEAR(std::stod(priced[7][4]), 59393.00 * 1.255, 0.0051);

    // Without any price the cost cells stay empty.
    road.prices.clear();
    EXPECT_EQ(rowsOf(summaryCsv(road))[5], (std::vector<std::string>{"total", "2450.82", "4901.64", "", ""}));
    EXPECT_EQ(rowsOf(summaryCsv(road))[6], (std::vector<std::string>{"vat", "", "", "", ""}));
}

// Material names as designers write them are one material; what tells
// materials apart stays apart.
TEST(MaterialPrices, NamesAreMatchedAsDesignersWriteThem)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"KaM #0-32", "KaM 0/32", true},
        {"KaM #0-32", "kam #0-32", true},
        {"KaM #0-32", "KaM#0-32", true},
        {"KaM #0-32", " KaM  0 / 32 ", true},
        {"KaM #0-32", "KaM 0\xE2\x80\x93" "32", true},  // an en dash
        {"KaM #0-32", "KaM\t0/32", true},
        {"Sr #0-56", "SR 0-56", true},
        {"MURSKE Ä", "murske ä", true},
        {"Kalliomurske 0/5,6", "kalliomurske 0/5.6", true},
        {"KaM #0-32", "KaM #0-3 2", false},  // a blank between digits counts
        {"KaM #0-32", "KaM #0-16", false},
        {"KaM #0-32", "KaM #0-320", false},
        {"KaM #0-32", "Sr #0-32", false},
        {"KaM #0-32", "KaM #0,32", false},
        {"Hiekka", "Hiekka, pesty", false},
        {"Hiekka", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(materialKey(c.a) == materialKey(c.b), c.same) << c.a << " / " << c.b;
}

// A price list's rows set the prices of the road's materials under the
// road's own texts; a row that matches none is told and kept under its own.
TEST(MaterialPrices, AListPricesTheRoadsMaterialsAndNamesTheRowsThatMatchNone)
{
    Road road;
    road.sections = {sectionOf(0, 800, {{"KaM #0-32", 100}, {"Hiekka", 10}}),
                     sectionOf(800, 700, {{"Sr #0-56", 50}})};
    road.prices = {{"Sr 0/56", 7}};  // written another way before
    const std::vector<size_t> unmatched =
        applyPriceList(road, {{"kam 0/32", 12.8}, {"KaM #0-16", 15}, {"SR #0-56", 9}, {"Murske", 20}});
    EXPECT_EQ(unmatched, (std::vector<size_t>{1, 3}));
    ASSERT_NE(unitPrice(road, "KaM #0-32"), nullptr);
    EXPECT_EQ(unitPrice(road, "KaM #0-32")->material, "KaM #0-32") << "under the road's own text";
    EXPECT_EQ(unitPrice(road, "KaM #0-32")->eurPerTon, 12.8);
    EXPECT_EQ(unitPrice(road, "Sr #0-56")->eurPerTon, 9) << "the older price of the same material replaced";
    EXPECT_EQ(unitPrice(road, "Hiekka"), nullptr);
    EXPECT_EQ(road.prices.size(), 4u) << "KaM #0-32, Sr #0-56 and the two that match nothing";
    EXPECT_EQ(unmatchedPrices(road), (std::vector<std::string>{"KaM #0-16", "Murske"}));
    EXPECT_EQ(unmatchedPricesNote(road), "Hinnoilla ei ole materiaalia tiessä: KaM #0-16, Murske.");

    const RoadSummary s = roadSummary(road);
    EXPECT_EQ(s.unpriced, (std::vector<std::string>{"Hiekka"}));
    EXPECT_FALSE(s.costComplete);

    // Cleared by any spelling.
    EXPECT_TRUE(clearUnitPrice(road, "kam 0/32"));
    EXPECT_EQ(unitPrice(road, "KaM #0-32"), nullptr);
    EXPECT_FALSE(clearUnitPrice(road, "KaM #0-32"));
    // Set by another spelling, the price takes that text.
    setUnitPrice(road, "SR 0/56", 10);
    EXPECT_EQ(unitPrice(road, "Sr #0-56")->material, "SR 0/56");
    EXPECT_EQ(unitPrice(road, "Sr #0-56")->eurPerTon, 10);
}

// A cost total is complete exactly when no material with mass lacks a
// price: a material of no mass needs none; a price of 0 is a price.
TEST(MaterialPrices, TheCostTotalIsCompleteOnlyWhenEveryMaterialWithMassIsPriced)
{
    Road road;
    road.sections = {sectionOf(0, 100, {{"KaM #0-32", 100}, {"Hiekka", 0}})};
    EXPECT_FALSE(roadSummary(road).costComplete) << "nothing priced";
    EXPECT_EQ(unpricedNote(roadSummary(road)), "") << "no note while nothing is priced";
    road.prices = {{"KaM #0-32", 0}};
    const RoadSummary s = roadSummary(road);
    EXPECT_TRUE(s.costComplete);
    EXPECT_TRUE(s.unpriced.empty());
    EXPECT_EQ(rowsOf(summaryCsv(road)).back().back(), "0.00");
}

// Rows of 0 mm, without a material or without a shown mass add nothing.
TEST(RoadSummary, LayersWithoutThicknessMaterialOrMassAreLeftOut)
{
    Road road;
    road.sections = {sectionOf(0, 100, {{"KaM #0-32", 5}, {"", 7}, {"Hiekka", 9}, {"Sr", 11}})};
    road.sections[0].design.thick[2].put(0.0f);
    road.sections[0].design.mass[3].clear();
    const std::vector<MaterialQuantity> q = materialQuantities(road);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].material, "KaM #0-32");
    EXPECT_DOUBLE_EQ(q[0].mass, 5);
}

// A typed chainage in metres or kilometres + metres, and what is none; the
// road plan's own writing reads back.
TEST(RoadSections, ChainagesReadAsTyped)
{
    const struct {
        const char* text;
        bool ok;
        double metres;
    } cases[] = {
        {"800", true, 800},        {" 800,5 ", true, 800.5},  {"0+800", true, 800},
        {"1+234.50", true, 1234.5}, {"1+234,5", true, 1234.5}, {"-0+010", true, -10},
        {"-25", true, -25},         {"", false, 0},           {"abc", false, 0},
        {"1+", false, 0},           {"+800", false, 0},       {"1+1000", false, 0},
        {"1.5+100", false, 0},      {"800 m", false, 0},      {"1e3", false, 0},
    };
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(readChainage(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.metres) << c.text;
        }
    }
    std::mt19937 rng(18);
    std::uniform_int_distribution<int> centimetres(-100000, 5000000);
    for (int n = 0; n < 500; ++n) {
        const double m = centimetres(rng) / 100.0;
        double back = 0;
        ASSERT_TRUE(readChainage(chainageText(m), back)) << chainageText(m);
        EXPECT_NEAR(back, m, 0.005) << chainageText(m);
    }
}

TEST(RoadSections, RowsCarryClassesTargetAndVerdict)
{
    Road road;
    road.sections = {sectionOf(0, 800, {}), sectionOf(800, 700, {})};
    road.sections[1].design.layer[4].index = 2;  // "Kantavuustulos": a measured subgrade bearing
    road.sections[1].design.ymod[4].put(35.0f);
    const std::vector<SectionRow> rows = sectionRows(road);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].classes, "D3");
    EXPECT_EQ(rows[0].bearingClass, "D");
    EXPECT_EQ(rows[1].classes, "mitattu 35.00 / 3");
    EXPECT_EQ(rows[1].bearingClass, "") << "a measured subgrade has no class";
    EXPECT_TRUE(rows[1].measuredSubgrade);
    const Verdict v = verdictOf(road.sections[0].design);
    EXPECT_EQ(rows[0].reaches, v.reached);
    EXPECT_FLOAT_EQ(rows[0].target, v.target);
    EXPECT_EQ(rows[0].verdict, v.reached ? "Saavuttaa" : "Ei saavuta");
    EXPECT_DOUBLE_EQ(rows[1].end, 1500);
}

// Over random roads: every material's total is the sum of the masses in
// the sections' own CSVs; the cost is the sum of mass x price; the sections
// CSV carries each section's chainage, contiguous; deleting and adding
// keeps that.
TEST(RoadSummaryProperty, TotalsAreTheSectionsOwnCsvMassesAndCostIsMassTimesPrice)
{
    std::mt19937 rng(0x524F4144u);
    for (int trial = 0; trial < 60; ++trial) {
        Road road = randomRoad(rng, 1 + static_cast<int>(rng() % 30));
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(road.sections.size()) + " sections");
        std::map<std::string, double> mass;
        for (const RoadSection& s : road.sections) {
            const auto rows = rowsOf(designCsv(s.design));
            for (size_t r = 1; r <= 4; ++r) {
                const double t = std::strtod(rows[r][5].c_str(), nullptr);
                if (!rows[r][2].empty() && t > 0 && !rows[r][9].empty())
                    mass[rows[r][2]] += std::strtod(rows[r][9].c_str(), nullptr);
            }
        }
        const RoadSummary s = roadSummary(road);
        ASSERT_EQ(s.materials.size(), mass.size());
        double cost = 0;
        for (const MaterialQuantity& q : s.materials) {
            EXPECT_NEAR(q.mass, mass[q.material], 1e-6 * (1 + mass[q.material])) << q.material;
            double price = -1;
            for (const MaterialPrice& p : road.prices)
                if (p.material == q.material)
                    price = p.eurPerTon;
            EXPECT_EQ(q.priced, price >= 0) << q.material;
            if (price >= 0) {
                EXPECT_NEAR(q.cost, q.mass * price, 1e-6 * (1 + q.cost));
                cost += q.mass * price;
            }
        }
        EXPECT_NEAR(s.cost, cost, 1e-6 * (1 + cost));
        EXPECT_NEAR(s.costWithVat, cost * (1 + road.vatPercent / 100), 1e-6 * (1 + cost));

        const auto rows = rowsOf(sectionsCsv(road));
        ASSERT_EQ(rows.size(), road.sections.size() + 1);
        for (size_t i = 1; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].size(), 13u);
            EXPECT_EQ(rows[i][0], std::to_string(i));
            if (i > 1) {
                EXPECT_EQ(rows[i][2], rows[i - 1][3]) << "section " << i << " starts where the one before ends";
            }
            EXPECT_EQ(rows[i][12], road.sections[i - 1].design.massTotal.text);
        }
        EXPECT_TRUE(chainageContiguous(road));
        const int at = static_cast<int>(rng() % road.sections.size());
        appendSection(road, at);
        EXPECT_TRUE(chainageContiguous(road));
        deleteSectionIntoNeighbour(road, static_cast<int>(rng() % road.sections.size()));
        EXPECT_TRUE(chainageContiguous(road));
    }
}

// The layer table CSV of a road: one section byte for byte its design's;
// several with the section's number first and the header once.
TEST(RoadCsv, OneSectionIsTheDesignsCsvAndSeveralCarryTheirNumber)
{
    std::mt19937 rng(7);
    Road road = randomRoad(rng, 1);
    EXPECT_EQ(roadCsv(road), designCsv(road.sections[0].design));
    road = randomRoad(rng, 3);
    const auto rows = rowsOf(roadCsv(road));
    ASSERT_EQ(rows.size(), 1u + 3 * 6);
    EXPECT_EQ(rows[0][0], "section");
    EXPECT_EQ(rows[0][1], "row");
    for (size_t s = 0; s < 3; ++s) {
        const auto own = rowsOf(designCsv(road.sections[s].design));
        for (size_t r = 1; r < own.size(); ++r) {
            std::vector<std::string> expected{std::to_string(s + 1)};
            expected.insert(expected.end(), own[r].begin(), own[r].end());
            EXPECT_EQ(rows[1 + s * 6 + (r - 1)], expected);
        }
    }
}

// A text with a line break stays one quoted field: the section's number
// leads the record, not the field's second line.
TEST(RoadCsv, ALineBreakInAFieldStaysInsideItsQuotes)
{
    std::mt19937 rng(11);
    Road road = randomRoad(rng, 2);
    road.sections[0].design.mater[0].text = "KaM\r\n#0-16";
    const std::string csv = roadCsv(road);
    EXPECT_NE(csv.find(",\"KaM\r\n#0-16\","), std::string::npos) << csv;
    EXPECT_EQ(csv.find("\r\n1,#0-16"), std::string::npos) << csv;
}
