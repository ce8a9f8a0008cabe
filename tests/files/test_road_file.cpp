// The road in its file: save and open give the same road over random roads
// of 1-30 sections; files of one design (version 1) open as a road of one
// section; broken roads are refused with their reason; the price list's
// rows, separators, decimal commas and header, and its bad rows named by
// file and line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "design_file.h"
#include "price_list.h"
#include "random_road.h"
#include "road.h"
#include "test_files.h"

#ifndef RUVELKO_SOURCE_DIR
#error "RUVELKO_SOURCE_DIR must name the source tree"
#endif

namespace {

using Json = nlohmann::ordered_json;

// Everything of two roads that the file keeps, compared field by field
// (the designs by their record's text).
void expectSameRoad(const Road& a, const Road& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.designer, b.designer);
    EXPECT_EQ(a.client, b.client);
    EXPECT_EQ(a.projectNumber, b.projectNumber);
    EXPECT_EQ(a.vatPercent, b.vatPercent);
    // ASSERT ends this helper at once when the counts differ, because the loop below indexes b by
    // a's indices and would read past a shorter list.
    ASSERT_EQ(a.prices.size(), b.prices.size());
    for (size_t i = 0; i < a.prices.size(); ++i) {
        EXPECT_EQ(a.prices[i].material, b.prices[i].material);
        EXPECT_EQ(a.prices[i].eurPerTon, b.prices[i].eurPerTon);
    }
    ASSERT_EQ(a.sections.size(), b.sections.size());
    for (size_t i = 0; i < a.sections.size(); ++i) {
        EXPECT_EQ(a.sections[i].name, b.sections[i].name);
        EXPECT_EQ(a.sections[i].start, b.sections[i].start);
        // Designs are compared through designToText, so every field the design record writes is
        // checked without naming each one here.
        EXPECT_EQ(designToText(a.sections[i].design), designToText(b.sections[i].design)) << "section " << i;
        const SectionOrigin& x = a.sections[i].origin;
        const SectionOrigin& y = b.sections[i].origin;
        // The other origin fields are compared only when both sections are measured: an unmeasured
        // section writes no "measured" key (checked in the round-trip test), so its leftover
        // values need not come back.
        EXPECT_EQ(x.measured, y.measured) << "section " << i;
        if (x.measured && y.measured) {
            EXPECT_EQ(x.designValue, y.designValue);
            EXPECT_EQ(x.kluokka, y.kluokka);
            EXPECT_EQ(x.pluokka, y.pluokka);
            EXPECT_EQ(x.minBase, y.minBase);
        }
    }
    // Stations and bearings are compared with exact equality, so the writer must keep every bit of
    // each double.
    ASSERT_EQ(a.measurement.size(), b.measurement.size());
    for (size_t i = 0; i < a.measurement.size(); ++i) {
        EXPECT_EQ(a.measurement[i].station, b.measurement[i].station);
        EXPECT_EQ(a.measurement[i].bearing, b.measurement[i].bearing);
    }
    // The sectioning settings are compared field by field, with boundaries and excluded stations
    // compared as whole vectors, order included.
    EXPECT_EQ(a.sectioning.minLength, b.sectioning.minLength);
    EXPECT_EQ(a.sectioning.mergeShare, b.sectioning.mergeShare);
    EXPECT_EQ(a.sectioning.k, b.sectioning.k);
    EXPECT_EQ(a.sectioning.seasonFactor, b.sectioning.seasonFactor);
    EXPECT_EQ(a.sectioning.pluokka, b.sectioning.pluokka);
    EXPECT_EQ(a.sectioning.minBase, b.sectioning.minBase);
    EXPECT_EQ(a.sectioning.method, b.sectioning.method);
    EXPECT_EQ(a.sectioning.boundaries, b.sectioning.boundaries);
    EXPECT_EQ(a.sectioning.excluded, b.sectioning.excluded);
}

}  // namespace

