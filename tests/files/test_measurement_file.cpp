// Tests of the bearing measurement's CSV reader: separators, decimal commas,
// headers by name and columns by position, and a table of bad files, each
// refused with a message naming the file and the line and leaving the
// points as they were; then reading from disk.
#include "measurement_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

// Turns the read points into station and bearing pairs, so the whole result can be compared with
// one EXPECT_EQ and printed in full when it differs.
Points pairs(const std::vector<MeasurementPoint>& p)
{
    Points out;
    for (const MeasurementPoint& q : p)
        out.push_back({q.station, q.bearing});
    return out;
}

struct Good {
    const char* what;
    const char* text;
    Points points;
};

TEST(MeasurementFile, ReadsTheAcceptedForms)
{
    // Each case's text is read as a whole file, and its points are listed in file order. With
    // commas as separators, "0,50,5" splits into three cells, and the first two give (0, 50). A
    // km+m station is kilometres times 1000 plus metres: "1+250,5" is 1000 + 250.5 = 1250.5, and
    // "-0+010,5" is -10.5. Rows whose cells are all empty are passed over.
    const Good cases[] = {
        {"comma, no header", "0,50\n50,62.5\n100,70\n", {{0, 50}, {50, 62.5}, {100, 70}}},
        {"semicolon, decimal comma, header", "station_m;bearing_MNm2\n0;50,5\n50,5;60\n",
         {{0, 50.5}, {50.5, 60}}},
        {"tab, Finnish header in other order, extra columns",
         "huom\tkantavuus\tpaalu\tlämpö\nA\t45,0\t100\t12\nB\t55\t150\t13\n",
         {{100, 45}, {150, 55}}},
        {"header E and station, quoted, BOM, CRLF, blank lines",
         "\xEF\xBB\xBF\"Station\",\"E\"\r\n\r\n10,30\r\n20,40\r\n\r\n", {{10, 30}, {20, 40}}},
        {"unknown header: first two numeric columns", "tie;km;arvo\nMt 1;0;80\nMt 1;50;90\n",
         {{0, 80}, {50, 90}}},
        {"no header, text column first", "a,0,80,x\nb,50,90,y\n", {{0, 80}, {50, 90}}},
        {"exponent, plus sign and negative station", "-100,+8e1\n0,1.5E2\n", {{-100, 80}, {0, 150}}},
        {"decimal comma under commas is a column of its own", "0,50,5\n50,60,5\n",
         {{0, 50}, {50, 60}}},
        {"quoted cells hold the separator and a decimal comma",
         "\"paalu\",\"kantavuus\",\"huom\"\n\"0\",\"50,5\",\"a, b\"\n\"50\",\"61\",\"sanoi \"\"x\"\"\"\n",
         {{0, 50.5}, {50, 61}}},
        {"one point", "paalu;kantavuus\n0;42\n", {{0, 42}}},
        {"stations as km+m", "paalu;kantavuus\n0+000;40\n0+050;45,5\n1+250,5;50\n",
         {{0, 40}, {50, 45.5}, {1250.5, 50}}},
        {"km+m found as a number column without a header", "0+950\t40\n1+000\t41\n", {{950, 40}, {1000, 41}}},
        {"km+m before the zero point", "-0+010,5;40\n0+000;41\n", {{-10.5, 40}, {0, 41}}},
        {"a station of -0 reads as 0", "-0;40\n1;41\n", {{0, 40}, {1, 41}}},
        {"empty spreadsheet rows", "paalu;kantavuus\n0;40\n;\n;;\n50;41\n", {{0, 40}, {50, 41}}},
    };
    // SCOPED_TRACE labels any failure with the case's name. The error text is streamed, so a
    // refused good file shows why it was refused.
    for (const Good& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MeasurementPoint> points;
        std::string error;
        EXPECT_TRUE(measurementFromText(c.text, "m.csv", points, error)) << error;
        EXPECT_EQ(pairs(points), c.points);
    }
}

// One file the reader must refuse, with the words its message must hold.
struct Bad {
    const char* what;
    const char* text;
    int line;             // 0: the message names no line
    const char* because;  // a part of the message
};

