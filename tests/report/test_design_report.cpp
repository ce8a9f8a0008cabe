// The design record: the CSV of every table design read back cell by cell
// against the real window's fields, the PDF read with poppler's own tools
// (pdfinfo: one A4 page; pdftotext: every number in its row, the verdict and
// the title block; pdftoppm: the section's lines where the layout puts them
// and a capped modulus in red), the drawing scale and the named layers, the
// export from the window, outputs that cannot be written, and the one
// cross-section scene shared by the window and the report.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "command_line.h"
#include "design.h"
#include "design_file.h"
#include "design_report.h"
#include "design_report_layout.h"
#include "report_command.h"
#include "road_summary.h"
#include "section_scene.h"
#include "table_fill.h"
#include "target_check.h"
#include "paper_figures.h"
#include "pdf_words.h"
#include "picture_ops.h"
#include "ppm_raster.h"
#include "test_files.h"
#include "window_fixture.h"

namespace {

// A number as the page prints it: shown as computed, or typed and then with
// its column's two decimals ("150" as "150,00", "6,5" as "6,50"), on paper
// with a decimal comma.
std::string windowFigure(const NumberField& f)
{
    if (f.text == f.formatted)
        return f.text;
    std::string pointed = f.text;
    for (char& c : pointed)
        if (c == ',')
            c = '.';
    char* end = nullptr;
    const double v = std::strtod(pointed.c_str(), &end);
    if (end == pointed.c_str())
        return f.text;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
std::string printed(const NumberField& f)
{
    return onPaper(windowFigure(f));
}

// ------------------------------------------------------------- test support

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// An RFC 4180 reader, strict: fields separated by commas, records by CR LF,
// a quoted field with its quotes doubled.  False on anything else.
bool readCsv(const std::string& text, std::vector<std::vector<std::string>>& records)
{
    records.clear();
    std::vector<std::string> record;
    std::string field;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            while (true) {
                if (i >= text.size())
                    return false;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"')
                    return false;
                field += text[i++];
            }
        }
        if (i < text.size() && text[i] == ',') {
            record.push_back(field);
            field.clear();
            ++i;
        } else if (text.compare(i, 2, "\r\n") == 0) {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            i += 2;
        } else {
            return false;  // a bare LF or CR, or text after a closing quote
        }
    }
    return record.empty() && field.empty();
}

// The page drawn to a file by the program's own path.
struct WrittenReport {
    std::string path;
    bool written;
    std::string error;
};

WrittenReport writeReport(const TempDir& dir, const Design& d, const ReportSource& source,
                          const char* name = "record.pdf")
{
    WrittenReport r{dir.path() + "/" + name, false, {}};
    r.written = writeDesignReport(d, source, r.path, r.error);
    return r;
}

const double kDpi = 200.0;
int toPixel(double mm)
{
    return static_cast<int>(std::lround(mm / 25.4 * kDpi));
}

// The design a designer works out in the window: bearing class D with
// pavement class 3, the lower layers given their own thicknesses, the road
// length, width and slope typed, a name given.
class WorkedDesign : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        fill(4, 3);
        enter(win->thick3, "150");
        enter(win->thick4, "250");
        enter(win->roadLength, "250");
        enter(win->pavementWidth, "6.5");
        enter(win->ditchSlope, "3");
        win->kohde->value("Mt 123 Kylätie");
    }

    const ReportSource source{"kylatie.ruvelko", "14.3.2025"};
    TempDir dir;
};

// ------------------------------------------------------------- the CSV

const char kCsvHeader[] =
    "row,layer,material,modulus_MNm2,capped,thickness_mm,bearing_MNm2,volume_m3,"
    "mass_coefficient_tm3,mass_t\r\n";

class CsvOfTableDesigns : public WindowTest {};

// Every cell of the CSV of each table design is the text the window shows in
// that field after the same fill, and capped is the field's red.
TEST_F(CsvOfTableDesigns, EveryCellIsTheWindowsTextForItsField)
{
    for (int p = 1; p <= 4; ++p) {
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE("bearing class " + std::string(1, static_cast<char>('A' + k - 1)) +
                         ", pavement class " + std::to_string(p));
            fill(k, p);
            const std::string csv = designCsv(tableDesign(k, p));
            ASSERT_EQ(csv.compare(0, sizeof kCsvHeader - 1, kCsvHeader), 0) << csv;
            std::vector<std::vector<std::string>> rec;
            ASSERT_TRUE(readCsv(csv, rec)) << "not RFC 4180:\n" << csv;
            ASSERT_EQ(rec.size(), 7u) << "header, rows 1-5 and the totals";

            const PP_Input_Choice* const layers[] = {win->layer1, win->layer2, win->layer3, win->layer4,
                                                     win->layer5};
            const PP_Input_Choice* const maters[] = {win->mater1, win->mater2, win->mater3, win->mater4,
                                                     win->mater5};
            const PP_Input* const ymods[] = {win->ymod1, win->ymod2, win->ymod3, win->ymod4, win->ymod5};
            const PP_Input* const thicks[] = {win->thick1, win->thick2, win->thick3, win->thick4};
            const PP_Input* const bearings[] = {win->bearing1, win->bearing2, win->bearing3, win->bearing4};
            const PP_Input* const volumes[] = {win->volume1, win->volume2, win->volume3, win->volume4};
            const PP_Input* const coefs[] = {win->massCoef1, win->massCoef2, win->massCoef3, win->massCoef4};
            const PP_Input* const masses[] = {win->mass1, win->mass2, win->mass3, win->mass4};
            for (int i = 0; i < 4; ++i) {
                const std::vector<std::string> expected = {
                    std::to_string(i + 1), shown(layers[i]),   shown(maters[i]),
                    shown(ymods[i]),       ymods[i]->textcolor() == FL_RED ? "1" : "0",
                    shown(thicks[i]),      shown(bearings[i]), shown(volumes[i]),
                    shown(coefs[i]),       shown(masses[i])};
                EXPECT_EQ(rec[i + 1], expected) << "row " << i + 1;
            }
            const std::vector<std::string> subgrade = {"5", shown(layers[4]), shown(maters[4]),
                                                       shown(ymods[4]), "0", "", "", "", "", ""};
            EXPECT_EQ(rec[5], subgrade);
            const std::vector<std::string> totals = {"total", "", "", "", "", shown(win->thickTotal),
                                                     shown(win->bearingTotal), shown(win->volumeTotal), "",
                                                     shown(win->massTotal)};
            EXPECT_EQ(rec[6], totals);
        }
    }
}

