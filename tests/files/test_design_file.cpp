// The design file: every window the designer's random actions leave behind,
// saved and opened in other windows, shows again exactly and saves to the
// same bytes; numbers and texts keep every bit; broken files are refused
// with their reasons; failing saves leave the old file and no temporary;
// and the window's open, save and close commands with FLTK's dialogs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
// After GoogleTest: the toolkit's X headers define None.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "actions.h"
#include "atomic_file.h"
#include "bearing_chain.h"
#include "design.h"
#include "design_file.h"
#include "dialog_answer.h"
#include "random_road.h"
#include "road.h"
#include "file_commands.h"
#include "road_commands.h"
#include "invariants.h"
#include "table_fill.h"
#include "design_report.h"
#include "thickness_solver.h"
#include "test_files.h"
#include "window_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// ------------------------------------------------------------- support

bool sameNumber(double a, double b)
{
    // Any two NaNs count as the same, whatever their payload. Otherwise the values must compare
    // equal and have the same sign bit, so 0 and −0 differ.
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

bool sameField(const NumberField& a, const NumberField& b)
{
    // All three parts must match: the typed text, the formatted text and the stored number.
    return a.text == b.text && a.formatted == b.formatted && sameNumber(a.stored, b.stored);
}

// Every member of the record, a NaN equal to a NaN and -0 unlike 0; "" when
// equal, otherwise the first member that differs.
std::string designDifference(const Design& a, const Design& b)
{
    // The members are checked in a fixed order and the first mismatch is returned. When several
    // differ, only the earliest one in this order is named.
    if (a.name != b.name)
        return "name";
    if (a.kluokka != b.kluokka || a.pluokka != b.pluokka)
        return "classes";
    if (a.editsPending != b.editsPending)
        return "editsPending";
    // The layer, material and modulus rows span kRows. The per-layer number rows below span
    // kLayerRows.
    for (int r = 0; r < kRows; ++r) {
        if (!(a.layer[r] == b.layer[r]))
            return "layer " + std::to_string(r + 1);
        if (!(a.mater[r] == b.mater[r]))
            return "material " + std::to_string(r + 1);
        if (!sameField(a.ymod[r], b.ymod[r]))
            return "modulus " + std::to_string(r + 1);
    }
    for (int r = 0; r < kLayerRows; ++r) {
        const std::string row = " " + std::to_string(r + 1);
        if (!sameField(a.thick[r], b.thick[r]))
            return "thickness" + row;
        if (!sameField(a.bearing[r], b.bearing[r]))
            return "bearing" + row;
        if (a.ymodInk[r] != b.ymodInk[r])
            return "modulus ink" + row;
        if (!sameField(a.volume[r], b.volume[r]))
            return "volume" + row;
        if (!sameField(a.massCoef[r], b.massCoef[r]))
            return "mass coefficient" + row;
        if (!sameField(a.mass[r], b.mass[r]))
            return "mass" + row;
        if (!sameNumber(a.area[r], b.area[r]))
            return "area" + row;
    }
    // The name and pointer pairs let one loop compare every total field and report it by name.
    const std::pair<const char*, std::pair<const NumberField*, const NumberField*>> fields[] = {
        {"thickTotal", {&a.thickTotal, &b.thickTotal}},       {"bearingTotal", {&a.bearingTotal, &b.bearingTotal}},
        {"roadLength", {&a.roadLength, &b.roadLength}},       {"volumeTotal", {&a.volumeTotal, &b.volumeTotal}},
        {"massTotal", {&a.massTotal, &b.massTotal}},          {"pavementWidth", {&a.pavementWidth, &b.pavementWidth}},
        {"ditchSlope", {&a.ditchSlope, &b.ditchSlope}}};
    for (const auto& [name, pair] : fields)
        if (!sameField(*pair.first, *pair.second))
            return name;
    if (a.slopeInk != b.slopeInk)
        return "slope ink";
    const std::pair<const char*, std::pair<double, double>> numbers[] = {
        {"areaTotal", {a.areaTotal, b.areaTotal}},
        {"halfPavementWidth", {a.halfPavementWidth, b.halfPavementWidth}},
        {"crossfall", {a.crossfall, b.crossfall}},
        {"sideSlope", {a.sideSlope, b.sideSlope}},
        {"ditchInnerSlope", {a.ditchInnerSlope, b.ditchInnerSlope}},
        {"ditchOuterSlope", {a.ditchOuterSlope, b.ditchOuterSlope}},
        {"ditchDepth", {a.ditchDepth, b.ditchDepth}}};
    for (const auto& [name, pair] : numbers)
        if (!sameNumber(pair.first, pair.second))
            return name;
    return "";
}

// What one widget shows: label, activity, colours, tooltip, text and ink of
// a field, the item and pick flag of a menu, the state of a button; with
// `editing` also the cursor, selection and changed flag of a field.
std::string widgetState(Fl_Widget* w, bool editing)
{
    std::ostringstream s;
    // Each widget becomes one line of text, so two windows can be compared line by line.
    s << "label=" << (w->label() ? w->label() : "") << " active=" << (w->active() != 0)
      << " visible=" << (w->visible() != 0) << " colour=" << w->color()
      << " tooltip=" << (w->tooltip() ? w->tooltip() : "");
    // A widget can match more than one cast, and each matching part is appended. The text is built
    // from value() with size(), so embedded NUL bytes are kept.
    if (auto* field = dynamic_cast<Fl_Input_*>(w)) {
        s << " text=" << std::string(field->value(), static_cast<size_t>(field->size()))
          << " ink=" << field->textcolor();
        if (editing)
            s << " position=" << field->position() << " mark=" << field->mark()
              << " changed=" << (field->changed() != 0);
    }
    if (auto* menu = dynamic_cast<Fl_Menu_*>(w))
        s << " item=" << menu->value() << " armed=" << (menu->changed() != 0);
    if (auto* button = dynamic_cast<Fl_Button*>(w))
        s << " on=" << static_cast<int>(button->value());
    return s.str();
}

// Depth first, each group before its children. Index i names the same widget in two windows built
// alike.
void collectStates(Fl_Group* group, bool editing, std::vector<std::string>& states)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        states.push_back(widgetState(child, editing));
        if (Fl_Group* inner = child->as_group())
            collectStates(inner, editing, states);
    }
}