TEST(RoadFile, SaveAndOpenGiveTheSameRoad)
{
    TempDir dir;
    // A fixed seed draws the same 40 roads on every run, so a failing trial number always
    // reproduces the same road.
    std::mt19937 rng(0x46494C32u);
    for (int trial = 0; trial < 40; ++trial) {
        // rng() % 30 gives 0–29, so each road has between 1 and 30 sections.
        Road road = randomRoad(rng, 1 + static_cast<int>(rng() % 30));
        road.name += trial % 3 == 0 ? "\xFF bytes" : "";  // not UTF-8: kept as bytes
        // A measurement as the reader takes one: rising stations, positive bearings.
        std::uniform_real_distribution<double> step(1e-3, 1e3), bearing(1e-3, 500.0);
        // Stations start at -1e4, so negative chainages are written too; every step below is
        // positive, so the stations keep rising.
        double station = -1e4;
        // Every fourth trial (3, 7, 11, …) takes 0–299 points; the others take 0–3.
        for (int m = static_cast<int>(trial % 4 == 3 ? rng() % 300 : rng() % 4); m > 0; --m) {
            // Whole numbers, tiny and long decimals: every form a number is written in.
            const int form = static_cast<int>(rng() % 4) | (trial % 4 == 3 ? 0 : 2);  // tiny steps in long lists
            // Form 0 adds a whole step of 1 to 1001 m, and form 1 a step of 1e-10 to 1e-4 m. Forms
            // 2 and 3 add a decimal of 1e-3 to 1e3 m.
            station += form == 0 ? std::round(step(rng)) + 1 : form == 1 ? 1e-7 * step(rng) : step(rng);
            // Only form 2 gets a whole bearing of 1 to 501. The others keep the decimal drawn from
            // 1e-3 to 500, so every bearing is positive.
            road.measurement.push_back({station, form == 2 ? std::round(bearing(rng)) + 1 : bearing(rng)});
        }
        // This gives a decimal k between 1e-5 and 10.
        road.sectioning.k = step(rng) / 100;
        // A pavement class of 1–4 is the range the reader accepts; the broken-road case with 0 is
        // refused.
        road.sectioning.pluokka = 1 + static_cast<int>(rng() % 4);
        road.sectioning.method = rng() % 2 ? SectioningMethod::Optimal : SectioningMethod::CumulativeDifference;
        // Only short-list trials with at least three points qualify, so that leaving out the
        // second point still leaves points on either side of the boundary.
        if (road.measurement.size() >= 3 && trial % 4 != 3) {
            // A boundary after the first point, the second point left out.
            road.sectioning.boundaries = {(road.measurement[0].station + road.measurement[1].station) / 2};
            // The left-out station is exactly a measured station; a station with no point there is
            // refused.
            road.sectioning.excluded = {road.measurement[1].station};
        }
        // A start of the last section plus 1e-7 is no round number, so the exact compare in
        // expectSameRoad fails if the writer drops any digit.
        road.sections.back().start += 1e-7;  // every bit of a chainage
        // Some sections made from the measurement, with what made them.
        for (RoadSection& s : road.sections)
            if (rng() % 2) {
                s.origin.measured = true;
                s.origin.designValue = bearing(rng);
                // The classes stay in the ranges the reader accepts: bearing class 1–6 and
                // pavement class 1–4. minBase is a whole number of at most 1000, under the limit
                // of 2000.
                s.origin.kluokka = 1 + static_cast<int>(rng() % 6);
                s.origin.pluokka = 1 + static_cast<int>(rng() % 4);
                s.origin.minBase = std::round(step(rng));
            }
        // Every failure below is tagged with its trial number.
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::string error;
        // The same path is written over in every trial.
        const std::string path = dir / "tie.ruvelko";
        // On failure, the error is printed with the assertion.
        ASSERT_TRUE(writeRoadFile(path, road, error)) << error;
        Road read;
        ASSERT_TRUE(readRoadFile(path, read, error)) << error;
        expectSameRoad(road, read);
        // Writing the read road again must give the file's own bytes: nothing is lost on reading,
        // and the text depends only on the road.
        EXPECT_EQ(roadToText(read), readFile(path)) << "the same road writes the same bytes";
        // The text is the library's own writing of its tree, points and all.
        EXPECT_EQ(Json::parse(readFile(path)).dump(2) + "\n", readFile(path));
        // A section of the class tables writes no key a file before it lacked.
        const Json j = Json::parse(readFile(path));
        // The check runs both ways for every section: a measured one must write the key, and an
        // unmeasured one must not.
        for (size_t i = 0; i < road.sections.size(); ++i)
            EXPECT_EQ(j["sections"][i].contains("measured"), road.sections[i].origin.measured);
    }
}