// What a designer types may hold the separators: such a field is quoted, its
// quotes doubled, and it reads back as typed; the rest stays bare.
TEST(DesignCsv, QuotesTypedTextsThatHoldCommasOrQuotes)
{
    Design d = tableDesign(4, 3);
    d.mater[1].text = "Sora \"pesty\", 0/32";
    d.thick[0].text = "12,5";
    d.ymod[4].text = "\"";
    const std::string csv = designCsv(d);
    EXPECT_NE(csv.find(",\"Sora \"\"pesty\"\", 0/32\","), std::string::npos) << csv;
    EXPECT_NE(csv.find(",\"12,5\","), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n5,\"Pohjamaa, kes\xC3\xA4\",Hiekka,\"\"\"\",0,"), std::string::npos) << csv;
    std::vector<std::vector<std::string>> rec;
    ASSERT_TRUE(readCsv(csv, rec)) << csv;
    ASSERT_EQ(rec.size(), 7u);
    EXPECT_EQ(rec[2][2], d.mater[1].text);
    EXPECT_EQ(rec[1][5], "12,5");
    EXPECT_EQ(rec[5][3], "\"");
    EXPECT_EQ(rec[1][1], "Kulutus") << "a plain field is left bare";
    EXPECT_NE(csv.find("\r\n1,Kulutus,"), std::string::npos) << csv;
}

// ------------------------------------------------------------- the PDF

// One A4 portrait page, by poppler's own reading of the file.
TEST_F(WorkedDesign, PdfIsOneA4Page)
{
    const WrittenReport r = writeReport(dir, win->design(), source);
    ASSERT_TRUE(r.written) << r.error;
    const std::string info = outputOf("pdfinfo " + r.path + " 2>&1");
    EXPECT_NE(info.find("\nPages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           P\xC3\xA4\xC3\xA4llysrakenteen mitoitus \xE2\x80\x93 Mt 123 Kyl\xC3\xA4tie"),
              std::string::npos)
        << info;
    EXPECT_EQ(readFile(r.path).compare(0, 5, "%PDF-"), 0);
}

// The numbers of a table row, read from pdftotext's layout: the words after
// the material on the first line, at or after line `from`, that holds the
// row's number, layer type and material.
std::vector<std::string> numbersOfRow(const std::vector<std::string>& lines, size_t from,
                                      const std::string& number, const std::string& layer,
                                      const std::string& material, size_t* at = nullptr)
{
    for (size_t i = from; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::vector<std::string> words = wordsOf(line);
        const size_t layerAt = line.find(layer);
        const size_t materialAt = line.find(material, layerAt == std::string::npos ? 0 : layerAt + layer.size());
        if (words.empty() || words[0] != number || layerAt == std::string::npos ||
            materialAt == std::string::npos)
            continue;
        if (at)
            *at = i;
        return wordsOf(line.substr(materialAt + material.size()));
    }
    return {};
}

size_t lineWith(const std::vector<std::string>& lines, const std::string& text, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return lines.size();
}

