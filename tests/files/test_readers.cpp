// The readers' shared pieces, each rule at its limit: the plain number
// reader (signs, separators, exponent, length), the UTF-8 check at the edges
// of every sequence range, the CSV dialect's lines, separator and cells,
// its quoting and the round trip of what it writes, and
// the whole-file reader's cap, kinds of file and encoding.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "csv_dialect.h"
#include "number_text.h"
#include "test_files.h"
#include "utf8_text.h"
#include "whole_file.h"

namespace {

TEST(PlainNumber, ReadsWhatADesignerTypesAndNothingElse)
{
    // readPlainNumber takes a point or a comma as the decimal mark, one optional leading sign, and
    // an exponent. It refuses hex, inf, nan, trailing text, and a value that overflows or
    // underflows, such as 1e400 or 1e-400. Blanks and tabs around the number are allowed. Under
    // Sign::NonNegative, "-0" and "-0,0" are refused for their sign even though their value is
    // zero. The largest finite double is read exactly.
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
        // v starts at -7, so each refused case can show that the output is left untouched.
        double v = -7;
        EXPECT_EQ(readPlainNumber(c.text, v, c.sign), c.ok) << '"' << c.text << '"';
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -7) << c.text << ": a refused text leaves the value";
    }
    double v = -7;
    // Under Sign::Any, "-0" is accepted and stored as positive zero.
    ASSERT_TRUE(readPlainNumber("-0", v, Sign::Any));
    EXPECT_FALSE(std::signbit(v)) << "-0 reads as 0";
}

TEST(PlainNumber, SixtyFourCharactersAreTheLongestText)
{
    // One digit, 61 zeros and ".5" make 1 + 61 + 2 = 64 characters. The half is lost against 1e61,
    // hence EXPECT_DOUBLE_EQ.
    const std::string longest = "1" + std::string(61, '0') + ".5";  // 64 characters
    double v = 0;
    EXPECT_TRUE(readPlainNumber(longest, v));
    EXPECT_DOUBLE_EQ(v, 1e61);
    EXPECT_TRUE(readPlainNumber("  " + longest + "  ", v)) << "blanks around it do not count";
    // One more leading digit makes 65 characters, which is over the limit.
    EXPECT_FALSE(readPlainNumber("1" + longest, v));
}

// Any finite double printed in full, with a point or a comma, reads back as
// itself.
TEST(PlainNumber, EveryPrintedDoubleReadsBack)
{
    // The fixed seed makes the 2000 values the same on every run.
    std::mt19937_64 rng(26);
    std::uniform_real_distribution<double> exponent(-300, 300);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int n = 0; n < 2000; ++n) {
        // A mantissa in (-10, 10) times 10 to a power in (-300, 300) spans values of either sign
        // up to about 1e301.
        const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        char buf[64];
        // %.17g prints enough significant digits for every finite double to read back exactly.
        std::snprintf(buf, sizeof buf, "%.17g", x);
        std::string text = buf;
        // Every odd-numbered value has its point turned into a comma, so both decimal marks are
        // covered.
        if (n % 2)
            for (char& c : text)
                if (c == '.')
                    c = ',';
        double v = 0;
        ASSERT_TRUE(readPlainNumber(text, v)) << text;
        EXPECT_EQ(v, x) << text;
        double unsignedValue = 0;
        // Under Sign::NonNegative, the same text must be accepted exactly when the value is not
        // negative.
        EXPECT_EQ(readPlainNumber(text, unsignedValue, Sign::NonNegative), x >= 0) << text;
    }
}

TEST(Utf8, EachSequenceRangeIsCheckedAtItsEdges)
{
    // invalidUtf8At returns the byte offset where the first bad sequence starts, or npos. The
    // cases sit on each side of the limits of every sequence length: overlong forms, surrogates,
    // and code points past U+10FFFF are refused at their lead byte.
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
            // The three-byte euro sign moves the final stray lead byte to offset before + 3 +
            // after.
            EXPECT_EQ(invalidUtf8At(head + "\xE2\x82\xAC" + tail + "\xC2"), before + 3 + after);
            EXPECT_EQ(invalidUtf8At(head + "\xE2\x82\xAC" + tail), std::string::npos);
        }
    // A sequence cut by the text's end, whatever bytes lie beyond it.
    const std::string euro = "ab\xE2\x82\xAC";
    // The views cut the euro sign after two bytes or after one, even though its remaining bytes
    // still follow in memory, so the check must stop at the view's end and report the cut sequence
    // at offset 2.
    EXPECT_EQ(invalidUtf8At(std::string_view(euro).substr(0, 4)), 2u);
    EXPECT_EQ(invalidUtf8At(std::string_view(euro).substr(0, 3)), 2u);
    EXPECT_EQ(lineAndColumn("ab\ncd\nef", 0), "rivillä 1, sarakkeessa 1");
    EXPECT_EQ(lineAndColumn("ab\ncd\nef", 2), "rivillä 1, sarakkeessa 3");
    EXPECT_EQ(lineAndColumn("ab\ncd\nef", 3), "rivillä 2, sarakkeessa 1");
    EXPECT_EQ(lineAndColumn("ab\ncd\nef", 7), "rivillä 3, sarakkeessa 2");
}

