// Numbers on paper as Finnish documents print them: a table of figures and
// of texts with figures in them, and over random numbers the printed figure
// read back by hand (the comma as the point, the grouping spaces dropped)
// is the number, with its digits grouped only from five digits on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "number_text.h"

namespace {

const std::string kNbsp = "\xC2\xA0";
const std::string kMinus = "\xE2\x88\x92";

TEST(PaperNumber, DecimalCommaAndGroupsFromFiveDigits)
{
    const struct {
        double v;
        int decimals;
        std::string printed;
    } cases[] = {
        {65757.34, 2, "65" + kNbsp + "757,34"},
        {1234.5, 2, "1234,50"},
        {12345, 0, "12" + kNbsp + "345"},
        {1234567.891, 2, "1" + kNbsp + "234" + kNbsp + "567,89"},
        {0.005, 2, "0,01"},
        {-3.5, 1, kMinus + "3,5"},
        {-0.001, 2, "0,00"},
        {-98765.4, 1, kMinus + "98" + kNbsp + "765,4"},
        {100000, 2, "100" + kNbsp + "000,00"},
        {NAN, 2, "\xE2\x80\x93"},
        {INFINITY, 2, "\xE2\x80\x93"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paperNumber(c.v, c.decimals), c.printed) << c.v;
}

TEST(PaperText, RewritesTheFiguresOfAText)
{
    const struct {
        std::string text, printed;
    } cases[] = {
        {"65757.34", "65" + kNbsp + "757,34"},
        {"Tavoitekantavuus 80 MN/m² (kevät): ei saavuteta, puuttuu 3.42 MN/m²",
         "Tavoitekantavuus 80 MN/m² (kevät): ei saavuteta, puuttuu 3,42 MN/m²"},
        {"Tieosuuden pituus 12500.00 m", "Tieosuuden pituus 12" + kNbsp + "500,00 m"},
        {"1+234.50–2+000.00", "1+234,50–2+000,00"},
        {"arvo -3.5 (-0.25)", "arvo " + kMinus + "3,5 (" + kMinus + "0,25)"},
        {"KaM #0-32", "KaM #0-32"},
        {"16.12.2026", "16.12.2026"},
        {"Ruvelko v1.0", "Ruvelko v1.0"},
        {"tie2.5.ruvelko", "tie2.5.ruvelko"},
        {"Mäki2.5", "Mäki2.5"},
        {"loppuu 5.", "loppuu 5."},
        {"", ""},
        {"1:100", "1:100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paperText(c.text), c.printed) << c.text;
}

// Read back by hand: the grouping spaces out, the comma a point, the minus
// sign a hyphen.  Grouped only from five digits before the comma, each
// group three digits.
TEST(PaperNumber, ReadsBackAsTheNumberOverRandomValues)
{
    std::mt19937 rng(0x50415045u);
    std::uniform_real_distribution<double> exponent(-3, 9);
    for (int n = 0; n < 5000; ++n) {
        const double v = (rng() % 2 ? -1 : 1) * std::pow(10.0, exponent(rng));
        const int decimals = static_cast<int>(rng() % 4);
        const std::string printed = paperNumber(v, decimals);
        std::string plain;
        size_t groupRun = 0, groups = 0, digitsBefore = 0;
        bool afterComma = false;
        for (size_t i = 0; i < printed.size();) {
            if (printed.compare(i, kNbsp.size(), kNbsp) == 0) {
                ++groups;
                if (groups > 1) {
                    EXPECT_EQ(groupRun, 3u) << printed;
                }
                groupRun = 0;
                i += kNbsp.size();
            } else if (printed.compare(i, kMinus.size(), kMinus) == 0) {
                EXPECT_EQ(i, 0u) << printed;
                plain += '-';
                i += kMinus.size();
            } else {
                const char c = printed[i++];
                ASSERT_TRUE((c >= '0' && c <= '9') || c == ',') << printed;
                if (c == ',') {
                    afterComma = true;
                    plain += '.';
                } else {
                    plain += c;
                    if (!afterComma) {
                        ++groupRun;
                        ++digitsBefore;
                    }
                }
            }
        }
        if (groups > 0) {
            EXPECT_EQ(groupRun, 3u) << printed;
        }
        EXPECT_EQ(groups > 0, digitsBefore >= 5) << printed;
        EXPECT_EQ(afterComma, decimals > 0) << printed;
        EXPECT_NEAR(std::stod(plain), v, 0.5 * std::pow(10.0, -decimals) * 1.0000001 + std::fabs(v) * 1e-15)
            << printed;
    }
}

}  // namespace