// pdftotext finds every number of the design, each in its row and column
// order, the totals, the quantity inputs, the classes, the verdict and the
// title block.
TEST_F(WorkedDesign, TextHoldsEveryNumberInItsRowAndTheVerdict)
{
    const Design d = win->design();
    const WrittenReport r = writeReport(dir, d, source);
    ASSERT_TRUE(r.written) << r.error;
    const std::string text = outputOf("pdftotext -layout " + r.path + " -");
    const std::vector<std::string> lines = linesOf(text);

    for (const std::string& s : {std::string("Mt 123 Kyl\xC3\xA4tie"), std::string("kylatie.ruvelko"),
                                 std::string("14.3.2025"), std::string("Ruvelko 1.0"),
                                 std::string("Kantavuusluokka D (Hiekka), p\xC3\xA4\xC3\xA4llysrakenneluokka 3")})
        EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
    const std::string verdict = verdictOf(d).text;
    ASSERT_FALSE(verdict.empty());
    const size_t verdictAt = lineWith(lines, "Tavoitekantavuus");
    ASSERT_LT(verdictAt, lines.size()) << text;
    EXPECT_NE(lines[verdictAt].find(verdict), std::string::npos) << verdict << " in\n" << text;

    // The layer table comes before the heading of the quantities.
    const size_t quantitiesAt = lineWith(lines, "M\xC3\xA4\xC3\xA4r\xC3\xA4t");
    ASSERT_LT(quantitiesAt, lines.size()) << text;
    size_t row = 0;
    for (int i = 0; i < kRows; ++i) {
        const std::vector<std::string> expected =
            i < kLayerRows ? std::vector<std::string>{printed(d.ymod[i]), printed(d.thick[i]), printed(d.bearing[i])}
                           : std::vector<std::string>{printed(d.ymod[i])};
        EXPECT_EQ(numbersOfRow(lines, 0, std::to_string(i + 1), d.layer[i].text, d.mater[i].text, &row),
                  expected)
            << "layer table, row " << i + 1 << "\n" << text;
        EXPECT_LT(row, quantitiesAt);
    }
    const size_t layerTotals = lineWith(lines, "Yhteens\xC3\xA4");
    EXPECT_EQ(wordsOf(lines[layerTotals]),
              (std::vector<std::string>{"Yhteens\xC3\xA4", printed(d.thickTotal), printed(d.bearingTotal)}));

    EXPECT_EQ(wordsOf(lines[quantitiesAt + 1]),
              (std::vector<std::string>{"Tieosuuden", "pituus", printed(d.roadLength), "m",
                                        "P\xC3\xA4\xC3\xA4llysrakenteen", "leveys", printed(d.pavementWidth), "m",
                                        "Luiskakaltevuus", "1:" + printed(d.ditchSlope)}));
    for (int i = 0; i < kLayerRows; ++i)
        EXPECT_EQ(numbersOfRow(lines, quantitiesAt, std::to_string(i + 1), d.layer[i].text, d.mater[i].text),
                  (std::vector<std::string>{printed(d.volume[i]), printed(d.massCoef[i]), printed(d.mass[i])}))
            << "quantities, row " << i + 1 << "\n" << text;
    const size_t quantityTotals = lineWith(lines, "Yhteens\xC3\xA4", quantitiesAt);
    ASSERT_LT(quantityTotals, lines.size());
    EXPECT_EQ(wordsOf(lines[quantityTotals]),
              (std::vector<std::string>{"Yhteens\xC3\xA4", printed(d.volumeTotal), printed(d.massTotal)}));
    EXPECT_EQ(text.find(cappedModulusLegend), std::string::npos) << "no modulus is capped";
}

// A capped modulus is red on the page, with the legend; the others black.
class CappedModuli : public WindowTest {
protected:
    TempDir dir;
};

TEST_F(CappedModuli, AreRedWithTheLegend)
{
    fill(6, 1);  // F with 1: rows 2, 3 and 4 capped
    const Design d = win->design();
    ASSERT_EQ(d.ymodInk[0], Ink::Black);
    ASSERT_EQ(d.ymodInk[1], Ink::Red);
    const WrittenReport r = writeReport(dir, d, {"", "1.1.2025"});
    ASSERT_TRUE(r.written) << r.error;
    EXPECT_NE(outputOf("pdftotext -layout " + r.path + " -").find(cappedModulusLegend), std::string::npos);

    // Where pdftotext finds each modulus, the page rendered shows its colour.
    const std::string boxes = outputOf("pdftotext -bbox " + r.path + " -");
    ASSERT_EQ(outputOf("pdftoppm -r 200 -aa no -aaVector no " + r.path + " " + dir.path() + "/page"), "");
    Raster page;
    ASSERT_TRUE(readPpm(readFile(dir.path() + "/page-1.ppm"), page));
    const std::vector<BoxedWord> words = boxedWords(boxes);
    for (int i = 0; i < kLayerRows; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1) + " modulus " + d.ymod[i].text);
        // The first word with the modulus's text is the layer table's.
        auto m = std::find_if(words.begin(), words.end(),
                              [&](const BoxedWord& w) { return w.text == printed(d.ymod[i]); });
        ASSERT_NE(m, words.end());
        const double ptToPx = kDpi / 72.0;
        int red = 0, black = 0;
        for (int y = static_cast<int>(m->yMin * ptToPx); y < m->yMax * ptToPx; ++y)
            for (int x = static_cast<int>(m->xMin * ptToPx); x < m->xMax * ptToPx; ++x) {
                const Raster::Pixel p = page.at(x, y);
                red += p.r > 150 && p.g < 80 && p.b < 80;
                black += p.r < 80 && p.g < 80 && p.b < 80;
            }
        if (d.ymodInk[i] == Ink::Red) {
            EXPECT_GT(red, 20);
            EXPECT_EQ(black, 0);
        } else {
            EXPECT_GT(black, 20);
            EXPECT_EQ(red, 0);
        }
    }
}

// A name or file name that is not UTF-8 (bytes from a foreign file system)
// still gives the page, each stray byte shown as a replacement character.
TEST(DesignPdf, TextsThatAreNotUtf8StillMakeThePage)
{
    Design d = tableDesign(2, 3);
    d.name = "Tie \xFF\xFE 12";
    d.mater[1].text = "Sora \xC3";
    TempDir dir;
    const WrittenReport r = writeReport(dir, d, {"tie\xE4.ruvelko", "1.1.2025"});
    ASSERT_TRUE(r.written) << r.error;
    const std::string text = outputOf("pdftotext -layout " + r.path + " -");
    EXPECT_NE(text.find("Tie \xEF\xBF\xBD\xEF\xBF\xBD 12"), std::string::npos) << text;
    EXPECT_NE(text.find("tie\xEF\xBF\xBD.ruvelko"), std::string::npos) << text;
}

// ------------------------------------------------------------- the cross-section