// "" when both windows show the same, otherwise the first difference.
std::string windowDifference(PlWindow* a, PlWindow* b, bool editing)
{
    std::vector<std::string> sa, sb;
    collectStates(a, editing, sa);
    collectStates(b, editing, sb);
    // A count mismatch returns before any pairs are compared, so the index in the message always
    // exists in both lists.
    if (sa.size() != sb.size())
        return "different widget counts";
    for (size_t i = 0; i < sa.size(); ++i)
        if (sa[i] != sb[i])
            return "widget " + std::to_string(i) + ":\n  " + quoted(sa[i].c_str()) + "\n  " +
                   quoted(sb[i].c_str());
    return "";
}

// The window as the program starts it, and a private folder for its files.
class FileWindow : public WindowTest {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before it runs. No window is started without its
        // private folder.
        ASSERT_FALSE(dir.path().empty());
        WindowTest::SetUp();
    }

    // A design file of the table design of a class pair with an edit: a
    // typed thickness in row 3, Enter.
    std::string editedDesignFile(const std::string& name, int kluokka, int pluokka)
    {
        Design d = tableDesign(kluokka, pluokka);
        // The comma decimal is the text the designer types. runChainFrom(d, 3) then recomputes
        // from row 3, which holds thick[2].
        d.thick[2].text = "123,4";
        d.editsPending = true;
        runChainFrom(d, 3);
        const std::string path = dir / name;
        writeFile(path, designToText(d));
        return path;
    }

    TempDir dir;
};

// ------------------------------------------------------------- the round trip

TEST(DesignFileRoundTrip, EveryTableDesignReadsBackAsTheSameRecordAndBytes)
{
    // Covers all 24 class pairs. A second write of the read-back record must give the first text's
    // bytes exactly.
    for (int p = 1; p <= 4; ++p) {
        for (int k = 1; k <= 6; ++k) {
            const Design d = tableDesign(k, p);
            const std::string text = designToText(d);
            Design read;
            std::string reason;
            ASSERT_TRUE(designFromText(text, read, reason)) << k << "/" << p << ": " << reason;
            EXPECT_EQ(designDifference(d, read), "") << "classes " << k << "/" << p;
            EXPECT_EQ(designToText(read), text) << "classes " << k << "/" << p;
        }
    }
}

// The designer's own moduli and the solver's least thicknesses are kept
// under their own keys; a file without them (as older files are) reads as
// none typed and 0 mm, and writes no such key.
TEST(DesignFileRoundTrip, OwnModulusAndSolverMinimum)
{
    Design d = tableDesign(6, 1);
    const std::string plain = designToText(d);
    EXPECT_EQ(plain.find("ownModulus"), std::string::npos);
    EXPECT_EQ(plain.find("solverMinimum"), std::string::npos);
    // A modulus typed into row 2, with the chain rerun from that row. Together with the solver
    // minimum on row 3, both keys now appear in the text.
    d.ymod[1].text = "120";
    runChainFrom(d, 2);
    d.solverMinimum[2] = 150;
    const std::string text = designToText(d);
    EXPECT_NE(text.find("\"ownModulus\": 120"), std::string::npos);
    EXPECT_NE(text.find("\"solverMinimum\": 150"), std::string::npos);
    Design read;
    std::string reason;
    ASSERT_TRUE(designFromText(text, read, reason)) << reason;
    // The record is compared with operator== and through its CSV output as well.
    EXPECT_TRUE(read == d);
    EXPECT_EQ(solutionCsv(read), solutionCsv(d));

    Design old;
    ASSERT_TRUE(designFromText(plain, old, reason)) << reason;
    // The text written before the edits lacks both keys, so every layer reads as not typed with a
    // 0 mm minimum.
    for (int row = 0; row < kLayerRows; ++row) {
        EXPECT_FALSE(old.modulusTyped[row]);
        EXPECT_EQ(old.solverMinimum[row], 0);
    }
    // A least thickness out of range is refused with its place.
    std::string broken = text;
    const std::string key = "\"solverMinimum\": 150";
    // Only the value is replaced, so the refusal must come from the range check, and the reason
    // names the key.
    broken.replace(broken.find(key), key.size(), "\"solverMinimum\": -5");
    EXPECT_FALSE(designFromText(broken, read, reason));
    EXPECT_NE(reason.find("solverMinimum"), std::string::npos) << reason;
}

// Single-precision field numbers keep every bit (also -0, the largest, the
// smallest and subnormals), so do the geometry's doubles, and the numbers
// JSON has not are named.
TEST(DesignFileRoundTrip, NumbersKeepEveryBit)
{
    // A fixed seed gives the same 3000 numbers on each run.
    std::mt19937 gen(20240917u);
    std::vector<float> floats = {0.0f, -0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, 1.4e-45f, 0.1f, 2.4f, 1e-10f};
    std::vector<double> doubles = {0.0, -0.0, DBL_MAX, DBL_MIN, 4.9e-324, 0.1, NAN, INFINITY, -INFINITY};
    while (floats.size() < 3000) {
        // Random bit patterns are read as floats. Only finite ones are kept, besides the
        // hand-picked extremes and subnormals.
        const std::uint32_t bits = gen();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f))
            floats.push_back(f);
    }
    while (doubles.size() < 3000) {
        // Two 32-bit draws form each 64-bit pattern. NaNs and infinities are kept, since the
        // doubles may be any bits.
        const std::uint64_t bits = (static_cast<std::uint64_t>(gen()) << 32) | gen();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        doubles.push_back(v);
    }
    Design d = tableDesign(2, 2);
    for (size_t i = 0; i < floats.size(); ++i) {
        d.thick[1].put(floats[i]);
        d.massCoef[3].put(floats[i]);
        // The text "typed" differs from the stored number's own text, so the file must carry the
        // stored number separately.
        d.massCoef[3].text = "typed";  // the stored number behind a typed text
        d.halfPavementWidth = doubles[i];
        // The offset of 7 pairs each float with a different double.
        d.area[2] = doubles[(i + 7) % doubles.size()];
        Design read;
        std::string reason;
        ASSERT_TRUE(designFromText(designToText(d), read, reason)) << reason;
        std::uint32_t wrote, got;
        // A bitwise comparison, stricter than designDifference for the float written.
        std::memcpy(&wrote, &floats[i], 4);
        std::memcpy(&got, &read.thick[1].stored, 4);
        ASSERT_EQ(got, wrote) << "float " << floats[i];
        // designDifference counts any two NaNs as equal, so a double NaN's payload is not compared
        // here.
        ASSERT_EQ(designDifference(d, read), "") << "float " << floats[i] << ", double " << doubles[i];
    }
}

