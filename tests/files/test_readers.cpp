// The readers' shared pieces, each rule at its limit: the plain number
// reader (signs, separators, exponent, length), the UTF-8 check at the edges
// of every sequence range, the CSV dialect's lines, separator and cells, and
// the whole-file reader's cap, kinds of file and encoding.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "csv_reading.h"
#include "number_text.h"
#include "test_files.h"
#include "utf8_text.h"
#include "whole_file.h"

namespace {

TEST(PlainNumber, ReadsWhatADesignerTypesAndNothingElse)
{
    const struct {
        const char* text;
        Sign sign;
        bool ok;
        double value;
    } cases[] = {
        {"12", Sign::NonNegative, true, 12},
        {" 12,5\t", Sign::NonNegative, true, 12.5},
        {"12.5", Sign::NonNegative, true, 12.5},
        {".5", Sign::NonNegative, true, 0.5},
        {"5,", Sign::NonNegative, true, 5},
        {"+5", Sign::NonNegative, true, 5},
        {"0", Sign::NonNegative, true, 0},
        {"-5", Sign::Any, true, -5},
        {"-5", Sign::NonNegative, false, 0},
        {"-0", Sign::NonNegative, false, 0},
        {"-0,0", Sign::NonNegative, false, 0},
        {"+-5", Sign::Any, false, 0},
        {"-+5", Sign::Any, false, 0},
        {"--5", Sign::Any, false, 0},
        {"0x10", Sign::Any, false, 0},
        {"0X1p3", Sign::Any, false, 0},
        {"inf", Sign::Any, false, 0},
        {"nan", Sign::Any, false, 0},
        {"", Sign::Any, false, 0},
        {" \t", Sign::Any, false, 0},
        {",", Sign::Any, false, 0},
        {"+", Sign::Any, false, 0},
        {"1.2.3", Sign::Any, false, 0},
        {"1,2.3", Sign::Any, false, 0},
        {"1 2", Sign::Any, false, 0},
        {"12 m", Sign::Any, false, 0},
        {"1e3", Sign::Any, true, 1000},
        {"1,5E-1", Sign::Any, true, 0.15},
        {"1e+2", Sign::Any, true, 100},
        {"1e", Sign::Any, false, 0},
        {"1e+", Sign::Any, false, 0},
        {"e3", Sign::Any, false, 0},
        {"1e3.5", Sign::Any, false, 0},
        {"1e400", Sign::Any, false, 0},
        {"1e-400", Sign::Any, false, 0},
        {"1.7976931348623157e308", Sign::Any, true, 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        double v = -7;
        EXPECT_EQ(readPlainNumber(c.text, v, c.sign), c.ok) << '"' << c.text << '"';
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -7) << c.text << ": a refused text leaves the value";
    }
    double v = -7;
    ASSERT_TRUE(readPlainNumber("-0", v, Sign::Any));
    EXPECT_FALSE(std::signbit(v)) << "-0 reads as 0";
}

TEST(PlainNumber, SixtyFourCharactersAreTheLongestText)
{
    const std::string longest = "1" + std::string(61, '0') + ".5";  // 64 characters
    double v = 0;
    EXPECT_TRUE(readPlainNumber(longest, v));
    EXPECT_DOUBLE_EQ(v, 1e61);
    EXPECT_TRUE(readPlainNumber("  " + longest + "  ", v)) << "blanks around it do not count";
    EXPECT_FALSE(readPlainNumber("1" + longest, v));
}

// Any finite double printed in full, with a point or a comma, reads back as
// itself.
TEST(PlainNumber, EveryPrintedDoubleReadsBack)
{
    std::mt19937_64 rng(26);
    std::uniform_real_distribution<double> exponent(-300, 300);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int n = 0; n < 2000; ++n) {
        const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", x);
        std::string text = buf;
        if (n % 2)
            for (char& c : text)
                if (c == '.')
                    c = ',';
        double v = 0;
        ASSERT_TRUE(readPlainNumber(text, v)) << text;
        EXPECT_EQ(v, x) << text;
        double unsignedValue = 0;
        EXPECT_EQ(readPlainNumber(text, unsignedValue, Sign::NonNegative), x >= 0) << text;
    }
}