// A page point within 0.6 mm of a name's leader, which is drawn over the
// section's lines.
bool underALeader(const ReportSection& s, double x, double y)
{
    for (const LayerName& n : s.names) {
        const double dx = n.toX - n.fromX, dy = n.toY - n.fromY;
        const double t = std::clamp(((x - n.fromX) * dx + (y - n.fromY) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        if (std::hypot(n.fromX + t * dx - x, n.fromY + t * dy - y) < 0.6)
            return true;
    }
    return false;
}

// The section's solid lines, in the colour the layout gives them, found on
// the rendered page where the layout puts them; at a point between them,
// white.
TEST_F(WorkedDesign, RenderedPageShowsTheSectionLinesWhereTheLayoutPutsThem)
{
    const Design d = win->design();
    const WrittenReport r = writeReport(dir, d, source);
    ASSERT_TRUE(r.written) << r.error;
    ASSERT_EQ(outputOf("pdftoppm -r 200 -aa no -aaVector no " + r.path + " " + dir.path() + "/page"), "");
    Raster page;
    ASSERT_TRUE(readPpm(readFile(dir.path() + "/page-1.ppm"), page));
    ASSERT_EQ(page.w, toPixel(kPageWidthMm));

    const ReportSection s = reportPage(d, source).section;
    ASSERT_GT(s.scale, 0);
    // Is there a pixel of the colour within 2 pixels of the page point?
    auto colourNear = [&page](double xMm, double yMm, bool blue) {
        const int cx = toPixel(xMm), cy = toPixel(yMm);
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const Raster::Pixel p = page.at(x, y);
                if (blue ? (p.b > 200 && p.r < 60 && p.g < 60) : (p.r < 60 && p.g < 60 && p.b < 60))
                    return true;
            }
        return false;
    };
    bool blue = false, solid = true;
    int checked = 0;
    const std::vector<FlatOp> ops = opsOf(s.picture);
    for (size_t i = 0; i < ops.size(); ++i) {
        const FlatOp& op = ops[i];
        std::vector<std::pair<double, double>> points;
        if (op.kind == OpKind::Colour)
            blue = op.colour.tint == Tint::Blue;
        else if (op.kind == OpKind::Style)
            solid = op.dashes[0] == 0;
        else if (op.kind == OpKind::Line && solid)
            points = {{op.arg[0], op.arg[1]}, {op.arg[2], op.arg[3]}};
        else if (op.kind == OpKind::Polyline)
            for (int v = 0; v < op.vertexCount; ++v)
                points.push_back({op.vx[v], op.vy[v]});
        for (size_t v = 1; v < points.size(); ++v)
            for (double t : {0.3, 0.5, 0.7}) {
                const double x = points[v - 1].first + t * (points[v].first - points[v - 1].first);
                const double y = points[v - 1].second + t * (points[v].second - points[v - 1].second);
                if (underALeader(s, s.pageX(x), s.pageY(y)))
                    continue;
                EXPECT_TRUE(colourNear(s.pageX(x), s.pageY(y), blue))
                    << (blue ? "blue" : "black") << " line of op " << i << " at (" << x << ", " << y << ")";
                ++checked;
            }
    }
    EXPECT_GT(checked, 40);
    // The top left corner of the area, far from the picture: nothing drawn there.
    const Raster::Pixel blank = page.at(toPixel(s.areaX + 2), toPixel(s.areaY + 2));
    EXPECT_EQ(blank.r + blank.g + blank.b, 3 * 255);
}

struct ScaleCase {
    const char* name;
    int kluokka, pluokka;
    const char* width;
    const char* slope;
    const char* thick4;  // typed into row 4, or nullptr
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The lines and polylines of the picture that leave its area, counted.
int linePointsOutside(const ReportSection& s)
{
    auto outside = [&s](double x, double y) {
        return s.pageX(x) < s.areaX - 1e-9 || s.pageX(x) > s.areaX + s.areaW + 1e-9 ||
               s.pageY(y) < s.areaY - 1e-9 || s.pageY(y) > s.areaY + s.areaH + 1e-9;
    };
    int count = 0;
    for (const FlatOp& op : opsOf(s.picture)) {
        if (op.kind == OpKind::Line)
            count += outside(op.arg[0], op.arg[1]) + outside(op.arg[2], op.arg[3]);
        else if (op.kind == OpKind::Polyline)
            for (int v = 0; v < op.vertexCount; ++v)
                count += outside(op.vx[v], op.vy[v]);
    }
    return count;
}

class SectionScale : public WindowTest, public ::testing::WithParamInterface<ScaleCase> {};

// The stated scale is the largest of the series at which the picture lies
// inside the area: at it every line does, at the next larger scale some line
// leaves the area.  On paper the formation from toe to toe measures what
// the scale says.
TEST_P(SectionScale, IsTheLargestThatFitsAndTrueOnPaper)
{
    const ScaleCase& c = GetParam();
    fill(c.kluokka, c.pluokka);
    enter(win->pavementWidth, c.width);
    enter(win->ditchSlope, c.slope);
    if (c.thick4)
        enter(win->thick4, c.thick4);
    const Design d = win->design();
    const double x = kPageLeftMm, y = 187, w = kPageRightMm - kPageLeftMm, h = kPageBottomMm - y;
    const ReportSection s = reportSection(d, x, y, w, h);
    ASSERT_GE(s.scale, kFirstScale);
    ASSERT_GT(s.picture.ops.size(), 10u);
    EXPECT_EQ(linePointsOutside(s), 0) << "at 1:" << s.scale;
    long larger = 0;
    for (long n = kFirstScale; n != s.scale; n = nextScale(n))
        larger = n;
    if (larger > 0) {
        EXPECT_GT(linePointsOutside(sectionAtScale(d, larger, x, y, w, h)), 0) << "at 1:" << larger;
    }

    // The outline starts at the left toe and passes the right toe third.
    const std::vector<FlatOp> ops = opsOf(s.picture);
    const FlatOp* outline = nullptr;
    for (size_t i = 0; i < ops.size() && !outline; ++i)
        if (ops[i].kind == OpKind::Polyline)
            outline = &ops[i];
    ASSERT_NE(outline, nullptr);
    const SectionScene sn = sectionScene(d);
    const double toeToToeMm = (outline->vx[2] - outline->vx[0]) * s.mmPerPixel;
    EXPECT_NEAR(toeToToeMm, 2 * (sn.W + sn.g.D) * 1000.0 / s.scale, 0.02);
}

const ScaleCase kScaleCases[] = {
    {"LevelGroundA1", 1, 1, "4", "2", nullptr},   {"DitchesD3", 4, 3, "4", "2", nullptr},
    {"WideRoadB2", 2, 2, "12", "3", nullptr},     {"MotorwayE4", 5, 4, "30", "4", nullptr},
    {"NarrowSteepF1", 6, 1, "3", "1.5", nullptr}, {"VeryWideC3", 3, 3, "250", "2", nullptr},
    {"TallAndNarrowB1", 2, 1, "2", "0.1", "4000"},
};

INSTANTIATE_TEST_SUITE_P(Designs, SectionScale, ::testing::ValuesIn(kScaleCases),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(DrawingScales, RunOneTwoTwoAndAHalfFivePerDecade)
{
    std::vector<long> series = {kFirstScale};
    while (series.size() < 11)
        series.push_back(nextScale(series.back()));
    EXPECT_EQ(series, (std::vector<long>{10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 2500}));
    EXPECT_EQ(nextScale(250000), 500000);
}

// Each row with thickness is named by its layer type, and its leader ends
// inside its own band: between the layout's lines above and below it at the
// leader's end.  Layers thick enough to see bring no detail of the stack.
TEST_F(WorkedDesign, LayersAreNamedWithLeadersIntoTheirBands)
{
    for (PP_Input* t : {win->thick1, win->thick2, win->thick3, win->thick4})
        enter(t, "400");
    const Design d = win->design();
    const ReportSection s = reportPage(d, source).section;
    ASSERT_EQ(s.names.size(), 4u);
    for (const LayerName& n : s.names) {
        SCOPED_TRACE(n.text);
        ASSERT_GE(n.row, 0);
        ASSERT_LT(n.row, kLayerRows);
        EXPECT_EQ(n.text, d.layer[n.row].text);
        // Heights of the polylines that cross the leader's end, top first:
        // the surface, the bottoms of rows 1-3 and the formation.
        const double x = (n.toX - s.boxX) / s.mmPerPixel;
        std::vector<double> crossings;
        for (const FlatOp& op : opsOf(s.picture)) {
            if (op.kind != OpKind::Polyline)
                continue;
            for (int v = 1; v < op.vertexCount; ++v) {
                const double x0 = op.vx[v - 1], x1 = op.vx[v];
                if (x0 == x1 || x < std::min(x0, x1) || x > std::max(x0, x1))
                    continue;
                crossings.push_back(op.vy[v - 1] + (x - x0) / (x1 - x0) * (op.vy[v] - op.vy[v - 1]));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        ASSERT_GE(crossings.size(), 5u);
        const double y = (n.toY - s.boxY) / s.mmPerPixel;
        EXPECT_GT(y, crossings[n.row]);
        EXPECT_LT(y, crossings[n.row + 1]);
        // The name lies inside the area and its leader starts at it.
        EXPECT_GE(n.x, s.areaX);
        EXPECT_LE(n.x + textWidthEstimate(n.text, kNameSizeMm), s.areaX + s.areaW + 1e-9);
        EXPECT_LT(std::hypot(n.fromX - n.x, n.fromY - n.y), 2.0);
    }
}

// A row without thickness is not named; no section, no scale.
TEST_F(WorkedDesign, RowsWithoutThicknessAreNotNamedAndNoSectionHasNoScale)
{
    enter(win->thick1, "400");
    enter(win->thick2, "400");
    enter(win->thick3, "0");
    enter(win->thick4, "0");
    std::vector<int> rows;
    for (const LayerName& n : reportPage(win->design(), source).section.names)
        rows.push_back(n.row);
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));

    enter(win->ditchSlope, "25");  // the slope does not meet the formation
    const ReportPage page = reportPage(win->design(), source);
    EXPECT_EQ(page.section.scale, 0);
    EXPECT_EQ(page.sectionHeading, "Poikkileikkaus");
    EXPECT_TRUE(page.section.names.empty());
}

// Layers too thin to see at the section's scale bring the stack's detail at
// a scale of its own, right of the section and clear of it, stated on the
// page; thick layers bring none.
TEST_F(WorkedDesign, ThinLayersGetADetailOfTheStackWithItsScale)
{
    struct Case {
        const char* t[4];
        bool detail;
    };
    const Case cases[] = {
        {{"50", "100", "150", "250"}, true},
        {{"40", "0", "0", "600"}, true},
        {{"500", "500", "500", "500"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t[0]);
        enter(win->thick1, c.t[0]);
        enter(win->thick2, c.t[1]);
        enter(win->thick3, c.t[2]);
        enter(win->thick4, c.t[3]);
        const Design d = win->design();
        const ReportPage page = reportPage(d, source);
        ASSERT_GT(page.section.scale, 0);
        const LayerThicknesses t = sectionInputs(d).t;
        const float thick[4] = {t.t1, t.t2, t.t3, t.t4};
        EXPECT_EQ(layersNeedDetail(thick, page.section.scale), c.detail);
        EXPECT_EQ(page.detail.scale > 0, c.detail);
        // Beside the detail, which names every layer, the section names none.
        EXPECT_EQ(page.section.names.empty(), c.detail);
        const WrittenReport r = writeReport(dir, d, source);
        ASSERT_TRUE(r.written) << r.error;
        const std::string text = outputOf("pdftotext -layout " + r.path + " -");
        EXPECT_EQ(text.find("Kerrosrakenne 1:") != std::string::npos, c.detail);
        if (!c.detail)
            continue;
        EXPECT_NE(text.find("Kerrosrakenne 1:" + std::to_string(page.detail.scale)), std::string::npos);
        EXPECT_LT(page.detail.scale, page.section.scale);
        EXPECT_FALSE(layersNeedDetail(thick, page.detail.scale)) << "every layer shows in the detail";
        // Right of the section's area, inside the page's margins and the
        // section's height; the section still fits its narrower area.
        ASSERT_FALSE(page.detail.bands.empty());
        const double left = page.detail.bands.front().x;
        EXPECT_GE(left, page.section.areaX + page.section.areaW);
        EXPECT_LE(left + page.detail.width, kPageRightMm + 1e-9);
        EXPECT_GE(page.detail.bands.front().y, page.section.areaY);
        EXPECT_LE(page.detail.bands.back().y + page.detail.bands.back().h, kPageBottomMm);
        EXPECT_TRUE(fitsItsArea(page.section));
    }
}

// Long texts wrap in their cells and columns instead of being cut: every
// word of a long name, designer and material is on the page, no ellipsis;
// the rows grow and the cross-section's area gives way below them, or the
// tables run on to a second sheet with the section under them there.
TEST_F(WorkedDesign, LongTextsWrapAndTheSectionGivesWay)
{
    const std::string name = "Metsätiekunnan yksityistie Kuusamon Ruka-Pohjoisen alueella välillä Valtatie 5 "
                             "liittymä – Ylikuusamon kylätie";
    const std::string material = "Kalliomurske KaM #0-32 erikoislaatuinen pestyllä ja seulotulla kiviaineksella "
                                 "Pohjois-Pohjanmaan louhokselta";
    const ReportPage plain = reportPage(win->design(), source);
    struct Case {
        int longMaterials;
        bool apart;
    };
    for (const Case c : {Case{1, false}, Case{4, true}}) {
        SCOPED_TRACE(c.longMaterials);
        Design d = win->design();
        if (c.apart)
            d.name = name;
        for (int i = 0; i < c.longMaterials; ++i)
            d.mater[i].text = material;
        ReportSource src = source;
        if (c.apart)
            src.designer = "Insinööritoimisto Pitkäniminen Suunnittelu ja Rakennuttaminen Oy";
        const ReportPage page = reportPage(d, src);
        EXPECT_EQ(page.block().valueLines[0].size() > 1, c.apart);
        // The first row's material in lines of its column (its left edge at 60 mm).
        const std::vector<PageText>& texts = page.sheets.front().texts;
        EXPECT_GT(std::count_if(texts.begin(), texts.end(),
                                [&](const PageText& t) {
                                    return t.x == 60 && !t.text.empty() && material.find(t.text) != std::string::npos;
                                }),
                  1);
        // Four long materials: the tables run on to a second sheet, the
        // section under them there.
        EXPECT_EQ(page.sheets.size(), c.apart ? 2u : 1u);
        if (!c.apart) {
            EXPECT_GT(page.section.areaY, plain.section.areaY);
        }
        EXPECT_GE(page.section.areaH, kSectionLeastMm);
        EXPECT_TRUE(fitsItsArea(page.section));

        const WrittenReport r = writeReport(dir, d, src);
        ASSERT_TRUE(r.written) << r.error;
        const std::string info = outputOf("pdfinfo " + r.path);
        const size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        EXPECT_EQ(std::atoi(info.c_str() + pages + 6), c.apart ? 2 : 1);
        const std::string text = outputOf("pdftotext " + r.path + " -");
        EXPECT_EQ(text.find("…"), std::string::npos) << text;
        const std::vector<std::string> shown = wordsOf(text);
        for (const std::string& t : {d.name, material, src.designer})
            for (const std::string& w : wordsOf(t)) {
                // A word broken after its dash is found by its start.
                const std::string start = w.substr(0, w.find('-'));
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                        [&](const std::string& s) { return s.rfind(start, 0) == 0; }))
                    << w << " in\n" << text;
            }
    }
}

// Four materials of about 120 characters make the tables longer than a
// page: they continue on the next page under their heading "(jatkuu)" and
// their column names, every row once; the pages are numbered, and no word
// of any page passes the margins (a layer name too long for the stack's
// detail is cut short with "…").
TEST_F(WorkedDesign, TablesLongerThanAPageContinueUnderTheirHeaderWithinTheMargins)
{
    const std::string material = "Kalliomurske KaM #0-32 erikoislaatuinen pestyllä ja seulotulla kiviaineksella "
                                 "Pohjois-Pohjanmaan louhokselta";
    const std::string layerName = "Kantava kerros kalliomurskeesta erittäin pitkällä nimellä kuvattuna";
    enter(win->thick1, "50");  // thin enough for the stack's detail
    Design d = win->design();
    for (int i = 0; i < 4; ++i)
        d.mater[i].text = material;
    d.layer[1].text = layerName;
    const WrittenReport r = writeReport(dir, d, source);
    ASSERT_TRUE(r.written) << r.error;
    const int pages = std::atoi(outputOf("pdfinfo " + r.path + " | sed -n 's/^Pages: *//p'").c_str());
    ASSERT_GE(pages, 2);
    const std::vector<BoxedWord> words = boxedWords(outputOf("pdftotext -bbox " + r.path + " -"));
    ASSERT_FALSE(words.empty());

    // The left and right margins, 15 mm from either edge of the sheet.
    const double left = 15 * 72 / 25.4, right = 195 * 72 / 25.4;
    for (const BoxedWord& w : words) {
        EXPECT_GE(w.xMin, left - 0.3) << w.text << " on page " << w.page;
        EXPECT_LE(w.xMax, right + 0.3) << w.text << " on page " << w.page;
    }
    const auto wordAt = [&](const std::string& text, int page) {
        return std::find_if(words.begin(), words.end(),
                            [&](const BoxedWord& w) { return w.text == text && w.page == page; });
    };
    // Each page's numbered label, "sivu 1/N" and so on.
    for (int p = 1; p <= pages; ++p)
        EXPECT_NE(wordAt(std::to_string(p) + "/" + std::to_string(pages), p), words.end()) << "page " << p;

    // Every quantities row (found by its mass, a figure no other column
    // holds) stands under the column names of its page; on a page after the
    // heading's, the heading says the table continues.
    int headingPage = 0;
    for (int p = 1; p <= pages && !headingPage; ++p)
        if (wordAt("Määrät", p) != words.end())
            headingPage = p;
    ASSERT_GT(headingPage, 0);
    std::set<int> rowPages;
    for (int i = 0; i < kLayerRows; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const std::string mass = printed(d.mass[i]);
        const auto found = std::find_if(words.begin(), words.end(), [&](const BoxedWord& w) {
            return w.text == mass.substr(mass.rfind(' ') + 1) && w.xMax > 500;
        });
        ASSERT_NE(found, words.end()) << mass;
        EXPECT_EQ(std::count_if(words.begin(), words.end(),
                                [&](const BoxedWord& w) { return w.text == found->text && w.xMax > 500; }),
                  1);
        const auto header = wordAt("Kerroin", found->page);
        ASSERT_NE(header, words.end()) << "no column names on page " << found->page;
        EXPECT_LT(header->yMax, found->yMin);
        rowPages.insert(found->page);
        if (found->page > headingPage) {
            EXPECT_NE(wordAt("(jatkuu)", found->page), words.end()) << "page " << found->page;
        }
    }
    EXPECT_GT(*rowPages.rbegin(), headingPage) << "the quantities run on to the next page";

    // The long layer name is cut short in the detail, its start shown.
    const std::string text = outputOf("pdftotext " + r.path + " -");
    EXPECT_NE(text.find("Kantava kerros kalliomurskeesta"), std::string::npos) << text;
    EXPECT_NE(text.find("…"), std::string::npos) << text;
}

// The window's drawing and the report draw the same scene of a design.
TEST_F(WorkedDesign, WindowDrawsTheSceneTheReportDraws)
{
    for (const char* t : {"0", "75", "420.5"}) {
        enter(win->thick2, t);
        const SectionScene w = win->drawingScene();
        const SectionScene r = sectionScene(win->design());
        const SectionGeometry& a = w.g;
        const SectionGeometry& b = r.g;
        EXPECT_TRUE(a.lower == b.lower && a.top == b.top && a.D == b.D && a.z0 == b.z0 && a.z1 == b.z1 &&
                    a.z2 == b.z2 && a.z3 == b.z3 && a.h1 == b.h1 && a.h2 == b.h2 && a.h3 == b.h3 &&
                    a.h4 == b.h4 && a.X1 == b.X1 && a.X2 == b.X2 && a.X3 == b.X3 && a.valid == b.valid)
            << "thickness " << t;
        EXPECT_TRUE(w.W == r.W && w.s == r.s && w.k == r.k && w.ditchDepth == r.ditchDepth &&
                    w.ditchInnerSlope == r.ditchInnerSlope && w.ditchOuterSlope == r.ditchOuterSlope &&
                    w.levelGround == r.levelGround && w.row3HasThickness == r.row3HasThickness &&
                    w.row4HasThickness == r.row4HasThickness)
            << "thickness " << t;
    }
}

// ------------------------------------------------------------- writing

// An output that cannot be written: false, a message naming it, and nothing
// left behind in the folder.
TEST(ReportOutput, UnwritableOutputNamesItAndLeavesNothing)
{
    TempDir dir;
    {
        std::ofstream(dir.path() + "/plain") << "x";
    }
    const std::string paths[] = {dir.path() + "/missing/record.pdf", dir.path() + "/plain/record.pdf",
                                 dir.path()};
    for (const std::string& path : paths) {
        std::string error;
        EXPECT_FALSE(writeDesignReport(tableDesign(2, 2), {"", "1.1.2025"}, path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << "the message names " << path << ": " << error;
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"plain"}) << path;
    }
}

// Export from the window: ".pdf" added, the design file's name and today's
// date in the title block.
TEST_F(WorkedDesign, ExportAddsTheExtensionAndTitlesWithFileAndDate)
{
    win->filePath = "/home/suunnittelija/tiet/kylatie.ruvelko";
    std::string error;
    ASSERT_TRUE(exportDesignPdf(win, dir.path() + "/kylatie", error)) << error;
    ASSERT_TRUE(exists(dir.path() + "/kylatie.pdf"));
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"kylatie.pdf"});
    const std::string text = outputOf("pdftotext -layout " + dir.path() + "/kylatie.pdf -");
    EXPECT_NE(text.find("kylatie.ruvelko"), std::string::npos) << text;
    EXPECT_EQ(text.find("/home/suunnittelija"), std::string::npos) << "the file's name, not its folder";
    EXPECT_NE(text.find(reportDate()), std::string::npos) << text;
    EXPECT_NE(text.find("Mt 123 Kyl\xC3\xA4tie"), std::string::npos);
}