TEST(DesignFileRoundTrip, TextsThatAreNotUtf8KeepTheirBytes)
{
    Design d = tableDesign(1, 1);
    d.name = "Vt 4 \xE2\x80\x93 Oulu \xFF\xFE end";
    // The length 9 keeps the embedded NUL and the bytes after it in the std::string.
    d.mater[2].text = std::string("\x80\x01 \0 zero", 9);
    d.ymod[1].text = "12\xC3";  // a cut UTF-8 letter
    const std::string text = designToText(d);
    Design read;
    std::string reason;
    ASSERT_TRUE(designFromText(text, read, reason)) << reason;
    EXPECT_EQ(designDifference(d, read), "");
    const Json j = Json::parse(text);
    EXPECT_TRUE(j["name"].is_array()) << "a name that is not UTF-8 is written as its bytes";
    EXPECT_TRUE(Json::parse(designToText(tableDesign(1, 1)))["name"].is_string());
}

// After each of many random actions: saved, opened in another window that
// has seen other designs and edits of its own, the two windows show the
// same, the opened one saves the same bytes and is not unsaved; now and
// then through files on disk, against a fresh window (cursors and changed
// flags included) and with "Peruuta muutokset" pressed in the opened window.
TEST(DesignFileRoundTrip, EveryWindowOfRandomActionsOpensAsItWasSaved)
{
    TempDir dir;
    // Two windows. Actions go to the first, and the second is opened from what the first saves.
    PlWindow* saved = startRuvelko();
    PlWindow* opened = startRuvelko();
    ActionDriver savedDriver(saved);
    ActionDriver openedDriver(opened);
    savedDriver.restart();
    // A fixed seed makes a failing action number repeat on every run.
    RandomBytes bytes(0x46494C45u);
    const std::vector<std::string> names = {"",        "Vt 4 Oulu\xE2\x80\x93Kemi", "Mt 123 / paalu 5+200",
                                            "\xFF\xFE", "\xC3\xA4\xC3\xB6 \"lainaus\" \\",  std::string(300, 'k')};
    const long actions = 1500;
    for (long n = 1; n <= actions; ++n) {
        std::string done = savedDriver.step(bytes);
        // Every 7th action also names the road, as if typed into Kohde. The callback runs so the
        // window takes the name.
        if (n % 7 == 0) {
            const std::string& name = names[bytes.next() % names.size()];
            saved->kohde->value(name.c_str());
            saved->kohde->do_callback();
            done += ", Kohde " + quoted(name.c_str());
        }
        const std::string path = dir / "design.ruvelko";
        std::string text;
        // Every 100th action goes through a real file with the window's save and open commands.
        // The others pass the design text in memory.
        if (n % 100 == 0) {
            ASSERT_TRUE(saveDesignFile(saved, path)) << "after " << done;
            ASSERT_TRUE(openDesignFile(opened, path)) << "after " << done;
            // The file holds no section in view: the designer picks the one saved from.
            switchSection(opened, saved->session.section());
            text = readFile(path);
            // A successful save must clear the unsaved mark of the window saved from.
            ASSERT_FALSE(saved->unsaved) << "saved";
        } else {
            text = designToText(saved->design());
            Design d;
            std::string reason;
            ASSERT_TRUE(designFromText(text, d, reason)) << reason << " after " << done;
            // The design read back, in its place among the road's sections.
            Road road = saved->shownRoad();
            road.sections[static_cast<size_t>(saved->session.section())].design = d;
            showRoadAsOpened(opened, road, saved->session.section());
            opened->filePath = path;
            opened->startHistory();
        }
        ASSERT_EQ(windowDifference(saved, opened, false), "") << "action " << n << ": " << done;
        ASSERT_EQ(designDifference(saved->design(), opened->design()), "") << "action " << n << ": " << done;
        // A saved file holds the road; the window opened from it gives it back byte for byte.
        const std::string reopened = n % 100 == 0 ? roadToText(opened->shownRoad()) : designToText(opened->design());
        ASSERT_EQ(reopened, text) << "action " << n << ": " << done;
        ASSERT_FALSE(opened->unsaved) << "action " << n;
        const std::string name = saved->kohde->value();
        // After the road's name, the section in view: its name, or its number in a longer road.
        const RoadSection& inView = opened->session.road().sections[static_cast<size_t>(opened->session.section())];
        // The title names the section in view when it has a name. Otherwise it uses "Tieosa N" (N
        // counting from 1) only if the road has more than one section, and otherwise nothing.
        const std::string section = !inView.name.empty()           ? " \xE2\x80\x93 " + inView.name
                                    : opened->session.road().sections.size() > 1 ? " \xE2\x80\x93 Tieosa " + std::to_string(opened->session.section() + 1)
                                                                       : std::string();
        ASSERT_EQ(std::string(opened->label()),
                  "Ruvelko v1.0 \xE2\x80\x93 " + (name.empty() ? "design.ruvelko" : name) + section);

        // Every 50th action compares against a window that has only opened the file, with cursors,
        // selections and changed flags included. At 100 the file is already the road; at 50 it is
        // written from the opened window.
        if (n % 50 == 0) {
            // The whole road, opened at the section in view.
            writeFile(path, n % 100 == 0 ? text : roadToText(opened->shownRoad()));
            PlWindow* fresh = startRuvelko();
            ASSERT_TRUE(openDesignFile(fresh, path));
            switchSection(fresh, opened->session.section());
            fresh->startHistory();
            const std::string difference = windowDifference(fresh, opened, true);
            delete fresh;
            ASSERT_EQ(difference, "") << "action " << n << ": the opened window against a fresh one";
        }
        // When Peruuta muutokses is pressed, the opened window must show the fresh table fill of
        // its classes.
        if (n % 10 == 0 && opened->btnCancel->active()) {
            clickThroughWindow(opened, opened->btnCancel);
            ASSERT_EQ(checkMatchesFreshFill(opened), "") << "Peruuta muutokset after opening, action " << n;
        }
        // The opened window is used in between: the next opening must leave nothing of it.
        if (n % 3 == 0)
            for (int i = 0; i < 2; ++i)
                openedDriver.step(bytes);
    }
    delete saved;
    delete opened;
    // Lets FLTK process the events left by deleting both windows.
    Fl::check();
}