// Every good file of one design in the seed corpus opens as one section
// starting at 0 m, the road named as the design, the design as it was, and
// saved and opened again as the same road.
TEST(RoadFile, FilesOfOneDesignOpenAsARoadOfOneSection)
{
    // The count of corpus files that passed the filter must be at least 3, so a corpus that loses
    // its one-design files fails instead of passing empty.
    int opened = 0;
    // RUVELKO_SOURCE_DIR is fixed at build time; the #error above stops the build without it.
    for (const auto& entry : std::filesystem::directory_iterator(RUVELKO_SOURCE_DIR "/fuzz/design-corpus")) {
        const std::string text = readFile(entry.path().string());
        // With no callback and exceptions off, text that is not JSON gives a discarded value
        // instead of throwing, so such corpus files are skipped.
        const Json j = Json::parse(text, nullptr, false);
        // A file is kept only if it is a JSON object whose "version" is 1 (value() gives 0 when
        // the key is absent) and whose name does not start with "broken"; rfind(prefix, 0) == 0 is
        // a starts-with test.
        if (j.is_discarded() || !j.is_object() || j.value("version", 0) != 1 ||
            entry.path().filename().string().rfind("broken", 0) == 0)
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        Road road;
        std::string reason;
        // roadFromText takes the one-design text directly, with no step that converts it first.
        ASSERT_TRUE(roadFromText(text, road, reason)) << reason;
        ASSERT_EQ(road.sections.size(), 1u);
        EXPECT_EQ(road.sections[0].start, 0.0);
        EXPECT_EQ(road.sections[0].name, "");
        Design d;
        // The same text read as a single design is the reference for the road's name and its one
        // section's design.
        ASSERT_TRUE(designFromText(text, d, reason)) << reason;
        EXPECT_EQ(road.name, d.name);
        EXPECT_EQ(designToText(road.sections[0].design), designToText(d));
        Road again;
        // The road goes through the road writer and back, so a road first opened from one design
        // keeps everything on its next save.
        ASSERT_TRUE(roadFromText(roadToText(road), again, reason)) << reason;
        expectSameRoad(road, again);
        ++opened;
    }
    EXPECT_GE(opened, 3) << "the corpus holds files of one design";
}