// "Vie PDF…" writes the road's report, byte for byte the one the command
// line's --report makes of the saved road: a summary page and a page per
// section for a road of several, the single page for a road of one.
TEST_F(WorkedDesign, ExportIsTheCommandLinesReportOfTheRoad)
{
    setenv("SOURCE_DATE_EPOCH", "1765886400", 1);
    for (const int sections : {1, 3}) {
        SCOPED_TRACE(sections);
        Road road = win->shownRoad();
        road.sections.resize(1);
        for (int i = 1; i < sections; ++i) {
            RoadSection next = road.sections.back();
            next.start = sectionEnd(next);
            next.name = "Osa " + std::to_string(i + 1);
            road.sections.push_back(next);
        }
        win->showRoad(road, sections - 1);
        const std::string file = dir / ("tie" + std::to_string(sections) + ".ruvelko");
        std::string error;
        ASSERT_TRUE(writeRoadFile(file, win->shownRoad(), error)) << error;
        win->filePath = file;
        const std::string fromWindow = dir / ("ikkuna" + std::to_string(sections) + ".pdf");
        ASSERT_TRUE(exportDesignPdf(win, fromWindow, error)) << error;

        const std::string fromCommandLine = dir / ("komento" + std::to_string(sections) + ".pdf");
        std::vector<std::string> args = {"ruvelko", file, "--report", fromCommandLine};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        CommandLine cl;
        int status = -1;
        ASSERT_TRUE(runWithoutWindow(static_cast<int>(argv.size()), argv.data(), cl, status));
        ASSERT_EQ(status, exitOk);
        EXPECT_EQ(readFile(fromWindow), readFile(fromCommandLine));
        const std::string info = outputOf("pdfinfo " + fromWindow);
        EXPECT_NE(info.find(sections == 1 ? "Pages:           1\n" : "Pages:           4\n"), std::string::npos)
            << info;
    }
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST(PdfExtension, IsAddedUnlessTheNameEndsInIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"tie", "tie.pdf"},         {"tie.pdf", "tie.pdf"},   {"tie.PDF", "tie.PDF"},
        {"tie.pdf.txt", "tie.pdf.txt.pdf"}, {"/a.b/tie", "/a.b/tie.pdf"}, {".pdf", ".pdf.pdf"}};
    for (const auto& c : cases)
        EXPECT_EQ(withPdfExtension(c.first), c.second) << c.first;
}