// ------------------------------------------------------------- broken files

struct BrokenCase {
    const char* name;
    // When change is empty, rawText is the whole file as written.
    std::function<void(Json&)> change;  // applied to a good file
    std::string rawText;                // instead, when change is empty
    std::vector<std::string> reason;    // words the reason must hold
};

const std::vector<BrokenCase>& brokenCases()
{
    // Built once on first use. The same list serves every test that asks for a case by name.
    static const std::vector<BrokenCase> cases = {
        {"empty", nullptr, "", {"tyhjä"}},
        {"blanks", nullptr, " \n\t ", {"tyhjä"}},
        // The parser knows at "o" that "f" begins no "false".
        {"not JSON", nullptr, "format: ruvelko-design\n", {"ei ole JSON", "rivillä 1, sarakkeessa 2"}},
        {"cut short", nullptr, "{\n  \"format\": \"ruvelko-design\",\n  \"version\": 1,\n", {"ei ole JSON", "rivillä 4"}},
        {"trailing garbage", nullptr, "{}\n}", {"ei ole JSON", "rivillä 2, sarakkeessa 1"}},
        // Another format's name is shown short, however deep or long it is.
        {"format nested a million deep", nullptr,
         "{\"format\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}", {"muotoa taulukko"}},
        {"format a long text", nullptr, "{\"format\": \"" + std::string(100000, 'x') + "\"}",
         {"muotoa \"" + std::string(40, 'x') + "\"…"}},
        {"not UTF-8 in a string", nullptr, "{\"format\": \"ruvelko-design\", \"name\": \"\xE4\"}", {"UTF-8", "sarakkeessa 39"}},
        {"Latin-1 outside strings", nullptr, "\xE4pp\xE4", {"UTF-8", "rivillä 1, sarakkeessa 1"}},
        {"an array", nullptr, "[1, 2]", {"ei ole Ruvelkon mitoitustiedosto"}},
        {"another format", [](Json& j) { j["format"] = "cad-drawing"; }, "", {"ei ole Ruvelkon", "cad-drawing"}},
        {"no format", [](Json& j) { j.erase("format"); }, "", {"ei ole Ruvelkon", "\"format\" puuttuu"}},
        {"newer version", [](Json& j) { j["version"] = 3; }, "", {"uudemman Ruvelkon", "versio 3", "version 2"}},
        {"version zero", [](Json& j) { j["version"] = 0; }, "", {"\"version\"", "kelvollinen versio"}},
        {"version as text", [](Json& j) { j["version"] = "1"; }, "", {"\"version\"", "kokonaisluku", "ei teksti"}},
        {"no version", [](Json& j) { j.erase("version"); }, "", {"\"version\" puuttuu"}},
        {"bearing class G", [](Json& j) { j["bearingClass"] = 7; }, "", {"\"bearingClass\"", "arvo 7", "välillä 1–6"}},
        {"bearing class 0", [](Json& j) { j["bearingClass"] = 0; }, "", {"\"bearingClass\"", "välillä 1–6"}},
        {"bearing class huge", [](Json& j) { j["bearingClass"] = 18446744073709551615ull; }, "",
         {"\"bearingClass\"", "18446744073709551615", "välillä 1–6"}},
        {"pavement class 5", [](Json& j) { j["pavementClass"] = 5; }, "", {"\"pavementClass\"", "välillä 1–4"}},
        {"class as a fraction", [](Json& j) { j["pavementClass"] = 2.5; }, "", {"\"pavementClass\"", "kokonaisluku", "ei luku"}},
        {"lock as text", [](Json& j) { j["editsPending"] = "kyllä"; }, "", {"\"editsPending\"", "true tai false"}},
        {"three layers", [](Json& j) { j["layers"].erase(3); }, "", {"\"layers\"", "4 kerrosta", "ei 3"}},
        {"layers an object", [](Json& j) { j["layers"] = Json::object(); }, "", {"\"layers\"", "taulukko", "ei objekti"}},
        {"menu index beyond the menu", [](Json& j) { j["layers"][1]["material"]["index"] = 4; }, "",
         {"\"layers[1].material.index\"", "arvo 4", "0–3"}},
        {"negative menu index", [](Json& j) { j["subgrade"]["layerType"]["index"] = -1; }, "",
         {"\"subgrade.layerType.index\"", "arvo -1"}},
        {"no choice text", [](Json& j) { j["layers"][2]["layerType"].erase("text"); }, "",
         {"\"layers[2].layerType.text\" puuttuu"}},
        {"thickness as words", [](Json& j) { j["layers"][1]["thickness"] = "sata"; }, "",
         {"\"layers[1].thickness\"", "pitää olla luku", "\"NaN\""}},
        {"number beyond double precision", nullptr, "{\"format\": \"ruvelko-design\", \"version\": 1e400}",
         {"luku, joka on liian suuri"}},
        {"thickness beyond single precision", [](Json& j) { j["layers"][1]["thickness"] = 1e39; }, "",
         {"\"layers[1].thickness\"", "liian suuri"}},
        {"typed field without text", [](Json& j) { j["roadLength"] = Json{{"value", 1.0}}; }, "",
         {"\"roadLength.text\" puuttuu"}},
        {"typed text not a text", [](Json& j) { j["roadLength"] = Json{{"value", 1.0}, {"text", true}}; }, "",
         {"\"roadLength.text\"", "teksti tai taulukko"}},
        {"byte beyond 255", [](Json& j) { j["name"] = Json::array({65, 256}); }, "", {"\"name[1]\"", "arvo 256", "0–255"}},
        {"green ink", [](Json& j) { j["sideSlopeInk"] = "green"; }, "", {"\"sideSlopeInk\"", "\"green\""}},
        {"geometry missing", [](Json& j) { j.erase("geometry"); }, "", {"\"geometry\" puuttuu"}},
        {"gradient as null", [](Json& j) { j["geometry"]["sideGradient"] = nullptr; }, "",
         {"\"geometry.sideGradient\"", "ei null"}},
        {"no subgrade modulus", [](Json& j) { j["subgrade"].erase("modulus"); }, "", {"\"subgrade.modulus\" puuttuu"}},
        // The designer's own modulus is a finite number or nothing.
        {"own modulus not a number", [](Json& j) { j["layers"][1]["ownModulus"] = "NaN"; }, "",
         {"\"layers[1].ownModulus\"", "\"NaN\"", "äärellinen luku"}},
        {"own modulus infinite", [](Json& j) { j["layers"][0]["ownModulus"] = "Infinity"; }, "",
         {"\"layers[0].ownModulus\"", "äärellinen luku"}},
        {"own modulus minus infinity", [](Json& j) { j["layers"][3]["ownModulus"] = "-Infinity"; }, "",
         {"\"layers[3].ownModulus\"", "äärellinen luku"}},
    };
    return cases;
}