TEST(RoadFile, BrokenRoadsAreRefusedWithTheirReason)
{
    // Seed 3 with two sections: several cases edit sections[1], which must exist.
    std::mt19937 rng(3);
    // good is a valid road as JSON; each case edits its own copy.
    const Json good = Json::parse(roadToText(randomRoad(rng, 2)));
    // Each case has a name for messages, an edit that breaks the road, and words that must all
    // appear in the reason.
    const struct {
        const char* name;
        void (*edit)(Json&);
        std::vector<std::string> words;
    } cases[] = {
        {"no sections", [](Json& j) { j["sections"] = Json::array(); }, {"\"sections\"", "ainakin yksi tieosa"}},
        {"sections not a list", [](Json& j) { j["sections"] = 3; }, {"\"sections\"", "taulukko"}},
        {"start not finite", [](Json& j) { j["sections"][1]["start"] = "NaN"; },
         {"\"sections[1].start\"", "äärellinen luku"}},
        {"a section's design broken", [](Json& j) { j["sections"][1]["design"]["bearingClass"] = 9; },
         {"\"sections[1].design.bearingClass\"", "1–6"}},
        {"no designer", [](Json& j) { j.erase("designer"); }, {"\"designer\" puuttuu"}},
        {"price as text", [](Json& j) { j["prices"] = Json::parse(R"([{"material": "KaM", "eurPerTon": "12"}])"); },
         {"\"prices[0].eurPerTon\"", "luku"}},
        {"VAT infinite", [](Json& j) { j["vatPercent"] = "Infinity"; }, {"\"vatPercent\"", "äärellinen"}},
        {"sectioning class", [](Json& j) { j["sectioning"]["pavementClass"] = 0; },
         {"\"sectioning.pavementClass\"", "1–4"}},
        {"negative price", [](Json& j) { j["prices"] = Json::parse(R"([{"material": "KaM", "eurPerTon": -1}])"); },
         {"\"prices[0].eurPerTon\"", "vähintään 0"}},
        {"merge share not a number", [](Json& j) { j["sectioning"]["mergeShare"] = "NaN"; },
         {"\"sectioning.mergeShare\"", "äärellinen"}},
        {"station falling", [](Json& j) { j["measurement"] = Json::parse(R"([{"station": 50, "bearing": 40}, {"station": 0, "bearing": 40}])"); },
         {"\"measurement[1]\"", "paalu kasvaa"}},
        {"bearing not positive", [](Json& j) { j["measurement"] = Json::parse(R"([{"station": 0, "bearing": 0}])"); },
         {"\"measurement[0]\"", "positiivinen"}},
        {"bearing infinite", [](Json& j) { j["measurement"] = Json::parse(R"([{"station": 0, "bearing": "Infinity"}])"); },
         {"\"measurement[0]\"", "mittauspiste"}},
        {"newer version", [](Json& j) { j["version"] = 3; }, {"uudemman Ruvelkon", "version 2"}},
        {"unknown method", [](Json& j) { j["sectioning"]["method"] = "pelt"; },
         {"\"sectioning.method\"", "\"optimal\" tai \"cda\""}},
        {"method not a text", [](Json& j) { j["sectioning"]["method"] = 1; }, {"\"sectioning.method\"", "teksti"}},
        {"boundaries not a list", [](Json& j) { j["sectioning"]["boundaries"] = 800; },
         {"\"sectioning.boundaries\"", "taulukko"}},
        {"boundary not finite", [](Json& j) { j["sectioning"]["boundaries"] = Json::parse(R"(["NaN"])"); },
         {"\"sectioning.boundaries[0]\"", "äärellinen"}},
        {"boundary outside the measurement", [](Json& j) {
             // With points at 0 and 50 m, a boundary at 60 lies past the last station; the reason
             // writes it as the chainage "0+060".
             j["measurement"] = Json::parse(R"([{"station": 0, "bearing": 40}, {"station": 50, "bearing": 40}])");
             j["sectioning"]["boundaries"] = Json::parse("[60]");
         }, {"\"sectioning\"", "raja \"0+060\" ei ole mitatulla välillä"}},
        {"boundaries falling", [](Json& j) {
             // Both 75 and 25 lie within 0–100 m but fall in order, so the reason names the
             // second.
             j["measurement"] = Json::parse(R"([{"station": 0, "bearing": 40}, {"station": 50, "bearing": 40}, {"station": 100, "bearing": 40}])");
             j["sectioning"]["boundaries"] = Json::parse("[75, 25]");
         }, {"raja \"0+025\" ei ole edellistä suurempi"}},
        {"left out where nothing was measured", [](Json& j) {
             // 25 m lies between the two points at 0 and 50 m, not on a point.
             j["measurement"] = Json::parse(R"([{"station": 0, "bearing": 40}, {"station": 50, "bearing": 40}])");
             j["sectioning"]["excluded"] = Json::parse("[25]");
         }, {"paalulla \"0+025\" ei ole mittauspistettä"}},
        {"measured design value negative",
         [](Json& j) { j["sections"][1]["measured"] = Json::parse(R"({"designValue": -1, "bearingClass": 6, "pavementClass": 2, "minBase": 100})"); },
         {"\"sections[1].measured.designValue\"", "vähintään 0"}},
        {"measured design value not finite",
         [](Json& j) { j["sections"][0]["measured"] = Json::parse(R"({"designValue": "NaN", "bearingClass": 6, "pavementClass": 2, "minBase": 100})"); },
         {"\"sections[0].measured.designValue\"", "äärellinen"}},
        {"measured bearing class",
         [](Json& j) { j["sections"][0]["measured"] = Json::parse(R"({"designValue": 40, "bearingClass": 7, "pavementClass": 2, "minBase": 100})"); },
         {"\"sections[0].measured.bearingClass\"", "1–6"}},
        {"measured pavement class",
         [](Json& j) { j["sections"][0]["measured"] = Json::parse(R"({"designValue": 40, "bearingClass": 6, "pavementClass": 0, "minBase": 100})"); },
         {"\"sections[0].measured.pavementClass\"", "1–4"}},
        {"measured base beyond the solver",
         [](Json& j) { j["sections"][0]["measured"] = Json::parse(R"({"designValue": 40, "bearingClass": 6, "pavementClass": 2, "minBase": 2500})"); },
         {"\"sections[0].measured.minBase\"", "2000"}},
        {"point without its bearing", [](Json& j) { j["measurement"] = Json::parse(R"([{"station": 0}])"); },
         {"kohta \"measurement[0].bearing\" puuttuu"}},
        {"point not an object", [](Json& j) { j["measurement"] = Json::parse(R"([{"station": 0, "bearing": 40}, 7])"); },
         {"kohdan \"measurement[1]\" pitää olla objekti, ei kokonaisluku"}},
        {"station as text", [](Json& j) { j["measurement"] = Json::parse(R"([{"station": "12", "bearing": 40}])"); },
         {"kohdan \"measurement[0].station\" pitää olla luku"}},
        {"measurement not a list", [](Json& j) { j["measurement"] = Json::object(); },
         {"kohdan \"measurement\" pitää olla taulukko, ei objekti"}},
        {"a point in a list", [](Json& j) { j["measurement"] = Json::parse(R"([[0, 40]])"); },
         {"kohdan \"measurement[0]\" pitää olla objekti, ei taulukko"}},
        {"a bad point after many good ones",
         [](Json& j) {
             // These are 1000 rising points at stations 0 to 999, followed by a 1001st at 999 that
             // does not rise; the reason must name index 1000 and its value even after so long a
             // list.
             j["measurement"] = Json::array();
             for (int m = 0; m < 1000; ++m)
                 j["measurement"].push_back({{"station", m}, {"bearing", 40}});
             j["measurement"].push_back({{"station", 999}, {"bearing", 40}});
         },
         {"kohdan \"measurement[1000]\" arvo {999, 40} ei ole mittauspiste"}},
        {"a later key broken, the measurement good",
         [](Json& j) {
             // The measurement is valid here, so the refusal can only come from sectioning.k.
             j["measurement"] = Json::parse(R"([{"station": 0, "bearing": 40}, {"station": 50, "bearing": 40}])");
             j["sectioning"]["k"] = -1;
         },
         {"kohdan \"sectioning.k\" arvo -1 ei ole vähintään 0"}},
        {"an earlier key broken, the measurement good",
         [](Json& j) {
             // A one-point measurement is valid, so only the infinite start of sections[0] can
             // refuse the file.
             j["measurement"] = Json::parse(R"([{"station": 0, "bearing": 40}])");
             j["sections"][0]["start"] = "Infinity";
         },
         {"kohdan \"sections[0].start\" arvo \"Infinity\" ei ole äärellinen luku"}},
        {"measured without its value",
         [](Json& j) { j["sections"][0]["measured"] = Json::parse(R"({"bearingClass": 6, "pavementClass": 2, "minBase": 100})"); },
         {"\"sections[0].measured.designValue\" puuttuu"}},
    };
    // Every case starts from an unedited copy of good.
    for (const auto& c : cases) {
        Json j = good;
        c.edit(j);
        Road road;
        // The name marks the road before reading; a refused read must leave it as it was.
        road.name = "before";
        std::string reason;
        // dump() gives compact JSON text with no indent.
        EXPECT_FALSE(roadFromText(j.dump(), road, reason)) << c.name;
        EXPECT_EQ(road.name, "before") << c.name << ": a refused file leaves the road";
        // Every listed word must be somewhere in the reason; their order is not checked.
        for (const std::string& w : c.words)
            EXPECT_NE(reason.find(w), std::string::npos) << c.name << ": \"" << w << "\" not in: " << reason;
    }
}