TEST(Utf8, EachSequenceRangeIsCheckedAtItsEdges)
{
    const struct {
        std::string text;
        size_t bad;  // npos: well formed
    } cases[] = {
        {"Kantavuus ä ö å € 𝄞", std::string::npos},
        {"\x7F", std::string::npos},
        {"a\x80", 1},                    // a continuation byte alone
        {"\xC1\xBF", 0},                 // overlong two-byte form
        {"\xC2\x80", std::string::npos}, // the first two-byte character
        {"\xDF\xBF", std::string::npos},
        {"\xC2\x7F", 0},
        {"\xC2\xC0", 0},
        {"\xE0\x9F\xBF", 0},             // overlong three-byte form
        {"\xE0\xA0\x80", std::string::npos},
        {"\xED\x9F\xBF", std::string::npos},
        {"\xED\xA0\x80", 0},             // a surrogate
        {"\xEF\xBF\xBF", std::string::npos},
        {"\xF0\x8F\xBF\xBF", 0},         // overlong four-byte form
        {"\xF0\x90\x80\x80", std::string::npos},
        {"\xF4\x8F\xBF\xBF", std::string::npos},  // U+10FFFF
        {"\xF4\x90\x80\x80", 0},                  // past it
        {"\xF5\x80\x80\x80", 0},
        {"ab\xE2\x82", 2},               // cut short at the end
        {"ab\xE2\x82\xAC", std::string::npos},
        {"ok\xE2\x82x", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(invalidUtf8At(c.text), c.bad) << c.text;
    // Long runs of ASCII: a bad byte or a good character anywhere in them,
    // at every offset from the run's start and from the text's end.
    for (std::size_t before = 0; before < 20; ++before)
        for (std::size_t after = 0; after < 20; ++after) {
            const std::string head(before, 'k'), tail(after, '7');
            EXPECT_EQ(invalidUtf8At(head + "\x80" + tail), before) << before << "+" << after;
            EXPECT_EQ(invalidUtf8At(head + "\xE2\x82\xAC" + tail + "\xC2"), before + 3 + after);
            EXPECT_EQ(invalidUtf8At(head + "\xE2\x82\xAC" + tail), std::string::npos);
        }
    // A sequence cut by the text's end, whatever bytes lie beyond it.
    const std::string euro = "ab\xE2\x82\xAC";
    EXPECT_EQ(invalidUtf8At(std::string_view(euro).substr(0, 4)), 2u);
    EXPECT_EQ(invalidUtf8At(std::string_view(euro).substr(0, 3)), 2u);
    EXPECT_EQ(lineAndColumn("ab\ncd\nef", 0), "rivillä 1, sarakkeessa 1");
    EXPECT_EQ(lineAndColumn("ab\ncd\nef", 2), "rivillä 1, sarakkeessa 3");
    EXPECT_EQ(lineAndColumn("ab\ncd\nef", 3), "rivillä 2, sarakkeessa 1");
    EXPECT_EQ(lineAndColumn("ab\ncd\nef", 7), "rivillä 3, sarakkeessa 2");
}

TEST(CsvDialect, CellsSeparatorAndLines)
{
    const struct {
        const char* line;
        char separator;
        bool ok;
        std::vector<std::string> cells;
    } cases[] = {
        {"a;b", ';', true, {"a", "b"}},
        {" a ; b ", ';', true, {"a", "b"}},
        {"a;", ';', true, {"a", ""}},
        {"", ';', true, {""}},
        {"\"a;b\";c", ';', true, {"a;b", "c"}},
        {" \"a \"\"b\"\"\" ;c", ';', true, {"a \"b\"", "c"}},
        {"\"\"", ',', true, {""}},
        {"\"50,5\",x", ',', true, {"50,5", "x"}},
        {"a\t\tb", '\t', true, {"a", "", "b"}},
        {"\"a", ';', false, {}},
        {"a;\"b\"\"", ';', false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> cells{"before"};
        EXPECT_EQ(splitCsvLine(c.line, c.separator, cells), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(cells, c.cells) << c.line;
        }
    }
    EXPECT_EQ(csvSeparator("a,b"), ',');
    EXPECT_EQ(csvSeparator("a,b;c"), ';');
    EXPECT_EQ(csvSeparator("a;b\tc"), '\t');
    EXPECT_EQ(csvSeparator("\"a;b\",c"), ',') << "a separator in quotes is text";
    EXPECT_EQ(csvSeparator("abc"), ',');

    std::vector<CsvLine> lines;
    int bad = 0;
    std::string reason;
    ASSERT_TRUE(csvLines("\xEF\xBB\xBFx;1\r\n\r\n \t\ny;2", lines, bad, reason));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[0].text, "x;1");
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].text, "y;2");
    EXPECT_FALSE(csvLines("x\ny\xFF\n", lines, bad, reason));
    EXPECT_EQ(bad, 2);
    EXPECT_FALSE(csvLines(std::string("x\n\ny\0", 5), lines, bad, reason));
    EXPECT_EQ(bad, 3);
    EXPECT_NE(reason.find("NUL"), std::string::npos);

    EXPECT_TRUE(csvHeaderRow({"paalu", "12"}, {"paalu"}));
    EXPECT_TRUE(csvHeaderRow({"PAALU"}, {"paalu"})) << "names in any case";
    EXPECT_TRUE(csvHeaderRow({"Tie", "km"}, {"paalu"}));
    EXPECT_FALSE(csvHeaderRow({"Tie", "0"}, {"paalu"})) << "one number makes a row";
    EXPECT_EQ(csvColumnNamed({"a", "E", "paalu"}, {"paalu", "e"}), 2) << "the names tried in order";
    EXPECT_EQ(csvColumnNamed({"a", "b"}, {"paalu"}), -1);
}