const BrokenCase& brokenCase(const std::string& name)
{
    for (const BrokenCase& c : brokenCases())
        if (name == c.name)
            return c;
    // An unknown name throws, so a misspelled case name fails the test instead of giving an empty
    // case.
    throw std::invalid_argument(name);
}

std::string brokenText(const BrokenCase& c)
{
    if (!c.change)
        return c.rawText;
    // The change is applied to the C/2 table design's JSON, which is then dumped with indent 2.
    // Each call parses afresh, so two calls give the same text.
    Json j = Json::parse(designToText(tableDesign(3, 2)));
    c.change(j);
    return j.dump(2);
}

TEST(DesignFileBroken, EachBrokenFileIsRefusedWithItsReason)
{
    TempDir dir;
    for (const BrokenCase& c : brokenCases()) {
        Design d = tableDesign(5, 4);
        const Design before = d;
        std::string reason;
        // The design passed in starts as E/4. It must be left exactly as it was when the read
        // fails.
        EXPECT_FALSE(designFromText(brokenText(c), d, reason)) << c.name;
        for (const std::string& word : c.reason)
            EXPECT_NE(reason.find(word), std::string::npos) << c.name << ": \"" << word << "\" not in: " << reason;
        EXPECT_EQ(designDifference(before, d), "") << c.name << ": the design was changed";

        const std::string path = dir / (std::string(c.name) + ".ruvelko");
        writeFile(path, brokenText(c));
        std::string error;
        EXPECT_FALSE(readDesignFile(path, d, error)) << c.name;
        // The file reader's message wraps the same reason as the text reader's, with the path in
        // front and a full stop after.
        EXPECT_EQ(error, "Tiedostoa \"" + path + "\" ei voi avata: " + reason + ".") << c.name;
    }
}

TEST(DesignFileBroken, UnknownKeysOfTheSameVersionAreIgnored)
{
    // Keys are added at the top level, inside a layer and inside the geometry. All must be skipped
    // without a change to the record.
    Json j = Json::parse(designToText(tableDesign(4, 3)));
    j["comment"] = "from a later minor release";
    j["layers"][1]["colour"] = Json::array({1, 2});
    j["geometry"]["superelevation"] = 0.02;
    Design d;
    std::string reason;
    ASSERT_TRUE(designFromText(j.dump(), d, reason)) << reason;
    EXPECT_EQ(designDifference(d, tableDesign(4, 3)), "");
}

TEST(DesignFileBroken, FilesUpTo16MiBAreReadAndLargerOnesRefusedUnread)
{
    TempDir dir;
    const std::string good = designToText(tableDesign(6, 1));
    const std::string path = dir / "padded.ruvelko";
    writeFile(path, good + std::string(maxDesignFileSize - good.size(), ' '));
    Design d;
    std::string error;
    EXPECT_TRUE(readDesignFile(path, d, error)) << error;
    writeFile(path, good + std::string(maxDesignFileSize - good.size() + 1, ' '));
    EXPECT_FALSE(readDesignFile(path, d, error));
    EXPECT_NE(error.find("suurempi kuin 16 MiB"), std::string::npos) << error;
}

TEST(DesignFileBroken, WhatIsNoFileIsNamed)
{
    TempDir dir;
    // Three failures to name: a path that does not exist, a folder, and a path that goes through a
    // plain file.
    mkdir((dir / "folder.ruvelko").c_str(), 0700);
    writeFile(dir / "plain", "x");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{dir / "missing.ruvelko", "tiedostoa ei ole"},
                 {dir / "folder.ruvelko", "se on kansio"},
                 {dir / "plain/inside.ruvelko", "polun osa ei ole kansio"}};
    for (const auto& c : cases) {
        Design d;
        std::string error;
        EXPECT_FALSE(readDesignFile(c.path, d, error));
        EXPECT_EQ(error, "Tiedostoa \"" + c.path + "\" ei voi avata: " + c.reason + ".");
    }
}

// ------------------------------------------------------------- saving

TEST(AtomicWrite, FailuresLeaveTheOldFileAndNoTemporary)
{
    // After the four failures, the folder must still hold only the two entries made here. No
    // temporary file may be left behind.
    TempDir dir;
    writeFile(dir / "file", "not a folder");
    mkdir((dir / "folder.ruvelko").c_str(), 0700);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir / "missing/d.ruvelko", "ei voi kirjoittaa: kansiota \"" + dir / "missing" + "\" ei ole."},
        {dir / "file/d.ruvelko", "ei voi kirjoittaa: \"" + dir / "file" + "\" ei ole kansio."},
        {dir / "folder.ruvelko", "ei voi kirjoittaa: \"" + dir / "folder.ruvelko" + "\" on kansio."},
        {"", "Tiedoston nimi puuttuu."},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(writeFileAtomically(c.path, "{}", error)) << c.path;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // An empty path gives only "Tiedoston nimi puuttuu.", with no path prefix to check.
        if (!c.path.empty()) {
            EXPECT_EQ(error.rfind("Tiedostoa \"" + c.path + "\"", 0), 0u) << error;
        }
    }
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"file", "folder.ruvelko"}));
    EXPECT_EQ(readFile(dir / "file"), "not a folder");
    EXPECT_EQ(filesIn(dir / "folder.ruvelko"), std::vector<std::string>{});
}