TEST(MeasurementFile, RefusesBadFilesNamingTheFileAndLine)
{
    const Bad cases[] = {
        {"empty file", "", 0, "ei ole mittauspisteitä"},
        {"header only", "paalu;kantavuus\n", 0, "ei ole mittauspisteitä"},
        {"row with no number", "0,50\nabc,def\n100,60\n", 2, "paalu ei ole luku"},
        {"bearing text", "paalu;kantavuus\n0;50\n50;-\n", 3, "kantavuus ei ole luku"},
        {"sign after a sign", "paalu;kantavuus\n0;50\n50;+-5\n", 3, "kantavuus ei ole luku"},
        {"station sign after a sign", "0;50\n+-5;60\n", 2, "paalu ei ole luku"},
        {"hex station", "0;50\n0x10;60\n", 2, "paalu ei ole luku"},
        {"km+m with 1000 m", "0+900;50\n0+1000;60\n", 2, "paalu ei ole luku"},
        {"km+m with fractional km", "0+900;50\n1,5+100;60\n", 2, "paalu ei ole luku"},
        {"km+m with a signed metre part", "0+900;50\n1+-5;60\n", 2, "paalu ei ole luku"},
        {"empty station with a bearing", "paalu;kantavuus\n0;50\n;60\n", 3, "paalu ei ole luku"},
        {"station not a number where the bearing is missing", "paalu;kantavuus\n0;50\nx;\n", 3,
         "paalu ei ole luku"},
        {"km+m station equal to the metres before it", "paalu;kantavuus\n1000;50\n1+000;60\n", 3,
         "paalu ei kasva"},
        {"every bearing missing", "paalu;kantavuus\n0;\n50;\n", 0, "puuttuu kantavuus"},
        {"open quote", "paalu;kantavuus\n0;\"50\n", 2, "lainausmerkki jää auki"},
        {"station equal", "0,50\n50,60\n50,70\n", 3, "paalu ei kasva"},
        {"station decreasing", "0,50\n\n100,60\n90,70\n", 4, "paalu ei kasva"},
        {"bearing zero", "0;50\n50;0\n", 2, "kantavuus ei ole positiivinen"},
        {"bearing negative", "0;50\n50;-3,5\n", 2, "kantavuus ei ole positiivinen"},
        {"infinite", "0,50\n50,inf\n", 2, "kantavuus ei ole luku"},
        {"not a number", "0,50\nnan,60\n", 2, "paalu ei ole luku"},
        {"number with trailing text", "0,50\n50,60kN\n", 2, "kantavuus ei ole luku"},
        {"huge bearing", "0,50\n50,1e12\n", 2, "liian suuri"},
        {"no two numbers on the first data row", "tie,paalu\nx,0\n", 2, "kahta lukua"},
        {"invalid UTF-8", "0,50\n50,60 \xFF\n", 2, "UTF-8"},
        {"overlong UTF-8", "paalu;kantavuus\xC0\xAF\n0;50\n", 1, "UTF-8"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // The points start with a sentinel pair, so the last check can show that a refused file
        // leaves the caller's vector exactly as it was.
        std::vector<MeasurementPoint> points = {{1, 2}};
        std::string error;
        EXPECT_FALSE(measurementFromText(c.text, "kylätie.csv", points, error));
        // Every message must name the file, whatever the fault.
        EXPECT_NE(error.find("kylätie.csv"), std::string::npos) << error;
        EXPECT_NE(error.find(c.because), std::string::npos) << error;
        // A fault tied to a row must say "rivi N:". A fault of the whole file must not contain
        // "rivi " at all.
        if (c.line > 0)
            EXPECT_NE(error.find("rivi " + std::to_string(c.line) + ":"), std::string::npos) << error;
        else
            EXPECT_EQ(error.find("rivi "), std::string::npos) << error;
        EXPECT_EQ(pairs(points), (Points{{1, 2}}));
    }
}

// An empty bearing cell is a missing reading: its point is left out and its
// line told, whatever the separator and wherever the row stands.
TEST(MeasurementFile, AMissingBearingSkipsThePointAndNamesItsLine)
{
    // Each case gives the points kept and the line numbers reported through the optional
    // skipped-lines output. A line whose bearing cell is missing entirely counts the same as one
    // whose cell is empty.
    const struct {
        const char* what;
        const char* text;
        Points points;
        std::vector<int> skipped;
    } cases[] = {
        {"none missing", "paalu;kantavuus\n0;50\n50;60\n", {{0, 50}, {50, 60}}, {}},
        {"one in the middle", "paalu;kantavuus\n0;50\n50;\n100;60\n", {{0, 50}, {100, 60}}, {3}},
        {"the last, its cell not written", "paalu;kantavuus\n0;50\n50\n", {{0, 50}}, {3}},
        {"the first, without a header, columns from the next row", "0,\n\n50,60\n100,61\n",
         {{50, 60}, {100, 61}}, {1}},
        {"blanks and quotes count as empty", "paalu\tkantavuus\n0\t \n50\t\"\"\n100\t70\n", {{100, 70}},
         {2, 3}},
        {"a skipped station need not increase", "paalu;kantavuus\n100;50\n100;\n150;55\n",
         {{100, 50}, {150, 55}}, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MeasurementPoint> points;
        // The sentinel -1 must vanish, which shows the reader replaces the list instead of
        // appending to it.
        std::vector<int> skipped = {-1};
        std::string error;
        EXPECT_TRUE(measurementFromText(c.text, "m.csv", points, error, &skipped)) << error;
        EXPECT_EQ(pairs(points), c.points);
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST(MeasurementFile, TheSkippedPointsNoteCountsAndNamesTheLines)
{
    // An empty list of lines gives an empty note. The wording changes between one point and
    // several.
    EXPECT_EQ(skippedPointsNote("m.csv", {}), "");
    EXPECT_EQ(skippedPointsNote("m.csv", {4}),
              "Mittaustiedostosta \u201Cm.csv\u201D ohitettiin 1 piste, jolta puuttuu kantavuus: rivi 4.");
    EXPECT_EQ(skippedPointsNote("m.csv", {4, 9}),
              "Mittaustiedostosta \u201Cm.csv\u201D ohitettiin 2 pistettä, joilta puuttuu kantavuus: rivit 4, 9.");
    // Ten lines named, the eleventh counted.
    EXPECT_EQ(lineNumbersText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "rivit 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    // Past ten lines, only the first ten are written out and the rest are given as a count: here
    // 11 lines give ten numbers and "ja 1 muuta".
    EXPECT_EQ(lineNumbersText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "rivit 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ja 1 muuta");
}

TEST(MeasurementFile, NulByteIsRefused)
{
    std::vector<MeasurementPoint> points;
    std::string error;
    // The length 11 is passed so the embedded NUL stays in the string: "0,50\n" is 5 bytes and
    // "5\0,60\n" is 6.
    EXPECT_FALSE(measurementFromText(std::string("0,50\n5\0,60\n", 11), "m.csv", points, error));
    EXPECT_NE(error.find("rivi 2:"), std::string::npos) << error;
    EXPECT_TRUE(points.empty());
}

TEST(MeasurementFile, ReadsFromDiskAndNamesAMissingFile)
{
    // mkdtemp replaces the X's in place, so afterwards dir holds the real directory's path, which
    // is used for cleanup at the end.
    char dir[] = "/tmp/ruvelko-measurement-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/mittaus.csv";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before it is read.
    std::ofstream(path) << "paalu;kantavuus\n0;55,5\n50;61\n";
    std::vector<MeasurementPoint> points;
    std::string error;
    EXPECT_TRUE(readMeasurementFile(path, points, error)) << error;
    EXPECT_EQ(pairs(points), (Points{{0, 55.5}, {50, 61}}));

    std::ofstream(path) << "paalu;kantavuus\n0;55,5\n0;61\n";
    EXPECT_FALSE(readMeasurementFile(path, points, error));
    // The message quotes the path and then gives the line, so the closing quote mark is followed
    // at once by ", rivi 3:".
    EXPECT_NE(error.find(path + "\xE2\x80\x9D, rivi 3:"), std::string::npos) << error;
    // Still the two points from the successful read above: a refused file does not clear them.
    EXPECT_EQ(points.size(), 2u);

    // The file is removed, so the next read meets a path that does not exist.
    std::remove(path.c_str());
    EXPECT_FALSE(readMeasurementFile(path, points, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("ei voi avata: tiedostoa ei ole"), std::string::npos) << error;

    // A named pipe is refused at once, not waited on for a writer.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // The refusal here comes from the kind of file, not from its contents.
    EXPECT_FALSE(readMeasurementFile(path, points, error));
    EXPECT_NE(error.find("ei ole tavallinen tiedosto"), std::string::npos) << error;
    std::remove(path.c_str());
    // rmdir works only on an empty directory, so the FIFO is removed first.
    rmdir(dir);
}

}  // namespace
