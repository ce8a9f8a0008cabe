// The verdict on the target: the 24 table designs, bearings just below and
// above a target (the computed bearing, not its rounded text), the note on
// the subgrade's season, and no verdict without a pavement class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bearing_chain.h"
#include "design.h"
#include "table_fill.h"
#include "target_check.h"

namespace {

// The targets as the pavement classes' buttons name them: 80 and 60 MN/m2
// in spring, 60 and 50 in summer.
const char* const targetHead[4] = {
    "Tavoitekantavuus 80 MN/m\xC2\xB2 (kev\xC3\xA4t): ",
    "Tavoitekantavuus 60 MN/m\xC2\xB2 (kev\xC3\xA4t): ",
    "Tavoitekantavuus 60 MN/m\xC2\xB2 (kes\xC3\xA4): ",
    "Tavoitekantavuus 50 MN/m\xC2\xB2 (kes\xC3\xA4): ",
};
const float targetOf[4] = {80, 60, 60, 50};

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string className(int k, int p)
{
    return std::string(1, static_cast<char>('A' + k - 1)) + "/" + std::to_string(p);
}

TEST(TargetVerdict, EveryTableDesignReachesItsTarget)
{
    std::vector<std::pair<float, std::string>> margins;
    for (int p = 1; p <= 4; ++p)
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(className(k, p));
            const Design d = tableDesign(k, p);
            const Verdict v = verdictOf(d);
            EXPECT_TRUE(v.known);
            EXPECT_TRUE(v.reached);
            EXPECT_EQ(v.target, targetOf[p - 1]);
            EXPECT_EQ(v.bearing, d.bearingTotal.value());
            EXPECT_EQ(v.shortfall, 0.0f);
            EXPECT_FALSE(v.seasonDiffers);  // the tables assess the target's season
            EXPECT_EQ(v.text, std::string(targetHead[p - 1]) + "saavutetaan");
            margins.push_back({v.bearing - v.target, className(k, p) + " " + d.bearingTotal.text});
        }
    // The two closest to their targets, by the computed bearing.
    std::sort(margins.begin(), margins.end());
    std::vector<std::string> closest = {margins[0].second, margins[1].second};
    std::sort(closest.begin(), closest.end());
    EXPECT_EQ(closest, (std::vector<std::string>{"D/2 60.47", "E/1 80.47"}));
    EXPECT_GT(margins[2].first, margins[1].first);
}