// A disk that fills up during the write: the file size limit stands in for it.
TEST(AtomicWrite, AWriteCutShortLeavesTheOldFile)
{
    TempDir dir;
    const std::string path = dir / "d.ruvelko";
    writeFile(path, "the old design");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 100;
    // SIGXFSZ is ignored so the process is not killed when it passes the limit, and the write
    // fails with an error instead. The limit and the handler are restored before any check, so
    // later writes are not capped.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool written = writeFileAtomically(path, std::string(5000, 'x'), error);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("kirjoitus epäonnistui: tiedosto kasvaisi liian suureksi"), std::string::npos) << error;
    EXPECT_EQ(readFile(path), "the old design");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"d.ruvelko"});
}

// A folder the writer may not write into.  Root may write anywhere, so as
// root the write is made by a child process running as nobody.
TEST(AtomicWrite, AFolderWithoutWritePermissionLeavesTheOldFile)
{
    TempDir dir;
    const std::string folder = dir / "readonly";
    // The folder becomes 0555 after the old file is put in it. The parent folder is opened to 0755
    // so another user can reach it.
    mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/d.ruvelko";
    writeFile(path, "the old design");
    chmod(folder.c_str(), 0555);
    chmod(dir.path().c_str(), 0755);

    // The pipe carries the child's error text to the parent.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // A root child switches to group and user 65534 before writing, group first. Exit 3
        // reports that the switch failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        std::string error;
        const bool written = writeFileAtomically(path, "the new design", error);
        const ssize_t sent = write(pipeFds[1], error.data(), error.size());
        // _exit ends the child without running the test framework's exit handlers. The codes: 0
        // means refused and the message sent, 1 means written, 2 means the pipe write failed.
        _exit(written ? 1 : sent >= 0 ? 0 : 2);
    }
    // The parent closes its own write end. Without that, read never sees end of file once the
    // child exits.
    close(pipeFds[1]);
    std::string error;
    char buf[512];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
        error.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: written anyway; 3: could not become nobody";
    EXPECT_EQ(error, "Tiedostoa \"" + path + "\" ei voi kirjoittaa: kansioon \"" + folder +
                         "\" ei ole kirjoitusoikeutta.");
    EXPECT_EQ(readFile(path), "the old design");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"d.ruvelko"});
}

TEST(AtomicWrite, AFullDeviceIsNamedAndStaysADevice)
{
    struct stat st {};
    // Skipped where /dev/full is missing or not a character device.
    if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "no /dev/full here";
    std::string error;
    EXPECT_FALSE(writeFileAtomically("/dev/full", "{}", error));
    EXPECT_EQ(error, "Tiedostoa \"/dev/full\" ei voi kirjoittaa: kirjoitus epäonnistui: levy on täynnä.");
    ASSERT_EQ(stat("/dev/full", &st), 0);
    // A refused write must not have replaced the device with a file.
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full was replaced";
}

TEST(AtomicWrite, ReplacesTheFileKeepingItsPermissionsAndLinks)
{
    TempDir dir;
    const std::string path = dir / "d.ruvelko";
    writeFile(path, "old");
    chmod(path.c_str(), 0640);
    symlink("d.ruvelko", (dir / "link.ruvelko").c_str());
    std::string error;
    // Writing through the symlink must update its target, keep the link a link, and keep the
    // target's 0640 mode.
    ASSERT_TRUE(writeFileAtomically(dir / "link.ruvelko", "new", error)) << error;
    EXPECT_EQ(readFile(path), "new");
    struct stat st {};
    ASSERT_EQ(lstat((dir / "link.ruvelko").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A new file gets 0666 less the umask: 0666 & ~022 = 0644.
    const mode_t mask = umask(022);
    ASSERT_TRUE(writeFileAtomically(dir / "new.ruvelko", "fresh", error)) << error;
    umask(mask);
    ASSERT_EQ(stat((dir / "new.ruvelko").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << "read and write for all less the umask";
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"d.ruvelko", "link.ruvelko", "new.ruvelko"}));
}

TEST(AtomicWrite, DashIsStandardOutput)
{
    std::string error;
    testing::internal::CaptureStdout();
    // The path "-" writes to standard output, and no file is made.
    const bool written = writeFileAtomically("-", "row,thickness\n", error);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "row,thickness\n");
    EXPECT_TRUE(written) << error;
}

// ------------------------------------------------------------- the window's commands

TEST_F(FileWindow, OpenedWindowShowsTheFileAndCancelRestoresItsClasses)
{
    const std::string path = editedDesignFile("d3.ruvelko", 4, 3);
    // A thickness typed before opening. The opened file must replace it.
    enter(win->thick2, "77");
    ASSERT_TRUE(openDesignFile(win, path));
    // Class 4 shows as button D, and pavement class 3 as button 3.
    EXPECT_EQ(win->kluokka, 4);
    EXPECT_EQ(win->pluokka, 3);
    EXPECT_TRUE(win->kluokkaBtnD->value() && !win->kluokkaBtnA->value());
    EXPECT_TRUE(win->pluokkaBtn3->value() && !win->pluokkaBtn1->value());
    EXPECT_EQ(shown(win->thick3), "123,4") << "the typed text as saved";
    // The file's design has editsPending set. Cancel is active and both class groups are locked.
    EXPECT_TRUE(win->btnCancel->active()) << "the file's design has pending edits";
    EXPECT_FALSE(win->kluokkaGroup->active());
    EXPECT_FALSE(win->pluokkaGroup->active());
    EXPECT_FALSE(win->unsaved);
    EXPECT_EQ(std::string(win->label()), "Ruvelko v1.0 \xE2\x80\x93 d3.ruvelko");

    // Cancel fills the tables of the classes read from the file. It counts as a change, so the
    // title gains the star.
    click(win->btnCancel);
    EXPECT_EQ(checkMatchesFreshFill(win), "") << "Peruuta muutokset fills the tables of D and 3";
    EXPECT_TRUE(win->unsaved) << "a cancel is a change";
    EXPECT_EQ(std::string(win->label()), "Ruvelko v1.0 \xE2\x80\x93 d3.ruvelko *");
}