// A measurement as a program of elsewhere or a hand may write it: stations
// and bearings as integers or decimals, in either order, with keys of its
// own (plain or nested) beside them, a key given twice (the last counts),
// and "measurement" itself given twice at the top (the last counts).  The
// points expected are the ones generated, not read back by the program.
TEST(RoadFile, AMeasurementWrittenElsewhereOpensAsItsTextSays)
{
    // A fixed seed makes the 60 trials the same on every run.
    std::mt19937 rng(0x504F494Eu);
    Json good = Json::parse(roadToText(randomRoad(rng, 2)));
    // The measurement becomes a placeholder string, so the points can be spliced in as raw text.
    // This allows duplicate keys and number forms that a JSON value would not keep.
    good["measurement"] = "@POINTS@";
    // dump(1) writes the placeholder with its quotes as "\"@POINTS@\"", ten characters, the length
    // replaced below.
    const std::string frame = good.dump(1);
    // die(rng) == 0 is a 1-in-6 chance, < 2 is 1 in 3, and < 3 is one half.
    std::uniform_int_distribution<int> die(0, 5);
    std::uniform_real_distribution<double> step(1e-3, 50.0), bearing(1e-3, 400.0);
    // A number as the text gives it: a whole one as an integer, else all
    // 17 digits, so the text names exactly the double expected.
    const auto numberText = [](double v) {
        // A whole number below 1e15 is written with no point, so 42.0 becomes "42". Any other
        // value gets 17 significant digits, which name the double exactly.
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            return std::to_string(static_cast<long long>(v));
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return std::string(buf);
    };
    for (int trial = 0; trial < 60; ++trial) {
        // Every fourth trial gives an empty list; the others give 0–399 points.
        const int count = trial % 4 == 0 ? 0 : static_cast<int>(rng() % 400);
        std::vector<MeasurementPoint> expected;
        std::string list = "[";
        // One start in six is at -1000, so negative stations are read too.
        double station = die(rng) == 0 ? -1000.0 : 0.0;
        for (int m = 0; m < count; ++m) {
            // Every step is positive (at least 1e-3), so the stations rise as the reader requires.
            station += die(rng) < 2 ? std::round(step(rng)) + 1 : step(rng);
            const double b = die(rng) < 2 ? std::round(bearing(rng)) + 1 : bearing(rng);
            expected.push_back({station, b});
            std::vector<std::string> keys = {"\"station\": " + numberText(station), "\"bearing\": " + numberText(b)};
            if (die(rng) == 0)
                keys.insert(keys.begin(), "\"bearing\": 7.5");  // given twice: the last counts
            // The extra key is either a plain note or a nested object that holds a "bearing" of
            // its own, which must not be taken as the point's.
            if (die(rng) == 0)
                keys.push_back(die(rng) < 3 ? "\"note\": \"silta\"" : "\"flags\": {\"bearing\": 2.5, \"frost\": [true, null]}");
            if (die(rng) == 0)
                keys.push_back("\"checked\": true");
            // Swapping the first and last key, for example, turns {station, bearing} into
            // {bearing, station}.
            if (die(rng) < 2)
                std::swap(keys.front(), keys.back());  // the order of keys is free
            // A key given twice keeps its place: the bogus one stays first.
            std::stable_partition(keys.begin(), keys.end(),
                                  [](const std::string& k) { return k == "\"bearing\": 7.5"; });
            // The points are separated by a comma and a newline, as a hand might write them.
            list += m ? ",\n {" : "{";
            for (size_t k = 0; k < keys.size(); ++k)
                list += (k ? ", " : "") + keys[k];
            list += "}";
        }
        list += "]";
        std::string text = frame;
        // 10 is the length of the quoted placeholder "\"@POINTS@\"".
        text.replace(text.find("\"@POINTS@\""), 10, list);
        // Inserting at 1 puts an earlier "measurement" right after the opening brace. Its bearing
        // of -1 would be refused, so reading passes only if the later list counts.
        if (trial % 5 == 1)
            text.insert(1, "\"measurement\": [{\"station\": 0, \"bearing\": -1}], ");  // the later one counts
        // This earlier list is valid but differs from the later one, so the expected points show
        // which list was read.
        if (trial % 5 == 2)
            text.insert(1, "\"measurement\": [{\"station\": 0, \"bearing\": 1}, {\"station\": 9, \"bearing\": 1}], ");
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(count) + " points");
        Road road;
        std::string reason;
        // On failure, up to 2000 characters of the text are printed beside the reason.
        ASSERT_TRUE(roadFromText(text, road, reason)) << reason << "\n" << text.substr(0, 2000);
        ASSERT_EQ(road.measurement.size(), expected.size());
        for (size_t m = 0; m < expected.size(); ++m) {
            // The text gave each number exactly, so the read double must equal the generated one
            // bit for bit.
            EXPECT_EQ(road.measurement[m].station, expected[m].station) << "point " << m;
            EXPECT_EQ(road.measurement[m].bearing, expected[m].bearing) << "point " << m;
        }
    }
    // A good list of points before a "measurement" that is none is no measurement.
    std::string text = frame;
    // The later, counting "measurement" is the integer 7.
    text.replace(text.find("\"@POINTS@\""), 10, "7");
    text.insert(1, "\"measurement\": [{\"station\": 0, \"bearing\": 1}], ");
    Road road;
    std::string reason;
    // The valid earlier list must not stand in for the later value that is not a list.
    EXPECT_FALSE(roadFromText(text, road, reason));
    // The whole reason is fixed: it names the key and the kind of value found.
    EXPECT_EQ(reason, "kohdan \"measurement\" pitää olla taulukko, ei kokonaisluku");
}