// A text mended for print: each byte that starts no well-formed sequence
// becomes one U+FFFD, everything well formed stays as it was, and the
// result is always well formed.
TEST(Utf8, PrintedTextsGetAReplacementCharacterPerStrayByte)
{
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string text, printed;
    } cases[] = {
        {"Kantavuus ä €", "Kantavuus ä €"},
        {"", ""},
        {"Tie \xFF\xFE 12", "Tie " + r + r + " 12"},
        {"Sora \xC3", "Sora " + r},                // cut short at the end
        {"tie\xE4.ruvelko", "tie" + r + ".ruvelko"},  // a Latin-1 letter
        {"\xE2\x82x\xE2\x82\xAC", r + r + "x€"},  // a stray lead, then its continuation alone
        {"\xED\xA0\x80", r + r + r},                 // a surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(withReplacementCharacters(c.text), c.printed) << c.text;
    // Texts of 0 to 11 bytes, mostly bytes from 0x80 to 0xFF with about a quarter 'a', so stray,
    // partial and accidentally valid sequences all turn up.
    std::mt19937 random(26);
    for (int n = 0; n < 2000; ++n) {
        std::string bytes(random() % 12, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 4 == 0 ? 'a' : 0x80 + random() % 0x80);
        const std::string printed = withReplacementCharacters(bytes);
        // Whatever the input, the printed text must itself be well-formed UTF-8. Input that is
        // already well formed must come back unchanged.
        EXPECT_TRUE(validUtf8(printed)) << bytes;
        if (validUtf8(bytes)) {
            EXPECT_EQ(printed, bytes);
        }
    }
}

TEST(CsvDialect, CellsSeparatorAndLines)
{
    // splitCsvLine trims blanks outside quotes but keeps them inside. An empty line is one empty
    // cell, and a doubled quote inside quotes stands for one quote. A quote left open makes the
    // split fail.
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
        // The output starts with a leftover cell, so a successful split must replace the whole
        // vector. After a failure the cells are not checked.
        std::vector<std::string> cells{"before"};
        EXPECT_EQ(splitCsvLine(c.line, c.separator, cells), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(cells, c.cells) << c.line;
        }
    }
    // In these cases a semicolon outranks a comma and a tab outranks a semicolon. Separators
    // inside quotes and rows after the first are ignored, and a row with none gives the comma.
    EXPECT_EQ(csvSeparator("a,b"), ',');
    EXPECT_EQ(csvSeparator("a,b;c"), ';');
    EXPECT_EQ(csvSeparator("a;b\tc"), '\t');
    EXPECT_EQ(csvSeparator("\"a;b\",c"), ',') << "a separator in quotes is text";
    EXPECT_EQ(csvSeparator("abc"), ',');
    EXPECT_EQ(csvSeparator("\"a\nb;c\"\tx\nd;e"), '\t') << "the first row goes on in quotes";
    EXPECT_EQ(csvSeparator("a,b\nc;d"), ',') << "only the first row";

    std::vector<CsvRow> rows;
    char separator = 0;
    CsvFault fault;
    ASSERT_TRUE(readCsv("\xEF\xBB\xBFx;1\r\n\r\n \t\ny;2", rows, separator, fault));
    EXPECT_EQ(separator, ';');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"x", "1"}));
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"y", "2"}));
    EXPECT_FALSE(readCsv("x\ny\xFF\n", rows, separator, fault));
    EXPECT_EQ(fault.line, 2);
    EXPECT_FALSE(fault.openQuote);
    EXPECT_FALSE(readCsv(std::string("x\n\ny\0", 5), rows, separator, fault));
    EXPECT_EQ(fault.line, 3);
    EXPECT_NE(fault.reason.find("NUL"), std::string::npos);
    // An unclosed quote is reported at the line where it opened, even though it runs on to the end
    // of the text.
    EXPECT_FALSE(readCsv("a;b\n\"x\n\n", rows, separator, fault));
    EXPECT_EQ(fault.line, 2);
    EXPECT_TRUE(fault.openQuote);
    EXPECT_EQ(fault.reason, "lainausmerkki jää auki");

    // In these cases a row naming a known column is a header even with a number in it, while a row
    // with no known name is a header only if none of its cells is a number.
    EXPECT_TRUE(csvHeaderRow({"paalu", "12"}, {"paalu"}));
    EXPECT_TRUE(csvHeaderRow({"PAALU"}, {"paalu"})) << "names in any case";
    EXPECT_TRUE(csvHeaderRow({"Tie", "km"}, {"paalu"}));
    EXPECT_FALSE(csvHeaderRow({"Tie", "0"}, {"paalu"})) << "one number makes a row";
    // The names are tried in the order given: "paalu" at index 2 is found before "e" at index 1 is
    // tried.
    EXPECT_EQ(csvColumnNamed({"a", "E", "paalu"}, {"paalu", "e"}), 2) << "the names tried in order";
    EXPECT_EQ(csvColumnNamed({"a", "b"}, {"paalu"}), -1);
}