// Keys typed into the window before: the text, its undo, the cursor and the
// changed flags go with the opening; the red modulus of the design before
// too, when the file keeps the default ink.
TEST_F(FileWindow, OpeningLeavesNothingOfTheDesignBefore)
{
    Design d = tableDesign(4, 3);
    // The file gives row 2 the AsBuilt ink while the window shows red there beforehand. After
    // opening, the file's ink must replace the red.
    d.ymodInk[1] = Ink::AsBuilt;
    writeFile(dir / "d.ruvelko", designToText(d));
    win->ymod2->textcolor(FL_RED);
    for (Fl_Input_* field : {static_cast<Fl_Input_*>(win->thick1), static_cast<Fl_Input_*>(win->mater2->input()),
                             static_cast<Fl_Input_*>(win->kohde)}) {
        Fl::focus(field);
        field->position(0);
        // A key pressed at the start of each of three fields: a thickness, a material menu's input
        // and Kohde.
        pressKey(win, '7', "7");
        ASSERT_EQ(field->value()[0], '7') << "the key did not reach the field";
    }
    ASSERT_TRUE(openDesignFile(win, dir / "d.ruvelko"));
    EXPECT_EQ(win->ymod2->textcolor(), FL_FOREGROUND_COLOR);

    PlWindow* fresh = startRuvelko();
    ASSERT_TRUE(openDesignFile(fresh, dir / "d.ruvelko"));
    EXPECT_EQ(windowDifference(fresh, win, true), "");
    delete fresh;
    for (Fl_Input_* field : {static_cast<Fl_Input_*>(win->thick1), static_cast<Fl_Input_*>(win->mater2->input()),
                             static_cast<Fl_Input_*>(win->kohde)})
        EXPECT_EQ(field->undo(), 0) << "an undo brought back the key typed before: " << field->value();
}

TEST_F(FileWindow, AFileThatCannotBeOpenedLeavesTheWindowAsItWas)
{
    enter(win->thick3, "250");
    ASSERT_TRUE(win->unsaved);
    const std::string before = designToText(win->design());
    const std::string title = win->label();
    const std::string path = dir / "broken.ruvelko";
    writeFile(path, brokenText(brokenCase("bearing class G")));
    // Answers the single alert with its "Sulje" button. The answer object counts the dialogs and
    // keeps the message.
    DialogAnswer answer("Sulje");
    EXPECT_FALSE(openDesignFile(win, path));
    EXPECT_EQ(answer.dialogs, 1) << "one alert";
    EXPECT_EQ(answer.message.rfind("Tiedostoa \"" + path + "\" ei voi avata: kohdan \"bearingClass\"", 0), 0u)
        << answer.message;
    // The design, the unsaved mark and the title must all be as they were before the failed open.
    EXPECT_EQ(designToText(win->design()), before);
    EXPECT_TRUE(win->unsaved);
    EXPECT_EQ(win->label(), title);
}

TEST_F(FileWindow, AFailedSaveKeepsTheUnsavedMarkAndSaysWhy)
{
    enter(win->thick3, "250");
    const std::string path = dir / "missing/d.ruvelko";
    DialogAnswer answer("Sulje");
    // The folder does not exist. The window keeps no path, and the title stays without a name but
    // with the star.
    EXPECT_FALSE(saveDesignFile(win, path));
    EXPECT_EQ(answer.dialogs, 1);
    EXPECT_EQ(answer.message, "Tiedostoa \"" + path + "\" ei voi kirjoittaa: kansiota \"" + dir / "missing" + "\" ei ole.");
    EXPECT_TRUE(win->unsaved);
    EXPECT_EQ(win->filePath, "");
    EXPECT_EQ(std::string(win->label()), "Ruvelko v1.0 *");
}

TEST_F(FileWindow, SavingNamesTheTitleAndClearsTheMark)
{
    enter(win->thick3, "250");
    ASSERT_TRUE(saveDesignFile(win, dir / "tie.ruvelko"));
    EXPECT_EQ(std::string(win->label()), "Ruvelko v1.0 \xE2\x80\x93 tie.ruvelko");
    EXPECT_FALSE(win->unsaved);
    // Naming the road marks the window unsaved. The title then shows the name instead of the file
    // name.
    win->kohde->value("Vt 4");
    win->kohde->do_callback();
    EXPECT_EQ(std::string(win->label()), "Ruvelko v1.0 \xE2\x80\x93 Vt 4 *");
    // Saving to the path kept from the first save clears the star. The file holds both the name
    // and the typed thickness.
    ASSERT_TRUE(saveDesignFile(win, win->filePath));
    EXPECT_EQ(std::string(win->label()), "Ruvelko v1.0 \xE2\x80\x93 Vt 4");
    Design d;
    std::string error;
    ASSERT_TRUE(readDesignFile(dir / "tie.ruvelko", d, error)) << error;
    EXPECT_EQ(d.name, "Vt 4");
    EXPECT_EQ(d.thick[2].text, "250");
}

// A road of several sections opens in the window on its first section and
// saves as the same road, its other sections, prices and title block kept.
TEST_F(FileWindow, ARoadOpensOnItsFirstSectionAndSavesAsTheSameRoad)
{
    std::mt19937 rng(0x57494Eu);
    // A random road of 4 sections, each section named after the road. Saving it unchanged to
    // another path must give identical bytes.
    Road road = randomRoad(rng, 4);
    for (RoadSection& s : road.sections)
        s.design.name = road.name;
    const std::string path = dir / "tie.ruvelko";
    writeFile(path, roadToText(road));
    ASSERT_TRUE(openDesignFile(win, path));
    EXPECT_EQ(designToText(win->design()), designToText(road.sections[0].design));
    ASSERT_TRUE(saveDesignFile(win, dir / "kopio.ruvelko"));
    EXPECT_EQ(readFile(dir / "kopio.ruvelko"), readFile(path));
}