TEST(WholeFile, TheCapIsReachedExactlyAndOnlyRegularFilesAreRead)
{
    TempDir dir;
    const std::string path = dir / "f.csv";
    std::string text, reason;

    writeFile(path, std::string(100, 'x'));
    ASSERT_TRUE(readWholeFile(path, 100, text, reason)) << reason;
    EXPECT_EQ(text, std::string(100, 'x'));
    text = "before";
    EXPECT_FALSE(readWholeFile(path, 99, text, reason));
    EXPECT_EQ(reason, "se on suurempi kuin 99 tavua");
    EXPECT_EQ(text, "before");
    EXPECT_FALSE(readWholeFile(path, 0, text, reason));

    writeFile(path, "");
    EXPECT_TRUE(readWholeFile(path, 0, text, reason)) << "an empty file is within any cap";
    EXPECT_EQ(text, "");

    writeFile(path, "ok\nä\xFF");
    EXPECT_FALSE(readWholeFile(path, 1 << 20, text, reason));
    EXPECT_EQ(reason, "se ei ole UTF-8-tekstiä (virheellinen tavu rivillä 2, sarakkeessa 3)");

    EXPECT_FALSE(readWholeFile(dir / "puuttuu", 100, text, reason));
    EXPECT_EQ(reason, "tiedostoa ei ole");
    EXPECT_FALSE(readWholeFile(dir.path(), 100, text, reason));
    EXPECT_EQ(reason, "se on kansio");
    const std::string fifo = dir / "putki";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readWholeFile(fifo, 100, text, reason)) << "a named pipe is not waited on";
    EXPECT_EQ(reason, "se ei ole tavallinen tiedosto");
    EXPECT_FALSE(readWholeFile("/dev/zero", 100, text, reason));
    EXPECT_EQ(reason, "se ei ole tavallinen tiedosto");
    EXPECT_EQ(text, "");
}

}  // namespace