// A quoted cell goes on over line breaks; the rows after it keep the
// numbers of their own lines.
TEST(CsvDialect, AQuotedCellHoldsLineBreaks)
{
    std::vector<CsvRow> rows;
    char separator = 0;
    CsvFault fault;
    ASSERT_TRUE(readCsv("name,note\r\n\"two\r\nlines\",\" a\n\n b \"\r\n\r\nlast,\"\"\"\"\n", rows, separator, fault));
    EXPECT_EQ(separator, ',');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"two\r\nlines", " a\n\n b "}));
    EXPECT_EQ(rows[2].line, 7);
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"last", "\""}));
}

TEST(CsvDialect, FieldsAreQuotedWhenTheyMustBe)
{
    // A field is quoted when it holds the separator, a quote, CR or LF, or a blank at either end,
    // or when it is the only field and empty. The Finnish style uses ';' and writes a plain
    // decimal with a comma ("-12.50" becomes "-12,50", ".5" becomes ",5"), but leaves "1.2.3",
    // "1e3" and "+1.5" as they are. The last style ends its row with a bare LF.
    const struct {
        std::vector<std::string> fields;
        CsvStyle style;
        const char* written;
    } cases[] = {
        {{"a", "b c", "-12.50"}, {}, "a,b c,-12.50\r\n"},
        {{"a", "b c", "-12.50"}, kFinnishCsv, "a;b c;-12,50\r\n"},
        {{"1,5", "x;y"}, {}, "\"1,5\",x;y\r\n"},
        {{"1,5", "x;y"}, kFinnishCsv, "1,5;\"x;y\"\r\n"},
        {{"say \"hi\"", "two\nlines", "cr\r"}, {}, "\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\"\r\n"},
        {{" lead", "trail\t", "in side"}, {}, "\" lead\",\"trail\t\",in side\r\n"},
        {{""}, {}, "\"\"\r\n"},
        {{"", ""}, {}, ",\r\n"},
        {{"1.2.3", "-", ".5", "-.5", "1e3", "+1.5"}, kFinnishCsv, "1.2.3;-;,5;-,5;1e3;+1.5\r\n"},
        {{"2", "", ""}, {',', false, false, false}, "2,,\n"},
    };
    for (const auto& c : cases) {
        // The output starts with text already in it, so the check shows that rows are appended to
        // it rather than replacing it.
        std::string out = "before|";
        appendCsvRow(out, c.fields, c.style);
        EXPECT_EQ(out, std::string("before|") + c.written);
    }
    // Only the Finnish style starts its file with a BOM.
    EXPECT_EQ(csvStart(kFinnishCsv), "\xEF\xBB\xBF");
    EXPECT_EQ(csvStart({}), "");
}