// Saving writes what the window shows: a name and a thickness typed without
// Enter are in the file, the name on every section; with nothing typed the
// road is written as it was opened, its other sections untouched.
TEST_F(FileWindow, SavingWritesWhatIsTypedWithoutEnter)
{
    std::mt19937 rng(0x54595045u);
    Road road = randomRoad(rng, 3);
    // Two measurement points, which the save must keep.
    road.measurement = {{0, 40}, {25, 55.5}};
    const std::string path = dir / "tie.ruvelko";
    writeFile(path, roadToText(road));
    ASSERT_TRUE(openDesignFile(win, path));
    switchSection(win, 1);
    win->kohde->value("Mt 18 paalu 2+000");
    // The text is set and flagged changed without its callback, as typed without Enter. The save
    // must still take it from the field.
    win->thick3->value("321");
    win->thick3->set_changed();
    ASSERT_TRUE(saveDesignFile(win, dir / "typed.ruvelko"));
    Road saved;
    std::string error;
    ASSERT_TRUE(readRoadFile(dir / "typed.ruvelko", saved, error)) << error;
    EXPECT_EQ(saved.name, "Mt 18 paalu 2+000");
    ASSERT_EQ(saved.sections.size(), 3u);
    // The road's name goes to every section. The thickness typed into section 2 changes that
    // section only.
    for (const RoadSection& s : saved.sections)
        EXPECT_EQ(s.design.name, "Mt 18 paalu 2+000");
    EXPECT_EQ(saved.sections[1].design.thick[2].text, "321");
    EXPECT_EQ(saved.sections[0].design.thick[2].text, road.sections[0].design.thick[2].text);
    EXPECT_EQ(saved.measurement.size(), 2u);
    EXPECT_FALSE(win->unsaved);

    // Reopened from the first file, with nothing typed: saving gives back the road's own name and
    // texts.
    ASSERT_TRUE(openDesignFile(win, path));
    ASSERT_TRUE(saveDesignFile(win, dir / "again.ruvelko"));
    Road again;
    ASSERT_TRUE(readRoadFile(dir / "again.ruvelko", again, error)) << error;
    EXPECT_EQ(again.name, road.name);
    EXPECT_EQ(again.sections[1].design.thick[2].text, road.sections[1].design.thick[2].text);
    EXPECT_EQ(again.measurement.size(), 2u);
}

// How the designer ends: the window's close button (the window manager's
// close request), Ctrl+Q or Escape, with or without unsaved changes, and
// the answer to the question.
struct ClosingCase {
    const char* name;
    bool edited;
    enum { CloseButton, CtrlQ, Escape } how;
    const char* answer;  // "" when no question is to come
    bool closes;
    bool saves;
};

// Gives each case its name in failure output.
void PrintTo(const ClosingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Closing : public FileWindow, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(Closing, AsksOnlyAboutUnsavedChanges)
{
    const ClosingCase& c = GetParam();
    const std::string path = dir / "d.ruvelko";
    // The window is saved first, so it has a file path and the disk holds a baseline copy to
    // compare against.
    ASSERT_TRUE(saveDesignFile(win, path));
    const std::string saved = readFile(path);
    if (c.edited)
        enter(win->thick3, "250");
    // Focus on a field, so the keys go through the window as the designer's would.
    Fl::focus(win->thick1);
    {
        // The answer object's scope ends before the checks below, so only dialogs raised by the
        // closing itself are counted.
        DialogAnswer answer(c.answer);
        switch (c.how) {
        case ClosingCase::CloseButton:
            Fl::handle(FL_CLOSE, win);
            break;
        case ClosingCase::CtrlQ:
            // Ctrl+Q with its control character "\x11" as the event text.
            pressKey(win, 'q', "\x11", FL_CTRL);
            break;
        case ClosingCase::Escape:
            pressKey(win, FL_Escape, "\x1b", 0);
            break;
        }
        EXPECT_EQ(answer.dialogs, *c.answer ? 1 : 0) << answer.message;
        if (*c.answer) {
            EXPECT_EQ(answer.message, "Tallennetaanko tiedoston \"d.ruvelko\" muutokset?");
            EXPECT_EQ(answer.buttons, "[&Hylkää][&Tallenna][Palaa]") << "left to right";
        }
    }
    // A closed window is no longer shown.
    EXPECT_EQ(win->shown() == 0, c.closes);
    EXPECT_EQ(readFile(path) != saved, c.saves) << "the file on disk";
    if (c.saves) {
        EXPECT_NE(readFile(path).find("\"250\""), std::string::npos);
    }
    // The window stays unsaved only when there was an edit and it was not saved.
    EXPECT_EQ(win->unsaved, c.edited && !c.saves);
}

// Escape never closes the window and never asks, whether or not there are unsaved changes.
INSTANTIATE_TEST_SUITE_P(
    Ways, Closing,
    ::testing::Values(ClosingCase{"CloseButtonWithNothingUnsaved", false, ClosingCase::CloseButton, "", true, false},
                      ClosingCase{"CtrlQWithNothingUnsaved", false, ClosingCase::CtrlQ, "", true, false},
                      ClosingCase{"CloseButtonGoBack", true, ClosingCase::CloseButton, "Palaa", false, false},
                      ClosingCase{"CloseButtonDiscard", true, ClosingCase::CloseButton, "&Hylkää", true, false},
                      ClosingCase{"CtrlQSave", true, ClosingCase::CtrlQ, "&Tallenna", true, true},
                      ClosingCase{"CtrlQGoBack", true, ClosingCase::CtrlQ, "Palaa", false, false},
                      ClosingCase{"EscapeWithNothingUnsaved", false, ClosingCase::Escape, "", false, false},
                      ClosingCase{"EscapeWithUnsavedChanges", true, ClosingCase::Escape, "", false, false}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

}  // namespace