// SOURCE_DATE_EPOCH fixes the printed date and the PDF's creation time, so
// that a report made again is the same byte for byte.
TEST(ReportDate, FollowsSourceDateEpoch)
{
    setenv("SOURCE_DATE_EPOCH", "1709208000", 1);  // 29 February 2024, noon UTC
    const std::string date = reportDate();
    std::string pdf, error;
    const bool made = designReportPdf(tableDesign(3, 2), {"", date}, pdf, error);
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(date, "29.2.2024");
    ASSERT_TRUE(made) << error;
    EXPECT_NE(pdf.find("/CreationDate (20240229120000Z)"), std::string::npos);
}

}  // namespace

// With a measured or assessed bearing in row 5 the classes line names that
// bearing and its value, and the value stands in row 5's bearing column; a
// soil of the season keeps the class's soils and its modulus column.
TEST(ReportSubgrade, MeasuredOrAssessedBearingReadsAsSuch)
{
    const struct {
        int layerType;
        const char* classesStart;
        bool inBearingColumn;
    } cases[] = {
        {0, "Kantavuusluokka F (", false},
        {1, "Kantavuusluokka F (", false},
        {2, "Pohjamaan mitattu kantavuus 35,00 MN/m²", true},
        {3, "Pohjamaan arvioitu kantavuus 35,00 MN/m²", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layerType);
        Design d = tableDesign(6, 1);
        selectItem(d, false, 5, c.layerType);
        d.ymod[4].text = "35";
        const ReportPage pg = reportPage(d, ReportSource{"tie.ruvelko", "1.1.2027"});
        EXPECT_EQ(pg.classes.rfind(c.classesStart, 0), 0u) << pg.classes;
        // Cells: number, layer, material, modulus, thickness, bearing.
        EXPECT_EQ(pg.layers.rows[4].cells[5], c.inBearingColumn ? "35,00" : "");
        EXPECT_EQ(pg.layers.rows[4].cells[3], c.inBearingColumn ? "" : "35,00");
    }
}
