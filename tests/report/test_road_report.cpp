// The road's report read back with poppler-utils: a summary page first with
// the title block, the sections table, the materials and cost and the strip
// along the chainage (its bands where the layout puts them, in their
// shades; a section that misses its target in red), then a numbered page
// per section; a long road's tables running on to further pages; a road of
// one section as the design's single page with the road's title block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include "design_report.h"
#include "measurement_road.h"
#include "measurement_sections.h"
#include "paper_figures.h"
#include "pdf_words.h"
#include "ppm_raster.h"
#include "random_road.h"
#include "road_report.h"
#include "road_report_layout.h"
#include "road_summary.h"
#include "target_check.h"
#include "utf8_text.h"
#include "test_files.h"

namespace {

// Characters of a UTF-8 text: its lead bytes.
size_t utf8Length(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

const double kDpi = 100.0;
int toPixel(double mm)
{
    return static_cast<int>(std::lround(mm / 25.4 * kDpi));
}

struct Written {
    std::string path;
    std::string error;
    bool ok = false;
};

Written write(const TempDir& dir, const Road& road)
{
    Written w;
    w.path = dir / "tie.pdf";
    w.ok = writeRoadReport(road, ReportSource{"tie.ruvelko", "15.12.2026"}, w.path, w.error);
    return w;
}

int pagesOf(const std::string& pdf)
{
    const std::string info = outputOf("pdfinfo " + pdf);
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::string pageText(const std::string& pdf, int page)
{
    return outputOf("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + pdf +
                    " -");
}

Raster render(const TempDir& dir, const std::string& pdf, int page)
{
    Raster r;
    outputOf("pdftoppm -r 100 -aa no -aaVector no -f " + std::to_string(page) + " -l " + std::to_string(page) +
             " " + pdf + " " + dir.path() + "/page");
    const std::string bytes = readFile(dir / ("page-" + std::to_string(page) + ".ppm"));
    EXPECT_TRUE(readPpm(bytes, r)) << "page " << page;
    return r;
}

bool isRed(const Raster::Pixel& p)
{
    return p.r > 150 && p.g < 80 && p.b < 80;
}

// The private road: sand, clay and moraine of 800, 700 and 900 m.
Road workedRoad()
{
    Road road;
    road.name = "Yksityistie Kylätie";
    road.designer = "Maija Suunnittelija";
    road.client = "Kylätien tiekunta";
    road.projectNumber = "T-2026-18";
    const int classes[3][2] = {{4, 2}, {5, 2}, {3, 2}};
    const char* const names[3] = {"Hiekka", "Savi", "Moreeni"};
    const float lengths[3] = {800, 700, 900};
    double start = 0;
    for (int i = 0; i < 3; ++i) {
        RoadSection s;
        s.name = names[i];
        s.start = start;
        s.design = tableDesign(classes[i][0], classes[i][1]);
        s.design.roadLength.put(lengths[i]);
        computeQuantities(s.design);
        start += lengths[i];
        road.sections.push_back(s);
    }
    road.prices = {{"KaM #0-32", 12.5}};
    return road;
}

}  // namespace

TEST(RoadReport, SummaryPageThenANumberedPagePerSection)
{
    TempDir dir;
    const Road road = workedRoad();
    const Written w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_EQ(pagesOf(w.path), 4);

    const std::string summary = pageText(w.path, 1);
    for (const std::string& s :
         {road.name, road.designer, road.client, road.projectNumber, std::string("sivu 1/4"),
          std::string("15.12.2026"), std::string("Tieosat"), std::string("Materiaalit ja kustannukset"),
          std::string("0+000–0+800"), std::string("0+800–1+500"), std::string("1+500–2+400"),
          std::string("Rakenne paaluväleittäin"), std::string("2+400")})
        EXPECT_NE(summary.find(s), std::string::npos) << s << " in\n" << summary;
    const RoadSummary s = roadSummary(road);
    for (const MaterialQuantity& q : s.materials) {
        const size_t at = summary.find(q.material + " ");
        ASSERT_NE(at, std::string::npos) << q.material << " in\n" << summary;
        const std::string line = summary.substr(at, summary.find('\n', at) - at);
        EXPECT_NE(line.find(asExtracted(onPaper(twoDecimals(q.mass)))), std::string::npos) << line;
        if (q.priced) {
            EXPECT_NE(line.find(asExtracted(onPaper(twoDecimals(q.cost))) + " €"), std::string::npos) << line;
        }
    }
    // Materials without a price: no cost total, and the note names them.
    ASSERT_FALSE(s.unpriced.empty());
    EXPECT_EQ(summary.find(asExtracted(onPaper(twoDecimals(s.costWithVat)))), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Yhteensä, sis. alv"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Hinta puuttuu: " + s.unpriced.front()), std::string::npos) << summary;
    {
        Road priced = road;
        for (const std::string& m : s.unpriced)
            priced.prices.push_back({m, 2});
        const RoadSummary all = roadSummary(priced);
        ASSERT_TRUE(all.costComplete);
        TempDir other;
        ASSERT_TRUE(write(other, priced).ok);
        const std::string page = pageText(other / "tie.pdf", 1);
        EXPECT_NE(page.find(asExtracted(onPaper(twoDecimals(all.costWithVat))) + " €"), std::string::npos) << page;
        EXPECT_EQ(page.find("Hinta puuttuu"), std::string::npos) << page;
    }
    for (const SectionRow& r : s.sections) {
        const size_t at = summary.find(chainageText(r.start) + "–" + chainageText(r.end));
        ASSERT_NE(at, std::string::npos);
        const std::string line = summary.substr(at, summary.find('\n', at) - at);
        for (const std::string& cell : {twoDecimals(r.length), r.thickness, r.bearing, r.mass})
            EXPECT_NE(line.find(asExtracted(onPaper(cell))), std::string::npos) << onPaper(cell) << " in " << line;
        EXPECT_EQ(line.substr(line.size() - 3), " OK") << line;
    }

    for (int i = 0; i < 3; ++i) {
        const std::string page = pageText(w.path, 2 + i);
        const std::string label = "sivu " + std::to_string(2 + i) + "/4";
        EXPECT_NE(page.find(label), std::string::npos) << page;
        EXPECT_NE(page.find("Tieosa " + std::to_string(i + 1) + "/3: " + road.sections[i].name), std::string::npos)
            << page;
        EXPECT_NE(page.find("Kerrosrakenne"), std::string::npos);
        EXPECT_NE(page.find(road.designer), std::string::npos);
    }
}

// The strip's bands lie where the layout puts them, in their row's shade,
// and a section that misses its target is the one red row on the page.
TEST(RoadReport, StripBandsAreWhereTheLayoutPutsThemAndAMissIsRed)
{
    TempDir dir;
    Road road = workedRoad();
    Written w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    Raster page = render(dir, w.path, 1);
    const auto redPixels = [&] {
        int n = 0;
        for (int y = 0; y < page.h; ++y)
            for (int x = 0; x < page.w; ++x)
                n += isRed(page.at(x, y));
        return n;
    };
    for (const SectionRow& r : sectionRows(road))
        ASSERT_TRUE(r.reaches) << "the worked road reaches its targets";
    EXPECT_EQ(redPixels(), 0);

    const ReportDocument doc = roadReport(road, ReportSource{"tie.ruvelko", "15.12.2026"});
    ASSERT_TRUE(doc.summary[0].hasStrip);
    const RoadStrip& strip = doc.summary[0].strip;
    // The bands: rectangles filled in a row's grey.
    int bands = 0;
    PictureColour colour;
    for (const PictureOp& op : strip.picture.ops) {
        if (op.kind == OpKind::Colour)
            colour = op.colour;
        if (op.kind != OpKind::FillRect)
            continue;
        ++bands;
        ASSERT_EQ(colour.tint, Tint::Grey);
        const double* shades = std::find(kStripRowShade, kStripRowShade + 4, colour.grey);
        ASSERT_NE(shades, kStripRowShade + 4) << "a row's shade";
        const double x = op.v[0], y = op.v[1], w = op.v[2], h = op.v[3];
        if (w < 3 || h < 3)
            continue;
        // A point inside the band, clear of its outline and of any name.
        const Raster::Pixel p = page.at(toPixel(x + 1), toPixel(y + 1));
        const int shade = static_cast<int>(std::lround(255 * *shades));
        EXPECT_NEAR(p.r, shade, 12) << "band of row " << shades - kStripRowShade + 1 << " at " << x << "," << y;
        EXPECT_EQ(p.r, p.g);
    }
    EXPECT_GT(bands, 0);
    // Under the deepest band, white.
    EXPECT_EQ(page.at(toPixel(strip.x + strip.w - 2), toPixel(strip.y + strip.h - 0.5)).r, 255);

    // Section 2 given a pavement class it does not reach: its row turns red.
    road.sections[1].design.thick[1].put(1.0f);
    road.sections[1].design.thick[2].put(1.0f);
    road.sections[1].design.thick[3].put(1.0f);
    runChainFrom(road.sections[1].design, 5);
    ASSERT_FALSE(reachesTarget(road.sections[1].design));
    w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    page = render(dir, w.path, 1);
    EXPECT_GT(redPixels(), 50);
    const std::string text = pageText(w.path, 1);
    const size_t row = text.find("0+800–1+500");
    ASSERT_NE(row, std::string::npos) << text;
    const std::string line = text.substr(row, text.find('\n', row) - row);
    EXPECT_EQ(line.substr(line.size() - 3), " ei") << line;
}

// A long road: the sections table runs on to further summary pages under
// its heading, every section once; the page count adds up.
TEST(RoadReport, ALongRoadsTablesRunOnAndEveryPageIsNumbered)
{
    TempDir dir;
    std::mt19937 rng(60);
    const Road road = randomRoad(rng, 60);
    const ReportDocument doc = roadReport(road, ReportSource{"tie.ruvelko", "15.12.2026"});
    ASSERT_GT(doc.summary.size(), 1u);
    const Written w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    const int pages = pagesOf(w.path);
    EXPECT_EQ(pages, static_cast<int>(doc.summary.size() + 60));
    std::string summaryText;
    for (size_t p = 1; p <= doc.summary.size(); ++p) {
        const std::string t = pageText(w.path, static_cast<int>(p));
        EXPECT_NE(t.find("sivu " + std::to_string(p) + "/" + std::to_string(pages)), std::string::npos);
        summaryText += t;
    }
    EXPECT_NE(summaryText.find("Tieosat (jatkuu)"), std::string::npos);
    // Each section once, its chainage whole (wrapped after its dash when
    // long); nothing cut short.
    for (const SectionRow& r : sectionRows(road)) {
        const std::string from = onPaper(chainageText(r.start) + "–");
        const size_t first = summaryText.find(from);
        EXPECT_NE(first, std::string::npos) << from;
        EXPECT_EQ(summaryText.find(from, first + 1), std::string::npos) << from << " once";
        EXPECT_NE(summaryText.find(onPaper(chainageText(r.end)), first), std::string::npos) << from;
    }
    EXPECT_EQ(summaryText.find("…"), std::string::npos) << "a text cut short";
    // On every summary page no two texts on one line run into each other:
    // a text too wide for its column was wrapped, not left to overflow.
    for (const SummaryPage& page : doc.summary)
        for (size_t a = 0; a < page.texts.size(); ++a)
            for (size_t b = a + 1; b < page.texts.size(); ++b) {
                const PageText& p = page.texts[a];
                const PageText& q = page.texts[b];
                if (std::fabs(p.y - q.y) > 0.5 || p.pt != q.pt)
                    continue;
                const auto span = [](const PageText& t) {
                    const double w = textWidthEstimate(t.text, t.pt * 25.4 / 72.0);
                    return t.right ? std::make_pair(t.x - w, t.x) : std::make_pair(t.x, t.x + w);
                };
                const auto [pl, pr] = span(p);
                const auto [ql, qr] = span(q);
                EXPECT_TRUE(pr <= ql + 0.5 || qr <= pl + 0.5) << "\"" << p.text << "\" and \"" << q.text << "\"";
            }
    EXPECT_NE(pageText(w.path, pages).find("Tieosa 60/60"), std::string::npos);
}

// The sixty sections' table on several summary pages: on each page it runs
// on to, the heading says so and the column names stand over its rows; no
// word of any page passes the margins.
TEST(RoadReport, ATableOnSeveralPagesHasItsColumnNamesOnEach)
{
    TempDir dir;
    std::mt19937 rng(61);
    const Road road = randomRoad(rng, 60);
    const Written w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    const std::vector<BoxedWord> words = boxedWords(outputOf("pdftotext -bbox " + w.path + " -"));
    const double left = 15 * 72 / 25.4, right = 195 * 72 / 25.4;
    for (const BoxedWord& b : words) {
        EXPECT_GE(b.xMin, left - 0.3) << b.text << " on page " << b.page;
        EXPECT_LE(b.xMax, right + 0.3) << b.text << " on page " << b.page;
    }
    // A section's row by its chainage "0+000–0+040" or its first half
    // where it wraps; its page's column names above it.
    std::set<int> pages;
    for (const SectionRow& r : sectionRows(road)) {
        const std::string from = onPaper(chainageText(r.start) + "–");
        const auto row = std::find_if(words.begin(), words.end(), [&](const BoxedWord& b) {
            return b.text.rfind(from, 0) == 0 && b.page <= static_cast<int>(road.sections.size() / 2);
        });
        ASSERT_NE(row, words.end()) << from;
        pages.insert(row->page);
        for (const char* name : {"Nro", "Paaluväli", "Kantavuus", "Tulos"}) {
            const auto header = std::find_if(words.begin(), words.end(), [&](const BoxedWord& b) {
                return b.text == name && b.page == row->page;
            });
            ASSERT_NE(header, words.end()) << name << " on page " << row->page;
            EXPECT_LT(header->yMax, row->yMin) << name << " over " << from;
        }
        const bool continues = std::any_of(words.begin(), words.end(), [&](const BoxedWord& b) {
            return b.text == "(jatkuu)" && b.page == row->page;
        });
        EXPECT_EQ(continues, row->page > 1) << from;
    }
    EXPECT_GE(pages.size(), 2u) << "sixty sections take more than a page";
}

// Every page speaks with one font scale: a table's cells are of one size
// on the summary and on a section's page, and the title block's title is
// 14 pt to their 8,5.
TEST(RoadReport, TheSummaryAndTheSectionsPagesShareOneBodySize)
{
    TempDir dir;
    const Road road = workedRoad();
    const Written w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    const std::vector<BoxedWord> words = boxedWords(outputOf("pdftotext -bbox " + w.path + " -"));
    const auto height = [&](const std::string& text, int page) {
        const auto b = std::find_if(words.begin(), words.end(),
                                    [&](const BoxedWord& x) { return x.text == text && x.page == page; });
        EXPECT_NE(b, words.end()) << text << " on page " << page;
        return b == words.end() ? 0.0 : b->yMax - b->yMin;
    };
    // The sections table's "Hiekka" on the summary, the layer table's
    // "Kulutus" on the first section's page; the title on each.
    const double summaryCell = height("Hiekka", 1), sectionCell = height("Kulutus", 2);
    ASSERT_GT(summaryCell, 0);
    EXPECT_NEAR(sectionCell, summaryCell, 0.01);
    EXPECT_NEAR(height("yhteenveto", 1) / summaryCell, 14.0 / 8.5, 0.01);
    EXPECT_NEAR(height("mitoitus", 2) / sectionCell, 14.0 / 8.5, 0.01);
}

// A text cut short for its room: as it is when it fits; otherwise a start
// of it (whole characters, trailing spaces dropped) and "…", within the
// width at 0.6 of the size a character.
TEST(ReportText, ShortenedTextsKeepTheirStartAndFitTheirRoom)
{
    const struct {
        std::string text;
        double widthMm, pt;
        std::string shown;
    } cases[] = {
        // 10 pt: 0,6 · 10 · 25,4/72 = 2,1167 mm a character.
        {"Kantava", 20, 10, "Kantava"},             // 14,82 mm fits
        {"Kantava", 14.85, 10, "Kantava"},
        {"Kantava", 14.8, 10, "Kanta…"},            // just short: five and "…"
        {"Kantava kerros", 19.1, 10, "Kantava…"},   // the space before the cut dropped
        {"Jakava", 6.4, 10, "Ja…"},
        {"Ääää", 6.4, 10, "Ää…"},                   // two-byte letters kept whole
        {"Ab", 1, 10, "…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenedText(c.text, c.widthMm, c.pt), c.shown) << c.text << " in " << c.widthMm;

    std::mt19937 rng(26);
    const char* const pieces[] = {"a", "ä", "€", " ", "-", "Kantava", "0"};
    for (int n = 0; n < 500; ++n) {
        std::string text;
        for (int i = static_cast<int>(rng() % 30); i > 0; --i)
            text += pieces[rng() % 7];
        const double width = 1 + rng() % 60, pt = 6 + rng() % 8;
        const std::string shown = shortenedText(text, width, pt);
        const double size = pt * 25.4 / 72;
        if (0.6 * size * static_cast<double>(utf8Length(text)) <= width + 1e-9) {
            EXPECT_EQ(shown, text);
            continue;
        }
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "…");
        const std::string start = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(text.rfind(start, 0), 0u) << shown << " of " << text;
        EXPECT_TRUE(validUtf8(shown)) << shown;
        if (!start.empty()) {
            EXPECT_LE(0.6 * size * static_cast<double>(utf8Length(shown)), width + 1e-9) << shown;
        }
    }
}

// A table's columns fitted to its cells, for random tables: they keep the
// table's edges and their order without overlapping, and when the table
// has the room, each figure column holds its widest figure.
TEST(ReportTable, FittedColumnsStayInTheTableAndHoldTheirFigures)
{
    std::mt19937 rng(27);
    for (int n = 0; n < 300; ++n) {
        Table t;
        double x = 15;
        const int columns = 2 + static_cast<int>(rng() % 8);
        for (int c = 0; c < columns; ++c) {
            const double width = 5 + rng() % 30;
            t.columns.push_back({"Nimi", "", x, x + width, rng() % 2 == 0});
            x += width + 1.5;
        }
        for (int r = 1 + static_cast<int>(rng() % 5); r > 0; --r) {
            TableRow row;
            for (int c = 0; c < columns; ++c)
                row.cells.push_back(std::string(rng() % 14, '8') + (rng() % 3 == 0 ? " sana" : ""));
            row.bold = rng() % 4 == 0;
            t.rows.push_back(row);
        }
        const std::vector<TableColumn> fitted = fittedColumns(t);
        ASSERT_EQ(fitted.size(), t.columns.size());
        EXPECT_NEAR(fitted.front().left, t.columns.front().left, 1e-9);
        EXPECT_LE(fitted.back().right, t.columns.back().right + 1e-6);
        for (size_t c = 0; c < fitted.size(); ++c) {
            EXPECT_LT(fitted[c].left, fitted[c].right);
            if (c > 0) {
                EXPECT_GE(fitted[c].left, fitted[c - 1].right);
            }
        }
        // The room: every figure at 0,6 of 8,5 pt a character with a fifth
        // more for its digits and bold, and every text column at 8 mm or
        // its longest word, which it cannot give up.
        double need = 0;
        for (size_t c = 0; c < t.columns.size(); ++c) {
            double widest = 8;
            for (const TableRow& row : t.rows) {
                const std::string& cell = row.cells[c];
                const size_t blank = cell.find(' ');
                const size_t word = t.columns[c].alignRight || blank == std::string::npos
                                        ? cell.size()
                                        : std::max(blank, cell.size() - blank - 1);
                widest = std::max(widest, 1.2 * 0.6 * 8.5 * 25.4 / 72 * static_cast<double>(word) + 0.05);
            }
            need += (c > 0 ? 1.5 : 0) + widest;
        }
        if (need > t.columns.back().right - t.columns.front().left)
            continue;
        for (size_t c = 0; c < fitted.size(); ++c) {
            if (!fitted[c].alignRight)
                continue;
            for (const TableRow& row : t.rows)
                EXPECT_GE(fitted[c].right - fitted[c].left,
                          0.6 * 8.5 * 25.4 / 72 * static_cast<double>(row.cells[c].size()))
                    << "column " << c << ": " << row.cells[c];
        }
    }
}

// A road designed from a bearing measurement: the sections table says
// "mitattu" and the design value, never a class letter; each section's
// page names its design value and where it came from (the stretch, n,
// mean, s, k and season factor), names no soil for the measured row and
// leaves the 0 mm rows 3 and 4 out of both tables.
TEST(RoadReport, MeasuredSectionsSayWhatTheyAreAndZeroRowsAreLeftOut)
{
    TempDir dir;
    std::vector<MeasurementPoint> points;
    for (int i = 0; i <= 48; ++i)
        points.push_back({50.0 * i, (i < 16 ? 45.0 : i < 32 ? 82.0 : 60.0) + (i % 3) * 2.5});
    SectioningSettings settings;
    settings.pluokka = 3;
    settings.k = 1.5;
    settings.seasonFactor = 0.9;
    const MeasuredRoad measured = roadFromMeasurement(points, settings);
    const Road& road = measured.road;
    const std::vector<HomogeneousSection> stretches = homogeneousSections(points, settings);
    ASSERT_EQ(road.sections.size(), 3u);
    ASSERT_EQ(stretches.size(), 3u);
    const Written w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    const int pages = pagesOf(w.path);
    const int summaryPages = pages - 3;
    ASSERT_GE(summaryPages, 1);

    const std::string summary = pageText(w.path, 1);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string& shown = road.sections[i].design.ymod[4].text;
        const size_t at = summary.find(asExtracted(onPaper(chainageText(road.sections[i].start) + "–")));
        ASSERT_NE(at, std::string::npos) << summary;
        const std::string line = summary.substr(at, summary.find('\n', at) - at);
        EXPECT_NE(line.find("mitattu " + onPaper(shown)), std::string::npos) << line;

        const Design& d = road.sections[i].design;
        ASSERT_FALSE(d.mater[4].text.empty()) << "row 5 keeps the table's soil";
        ASSERT_EQ(d.thick[2].value(), 0.0f);
        ASSERT_FALSE(d.layer[2].text.empty());
        const std::string page = pageText(w.path, summaryPages + 1 + static_cast<int>(i));
        const HomogeneousSection& h = stretches[i];
        char figures[200];
        std::snprintf(figures, sizeof figures, "n = %d pistettä, keskiarvo %.2f MN/m², keskihajonta s = %.2f MN/m²",
                      h.count, h.mean, h.s);
        for (const std::string& text :
             {"Mitoittava kantavuus " + onPaper(shown) + " MN/m², päällysrakenneluokka 3",
              "Kantavuusmittauksen osuus " + onPaper(chainageText(h.start) + "–" + chainageText(h.end)),
              onPaper(figures), std::string("1,50 · "), std::string(") · 0,90 = ") + onPaper(shown)})
            EXPECT_NE(page.find(asExtracted(text)), std::string::npos) << text << " in\n" << page;
        EXPECT_EQ(page.find(d.mater[4].text), std::string::npos) << "no soil for a measured row:\n" << page;
        EXPECT_EQ(page.find(d.layer[2].text), std::string::npos) << "no 0 mm row:\n" << page;
        EXPECT_EQ(page.find("mitattu kantavuus"), std::string::npos) << page;
    }

    // The design basis on the summary: the method, the target, the
    // sectioning and its settings, the program and the date.
    std::string basis;
    for (int p = 1; p <= summaryPages; ++p)
        basis += outputOf("pdftotext -f " + std::to_string(p) + " -l " + std::to_string(p) + " " + w.path + " -");
    for (char& c : basis)
        if (c == '\n')
            c = ' ';
    const Verdict v = verdictOf(road.sections[0].design);
    char target[100];
    std::snprintf(target, sizeof target, "päällysrakenneluokka 3: %.0f MN/m² (%s)", v.target,
                  v.targetInSpring ? "kevät" : "kesä");
    for (const std::string& text :
         {std::string("Mitoitusperusteet"), std::string("Odemarkin kaavalla"), std::string("kuusinkertaista"),
          std::string(target), std::string("(Optimaalinen jako, lyhin osuus 200 m, yhdistämisraja 10 %)"),
          std::string("k = 1,50"),
          std::string("vuodenaikakerroin 0,90"), std::string("vähimmäispaksuus 100 mm"),
          std::string("Ruvelko 1.0, 15.12.2026")})
        EXPECT_NE(basis.find(text), std::string::npos) << text << " in\n" << basis;
}

// A road of one section is its design's one page: no summary, no page
// number; the road's designer, client and project number in the title
// block when set, and no row for them when not.
TEST(RoadReport, OneSectionIsTheDesignsPageWithTheRoadsTitleBlock)
{
    TempDir dir;
    Road road = workedRoad();
    road.sections.resize(1);
    Written w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_EQ(pagesOf(w.path), 1);
    std::string text = pageText(w.path, 1);
    for (const std::string& s : {road.designer, road.client, road.projectNumber, std::string("Suunnittelija")})
        EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
    EXPECT_EQ(text.find("sivu"), std::string::npos) << text;
    EXPECT_EQ(text.find("Tieosa"), std::string::npos) << text;

    road.designer = road.client = road.projectNumber = "";
    w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    text = pageText(w.path, 1);
    EXPECT_EQ(text.find("Suunnittelija"), std::string::npos) << text;
    std::string design;
    std::string error;
    Design d = road.sections[0].design;
    d.name = road.name;
    ASSERT_TRUE(designReportPdf(d, ReportSource{"tie.ruvelko", "15.12.2026"}, design, error)) << error;
    writeFile(dir / "design.pdf", design);
    EXPECT_EQ(pageText(dir / "design.pdf", 1), text) << "the design's own page";
}

// A road sectioned from a measurement carries the measurement's plot on its
// summary page, below the strip (or on the next summary page when the strip
// fills the first), where the layout puts it: the measured
// points are blue on the page and the text names the axes; a road without
// a measurement has no plot.
TEST(RoadReport, AMeasuredRoadsPlotIsOnItsSummaryPage)
{
    std::vector<MeasurementPoint> points;
    std::mt19937 rng(0x504C4F54u);
    std::uniform_real_distribution<double> noise(0.9, 1.1);
    for (int i = 0; i <= 40; ++i)
        points.push_back({25.0 * i, (i < 20 ? 60.0 : 120.0) * noise(rng)});
    SectioningSettings settings;
    settings.pluokka = 2;
    const Road road = roadFromMeasurement(points, settings).road;
    ASSERT_EQ(road.sections.size(), 2u);

    const ReportDocument doc = roadReport(road, ReportSource{"tie.ruvelko", "15.12.2026"});
    ASSERT_GE(doc.summary.size(), 1u);
    ASSERT_TRUE(doc.summary[0].hasStrip);
    const int plotPage = doc.summary[0].hasPlot ? 1 : 2;
    ASSERT_LE(static_cast<size_t>(plotPage), doc.summary.size());
    const SummaryPage& summary = doc.summary[static_cast<size_t>(plotPage - 1)];
    ASSERT_TRUE(summary.hasPlot);
    if (plotPage == 1) {
        EXPECT_GE(summary.plotY, summary.strip.y + summary.strip.h) << "below the strip";
    }
    EXPECT_LE(summary.plotY + kPlotHeightPx * kPlotMmPerPixel, kPageBottomMm);
    const std::vector<PictureOp> marks = measurementPlotMarks(summary.plot);
    ASSERT_EQ(marks.size(), points.size()) << "the points lie apart";
    EXPECT_FALSE(roadReport(workedRoad(), ReportSource{"tie.ruvelko", "15.12.2026"}).summary[0].hasPlot);

    TempDir dir;
    const Written w = write(dir, road);
    ASSERT_TRUE(w.ok) << w.error;
    const Raster page = render(dir, w.path, plotPage);
    for (const PictureOp& m : marks) {
        const double cx = summary.plotX + (m.v[0] + m.v[2] / 2.0) * kPlotMmPerPixel;
        const double cy = summary.plotY + (m.v[1] + m.v[3] / 2.0) * kPlotMmPerPixel;
        const Raster::Pixel p = page.at(toPixel(cx), toPixel(cy));
        EXPECT_TRUE(p.b > 150 && p.r < 120) << "mark at " << cx << "," << cy << ": " << int(p.r) << ","
                                            << int(p.g) << "," << int(p.b);
    }
    const std::string text = pageText(w.path, plotPage);
    EXPECT_NE(text.find("Kantavuusmittaus ja tasalaatuiset osuudet"), std::string::npos) << text;
    EXPECT_NE(text.find("Paalu, m"), std::string::npos) << text;
}