// A road saved before the method was a choice has no "method", "boundaries"
// or "excluded": it opens with the cumulative difference method it was
// sectioned by and no designer's stations, so its sections stay as they were.
TEST(RoadFile, ARoadSavedBeforeTheMethodKeepsTheCumulativeDifferenceMethod)
{
    std::mt19937 rng(5);
    Road road = randomRoad(rng, 1);
    // This gives three rising points with positive bearings; 50 is one of them, so it can be left
    // out.
    road.measurement = {{0, 40}, {50, 45}, {100, 80}};
    road.sectioning.excluded = {50};
    Json j = Json::parse(roadToText(road));
    // A road written now states its method, and a new road has the optimal one.
    EXPECT_EQ(j["sectioning"]["method"], "optimal") << "a new road is sectioned by the optimal partition";
    // With these three keys removed, the sectioning is as an older file wrote it.
    for (const char* key : {"method", "boundaries", "excluded"})
        j["sectioning"].erase(key);
    Road old;
    std::string reason;
    ASSERT_TRUE(roadFromText(j.dump(), old, reason)) << reason;
    // The missing method means the cumulative difference method, not the new default.
    EXPECT_EQ(old.sectioning.method, SectioningMethod::CumulativeDifference);
    EXPECT_TRUE(old.sectioning.boundaries.empty());
    EXPECT_TRUE(old.sectioning.excluded.empty());
}