// Random rows of random texts, written in either style after a header and
// read back: the same cells, a decimal number's point turned into a comma
// by the Finnish style.
TEST(CsvDialect, WhatIsWrittenReadsBackCellForCell)
{
    // The pieces mix separators, quotes, both kinds of line break, signs, multi-byte characters
    // and number-like texts, so random joins of them exercise quoting and the decimal-comma
    // rewrite.
    const std::vector<std::string> pieces = {
        "a", "Z", "0", "7", ".", ",", ";", "\t", " ", "\"", "\"\"", "\r", "\n", "\r\n", "-", "+", "e",
        "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "12,5", "-3.25", "1+250,5", "KaM #0-32"};
    std::mt19937 rng(2612);
    const auto randomText = [&] {
        std::string text;
        for (int n = static_cast<int>(rng() % 6); n > 0; --n)
            text += pieces[rng() % pieces.size()];
        return text;
    };
    // The cell the reader gives back for a written text, worked out by hand.
    const auto expected = [](const std::string& text, bool decimalComma) {
        const bool digit = text.find_first_of("0123456789") != std::string::npos;
        const std::string body = !text.empty() && text[0] == '-' && text.size() > 1 ? text.substr(1) : text;
        const bool number = digit && body.find_first_not_of("0123456789.") == std::string::npos &&
                            std::count(body.begin(), body.end(), '.') <= 1;
        std::string out = text;
        if (decimalComma && number)
            std::replace(out.begin(), out.end(), '.', ',');
        return out;
    };
    // The three styles are the default, the Finnish style, and the comma style with bare LF
    // endings.
    for (const CsvStyle& style : {CsvStyle{}, kFinnishCsv, CsvStyle{',', false, false, false}}) {
        for (int round = 0; round < 300; ++round) {
            // The first row of three plain cells holds the style's separator twice and nothing
            // quoted, so the separator the reader detects is the style's own. A one-cell first row
            // would give the comma default.
            std::vector<std::vector<std::string>> written = {{"material", "note", "value"}};
            for (int r = 1 + static_cast<int>(rng() % 5); r > 0; --r) {
                std::vector<std::string> row(1 + rng() % 4);
                for (std::string& cell : row)
                    cell = randomText();
                written.push_back(row);
            }
            // The file starts as the style would, with a BOM for the Finnish style, before the
            // header and rows are appended.
            std::string text = csvStart(style);
            for (const auto& row : written)
                appendCsvRow(text, row, style);
            std::vector<CsvRow> rows;
            char separator = 0;
            CsvFault fault;
            ASSERT_TRUE(readCsv(text, rows, separator, fault)) << text;
            EXPECT_EQ(separator, style.separator);
            ASSERT_EQ(rows.size(), written.size()) << text;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                ASSERT_EQ(rows[r].cells.size(), written[r].size()) << text;
                for (std::size_t c = 0; c < written[r].size(); ++c)
                    EXPECT_EQ(rows[r].cells[c], expected(written[r][c], style.decimalComma)) << text;
            }
        }
    }
}

TEST(WholeFile, TheCapIsReachedExactlyAndOnlyRegularFilesAreRead)
{
    TempDir dir;
    const std::string path = dir / "f.csv";
    std::string text, reason;

    writeFile(path, std::string(100, 'x'));
    // A file of exactly 100 bytes fits a cap of 100. With a cap of 99 it is refused, the message
    // gives the cap, and text keeps its old value.
    ASSERT_TRUE(readWholeFile(path, 100, text, reason)) << reason;
    EXPECT_EQ(text, std::string(100, 'x'));
    text = "before";
    EXPECT_FALSE(readWholeFile(path, 99, text, reason));
    EXPECT_EQ(reason, "se on suurempi kuin 99 tavua");
    EXPECT_EQ(text, "before");
    // A cap of 0 refuses any file that is not empty.
    EXPECT_FALSE(readWholeFile(path, 0, text, reason));

    writeFile(path, "");
    EXPECT_TRUE(readWholeFile(path, 0, text, reason)) << "an empty file is within any cap";
    EXPECT_EQ(text, "");

    writeFile(path, "ok\nä\xFF");
    EXPECT_FALSE(readWholeFile(path, 1 << 20, text, reason));
    EXPECT_EQ(reason, "se ei ole UTF-8-tekstiä (virheellinen tavu rivillä 2, sarakkeessa 3)");

    EXPECT_FALSE(readWholeFile(dir / "puuttuu", 100, text, reason));
    EXPECT_EQ(reason, "tiedostoa ei ole");
    // A directory, a FIFO and a character device each give their own reason, and none of them is
    // read. /dev/zero would never end.
    EXPECT_FALSE(readWholeFile(dir.path(), 100, text, reason));
    EXPECT_EQ(reason, "se on kansio");
    const std::string fifo = dir / "putki";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readWholeFile(fifo, 100, text, reason)) << "a named pipe is not waited on";
    EXPECT_EQ(reason, "se ei ole tavallinen tiedosto");
    EXPECT_FALSE(readWholeFile("/dev/zero", 100, text, reason));
    EXPECT_EQ(reason, "se ei ole tavallinen tiedosto");
    // Still the empty text read successfully earlier: none of the refusals since has changed it.
    EXPECT_EQ(text, "");
}

}  // namespace