// The totals-row bearing as computed decides, whatever its two decimals
// show; the shortfall is never written as 0.00.
TEST(TargetVerdict, BearingsAroundTheTarget)
{
    const struct {
        float bearing;
        const char* shown;  // the totals row's text
        bool reached;
        const char* tail;
    } cases[] = {
        {80.0f, "80.00", true, "saavutetaan"},
        {80.004f, "80.00", true, "saavutetaan"},
        {79.996f, "80.00", false, "ei saavuteta, puuttuu alle 0.01 MN/m\xC2\xB2"},
        {79.994f, "79.99", false, "ei saavuteta, puuttuu 0.01 MN/m\xC2\xB2"},
        {76.58f, "76.58", false, "ei saavuteta, puuttuu 3.42 MN/m\xC2\xB2"},
        {0.0f, "0.00", false, "ei saavuteta, puuttuu 80.00 MN/m\xC2\xB2"},
        {1000.0f, "1000.00", true, "saavutetaan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Design d = tableDesign(5, 1);
        d.bearingTotal.put(c.bearing);
        ASSERT_EQ(d.bearingTotal.text, c.shown);
        const Verdict v = verdictOf(d);
        EXPECT_EQ(v.reached, c.reached);
        EXPECT_EQ(v.text, std::string(targetHead[0]) + c.tail);
        EXPECT_EQ(v.shortfall > 0.0f, !c.reached);
    }
}

// A thickness typed into row 2 of E/1, in hundredths of a millimetre across
// the point where the bearing passes 80: the verdict follows the computed
// bearing on both sides, also where the totals row shows 80.00 either way.
TEST(TargetVerdict, TypedThicknessesAcrossTheTarget)
{
    int reachedAt80 = 0, missedAt80 = 0, missed = 0, reached = 0;
    for (int hundredths = 14000; hundredths <= 15000; ++hundredths) {
        char typed[32];
        std::snprintf(typed, sizeof typed, "%d.%02d", hundredths / 100, hundredths % 100);
        SCOPED_TRACE(typed);
        Design d = tableDesign(5, 1);
        d.thick[1].text = typed;
        runChainFrom(d, 2);
        const float bearing = d.bearingTotal.value();
        const Verdict v = verdictOf(d);
        ASSERT_EQ(v.reached, bearing >= 80.0f);
        if (v.reached) {
            ++reached;
            reachedAt80 += d.bearingTotal.text == "80.00";
            EXPECT_EQ(v.text, std::string(targetHead[0]) + "saavutetaan");
        } else {
            ++missed;
            missedAt80 += d.bearingTotal.text == "80.00";
            char missing[64];
            if (80.0f - bearing < 0.005f)
                std::snprintf(missing, sizeof missing, "alle 0.01");
            else
                std::snprintf(missing, sizeof missing, "%.2f", 80.0 - bearing);
            EXPECT_EQ(v.text, std::string(targetHead[0]) + "ei saavuteta, puuttuu " + missing +
                                  " MN/m\xC2\xB2");
        }
    }
    // Both sides of the target were typed, and the rounded text alone would
    // have misjudged some of them.
    EXPECT_GT(reached, 0);
    EXPECT_GT(missed, 0);
    EXPECT_GT(reachedAt80, 0);
    EXPECT_GT(missedAt80, 0);
}

// The subgrade assessed for the other season than the target's is noted; the
// bearing test and estimate items name no season.
TEST(TargetVerdict, SeasonOfTheSubgrade)
{
    const struct {
        int pavementClass;
        int layer5Item;  // 0 summer, 1 spring, 2 test result, 3 estimate
        const char* note;
    } cases[] = {
        {1, 0, " \xE2\x80\x93 pohjamaa arvioitu kes\xC3\xA4lle"},
        {1, 1, ""},
        {2, 0, " \xE2\x80\x93 pohjamaa arvioitu kes\xC3\xA4lle"},
        {3, 1, " \xE2\x80\x93 pohjamaa arvioitu kev\xC3\xA4\xC3\xA4lle"},
        {3, 0, ""},
        {4, 1, " \xE2\x80\x93 pohjamaa arvioitu kev\xC3\xA4\xC3\xA4lle"},
        {1, 2, ""},
        {3, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pavementClass) + " item " + std::to_string(c.layer5Item));
        Design d = tableDesign(4, c.pavementClass);
        selectItem(d, false, 5, c.layer5Item);
        subgradeTypePicked(d);
        const Verdict v = verdictOf(d);
        EXPECT_EQ(v.seasonDiffers, *c.note != '\0');
        EXPECT_TRUE(endsWith(v.text, std::string(v.reached ? "saavutetaan" : "MN/m\xC2\xB2") + c.note))
            << v.text;
        EXPECT_EQ(v.text.rfind(targetHead[c.pavementClass - 1], 0), 0u);
    }
    // The note follows an unreached verdict as well.
    Design d = tableDesign(6, 1);
    selectItem(d, false, 5, 0);
    d.ymod[4].text = "1";
    runChainFrom(d, 5);
    const Verdict v = verdictOf(d);
    EXPECT_FALSE(v.reached);
    EXPECT_NE(v.text.find("ei saavuteta, puuttuu "), std::string::npos);
    EXPECT_TRUE(endsWith(v.text, " \xE2\x80\x93 pohjamaa arvioitu kes\xC3\xA4lle")) << v.text;
}

TEST(TargetVerdict, NothingWithoutAPavementClass)
{
    for (int pluokka : {0, 5, -1}) {
        SCOPED_TRACE(pluokka);
        Design d = tableDesign(5, 1);
        d.pluokka = pluokka;
        const Verdict v = verdictOf(d);
        EXPECT_FALSE(v.known);
        EXPECT_FALSE(v.reached);
        EXPECT_TRUE(v.text.empty());
    }
    EXPECT_TRUE(verdictOf(Design{}).text.empty());
}

}  // namespace