// ------------------------------------------------------------- price lists

TEST(PriceList, ReadsTheRowsAsASpreadsheetWritesThem)
{
    // Each case has its spreadsheet text and the rows expected, in order.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, double>> prices;
    } cases[] = {
        {"commas", "KaM #0-32,12.5\nHiekka,8\n", {{"KaM #0-32", 12.5}, {"Hiekka", 8}}},
        {"header", "material,eur_per_t\r\nKaM #0-32,12.5\r\n", {{"KaM #0-32", 12.5}}},
        {"semicolons and decimal commas", "materiaali;€/t\nKaM #0-32;12,50\nSr #0-56; 9,9 \n",
         {{"KaM #0-32", 12.5}, {"Sr #0-56", 9.9}}},
        {"decimal comma in a comma-separated row", "KaM #0-32,12,50\n", {{"KaM #0-32", 12.5}}},
        {"quoted material", "\"Murske \"\"M\"\", 0/45\",20\n", {{"Murske \"M\", 0/45", 20}}},
        {"blank lines and a byte order mark", "\xEF\xBB\xBF\n\nHiekka,8\n\n", {{"Hiekka", 8}}},
        {"a price of 0 and an empty spreadsheet row", "KaM,0\n,\nHiekka,0,0\n", {{"KaM", 0}, {"Hiekka", 0}}},
        {"a header without names before a price row", "Hinnat 2026;\nKaM #0-32;12\n", {{"KaM #0-32", 12}}},
        {"tab-separated", "KaM #0-32\t12,5\n", {{"KaM #0-32", 12.5}}},
        {"a separator inside quotes decides nothing", "\"KaM; pesty\",12.5\n", {{"KaM; pesty", 12.5}}},
    };
    for (const auto& c : cases) {
        std::vector<MaterialPrice> prices;
        std::string reason;
        // priceListFromText parses the text with no file, so these cases test the row rules alone.
        ASSERT_TRUE(priceListFromText(c.text, prices, reason)) << c.name << ": " << reason;
        ASSERT_EQ(prices.size(), c.prices.size()) << c.name;
        for (size_t i = 0; i < prices.size(); ++i) {
            EXPECT_EQ(prices[i].material, c.prices[i].first) << c.name;
            // The price is compared within a few units in the last place, not bit for bit, since a
            // text such as "9,9" is parsed to a double.
            EXPECT_DOUBLE_EQ(prices[i].eurPerTon, c.prices[i].second) << c.name;
        }
    }
}

TEST(PriceList, ABadRowIsNamedByFileAndLine)
{
    // TempDir gives the folder for the files and the missing path below.
    TempDir dir;
    const struct {
        const char* name;
        std::string text;
        std::string words;
    } cases[] = {
        {"price not a number", "material,eur_per_t\nKaM,12\nHiekka,kahdeksan\n",
         "rivillä 3 hinta \"kahdeksan\" ei ole luku"},
        {"three fields", "KaM;12;13\n", "rivillä 1 pitää olla kaksi saraketta"},
        {"one field", "KaM,1\n\nHiekka\n", "rivillä 3 pitää olla kaksi saraketta"},
        {"no material", "KaM,1\n,5\n", "rivillä 2 materiaali puuttuu"},
        {"negative", "KaM,-5\n", "rivillä 1 hinta -5 on negatiivinen"},
        {"open quote", "\"KaM,5\n", "rivillä 1 lainausmerkki jää auki"},
        {"twice", "KaM,5\nHiekka,3\nKaM,6\n", "rivillä 3 materiaali \"KaM\" on jo rivillä 1"},
        {"twice, written two ways", "KaM 0/32;12,80\nkam #0-32;13\n",
         "rivillä 2 materiaali \"kam #0-32\" on jo rivillä 1"},
        {"two decimal points", "x,y\nKaM,1.2.3\n", "rivillä 2 hinta \"1.2.3\" ei ole luku"},
        {"minus zero", "KaM,-0\n", "rivillä 1 hinta \"-0\" ei käy"},
        {"minus zero with decimals", "KaM;-0,00\n", "rivillä 1 hinta \"-0,00\" ei käy"},
        {"sign after a sign", "KaM;+-5\n", "rivillä 1 hinta \"+-5\" ei ole luku"},
        {"hex", "KaM;0x10\n", "rivillä 1 hinta \"0x10\" ei ole luku"},
        {"infinity", "KaM;inf\n", "rivillä 1 hinta \"inf\" ei ole luku"},
        {"not UTF-8", "KaM,1\nHiekka \xE4,2\n", "UTF-8-tekstiä (virheellinen tavu rivillä 2, sarakkeessa 8)"},
        {"a NUL byte", std::string("KaM,1\nHie\0ka,2\n", 15), "rivillä 2 on NUL-merkki"},
        {"one row that is no price row", "KaM #0-32;abc\n", "rivillä 1 hinta \"abc\" ei ole luku"},
        {"a header alone", "material;eur_per_t\n", "siinä ei ole yhtään hintariviä"},
        {"empty", "", "siinä ei ole yhtään hintariviä"},
        {"blank lines only", "\n \n;\n", "siinä ei ole yhtään hintariviä"},
    };
    for (const auto& c : cases) {
        // Every case writes the same path over, and the message prefix checked below must name
        // that path.
        const std::string path = dir / "hinnat.csv";
        writeFile(path, c.text);
        // One row is in the list before reading; a refused read must leave it at exactly that row.
        std::vector<MaterialPrice> prices{{"before", 1}};
        std::string error;
        EXPECT_FALSE(readPriceList(path, prices, error)) << c.name;
        EXPECT_EQ(prices.size(), 1u) << c.name << ": a refused list sets nothing";
        // rfind(prefix, 0) == 0 checks that the error begins with the prefix naming the file.
        EXPECT_EQ(error.rfind("Hintaluetteloa \"" + path + "\" ei voi lukea: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << c.name << ": " << error;
    }
    std::vector<MaterialPrice> prices;
    std::string error;
    // A path that does not exist is refused, and the reason says so.
    EXPECT_FALSE(readPriceList(dir / "missing.csv", prices, error));
    EXPECT_NE(error.find("tiedostoa ei ole"), std::string::npos) << error;
    // The folder itself is refused as a price list, and the reason names a folder.
    EXPECT_FALSE(readPriceList(dir.path(), prices, error));
    EXPECT_NE(error.find("kansio"), std::string::npos) << error;
    // A named pipe is refused at once, not waited on for a writer.
    const std::string fifo = dir / "putki.csv";
    // mkfifo makes a named pipe that only the owner may read and write. Opening one for reading
    // blocks until a writer opens it, so this test only ends if the reader refuses the pipe by its
    // type.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readPriceList(fifo, prices, error));
    EXPECT_NE(error.find("ei ole tavallinen tiedosto"), std::string::npos) << error;
}
