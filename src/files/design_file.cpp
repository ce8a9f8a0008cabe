// The design file: the design record to JSON and back, with every check that
// a file from elsewhere must pass before the window shows it.
#include "design_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "design.h"
#include "design_tables.h"
#include "measurement_sections.h"
#include "road.h"
#include "utf8_text.h"
#include "whole_file.h"
#include "thickness_solver.h"

const char* const designFileExtension = ".ruvelko";

namespace {

using Json = nlohmann::ordered_json;  // written in the order of its keys
using ReadJson = nlohmann::json;      // read by key, whatever their order

const char* const formatName = "ruvelko-design";
const int formatVersion = 2;  // 1: a single design; 2: a road of sections

// JSON has no numbers for these.
const char* const notANumber = "NaN";
const char* const infinity = "Infinity";
const char* const minusInfinity = "-Infinity";

// ------------------------------------------------------------- writing

// An object with room for its keys: it is a vector of pairs whose keys are
// const, so growing it would copy every value it holds, nested ones and all.
Json objectWithRoom(std::size_t keys)
{
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(keys);
    return object;
}

Json numberJson(double v)
{
    if (std::isnan(v))
        return notANumber;
    if (std::isinf(v))
        return v > 0 ? infinity : minusInfinity;
    return v;
}

// A single-precision number as the shortest decimal that reads back as the
// same float (0.1 rather than 0.10000000149011612), or else exactly.
Json numberJson(float f)
{
    if (!std::isfinite(f))
        return numberJson(static_cast<double>(f));
    char buf[64];
    const std::to_chars_result shortest = std::to_chars(buf, buf + sizeof buf, f);
    double near = 0.0;
    std::from_chars(buf, shortest.ptr, near);
    return static_cast<float>(near) == f ? near : static_cast<double>(f);
}

// A text; bytes that are not UTF-8 (pasted from elsewhere) as their values.
Json textJson(const std::string& s)
{
    if (validUtf8(s))
        return s;
    Json bytes = Json::array();
    for (char c : s)
        bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
}

// A numeric field: its number while it shows that number's two decimals;
// null while it shows no number; with the text when the designer has typed
// over it.
Json fieldJson(const NumberField& f)
{
    Json value = f.formatted.empty() ? Json(nullptr) : numberJson(f.stored);
    if (f.text == f.formatted)
        return value;
    Json typed = objectWithRoom(2);
    typed["value"] = value;
    typed["text"] = textJson(f.text);
    return typed;
}

Json choiceJson(const ChoiceState& c)
{
    Json choice = objectWithRoom(3);
    choice["index"] = c.index < 0 ? Json(nullptr) : Json(c.index);
    choice["text"] = textJson(c.text);
    choice["pickArmed"] = c.pickArmed;
    return choice;
}

const char* const inkNames[] = {"default", "black", "red"};  // as Ink

Json inkJson(Ink ink)
{
    return inkNames[static_cast<int>(ink)];
}

// One design record: every key of a design, the same for a file of one
// design and for each section of a road.
Json designJson(const Design& d)
{
    Json file = objectWithRoom(12);
    file["name"] = textJson(d.name);
    file["bearingClass"] = d.kluokka;
    file["pavementClass"] = d.pluokka;
    file["editsPending"] = d.editsPending;

    Json layers = Json::array();
    for (int r = 0; r < kLayerRows; ++r) {
        Json layer = objectWithRoom(12);
        layer["layerType"] = choiceJson(d.layer[r]);
        layer["material"] = choiceJson(d.mater[r]);
        layer["modulus"] = fieldJson(d.ymod[r]);
        layer["modulusInk"] = inkJson(d.ymodInk[r]);
        layer["thickness"] = fieldJson(d.thick[r]);
        layer["bearing"] = fieldJson(d.bearing[r]);
        layer["area"] = numberJson(d.area[r]);
        layer["volume"] = fieldJson(d.volume[r]);
        layer["massCoefficient"] = fieldJson(d.massCoef[r]);
        layer["mass"] = fieldJson(d.mass[r]);
        if (d.modulusTyped[r])
            layer["ownModulus"] = numberJson(d.typedModulus[r]);
        if (d.solverMinimum[r] != 0)
            layer["solverMinimum"] = d.solverMinimum[r];
        layers.push_back(std::move(layer));
    }
    file["layers"] = std::move(layers);

    Json subgrade = objectWithRoom(3);
    subgrade["layerType"] = choiceJson(d.layer[4]);
    subgrade["material"] = choiceJson(d.mater[4]);
    subgrade["modulus"] = fieldJson(d.ymod[4]);
    file["subgrade"] = std::move(subgrade);

    Json totals = objectWithRoom(5);
    totals["thickness"] = fieldJson(d.thickTotal);
    totals["bearing"] = fieldJson(d.bearingTotal);
    totals["area"] = numberJson(d.areaTotal);
    totals["volume"] = fieldJson(d.volumeTotal);
    totals["mass"] = fieldJson(d.massTotal);
    file["totals"] = std::move(totals);

    file["roadLength"] = fieldJson(d.roadLength);
    file["pavementWidth"] = fieldJson(d.pavementWidth);
    file["sideSlope"] = fieldJson(d.ditchSlope);
    file["sideSlopeInk"] = inkJson(d.slopeInk);

    Json geometry = objectWithRoom(6);
    geometry["halfPavementWidth"] = numberJson(d.halfPavementWidth);
    geometry["crossfall"] = numberJson(d.crossfall);
    geometry["sideGradient"] = numberJson(d.sideSlope);
    geometry["ditchInnerGradient"] = numberJson(d.ditchInnerSlope);
    geometry["ditchOuterGradient"] = numberJson(d.ditchOuterSlope);
    geometry["ditchDepth"] = numberJson(d.ditchDepth);
    file["geometry"] = std::move(geometry);

    return file;
}

// ------------------------------------------------------------- reading

// A file that cannot be used, and why.
struct Unusable {
    std::string reason;
};

[[noreturn]] void refuse(const std::string& reason)
{
    throw Unusable{reason};
}

const char* typeName(const ReadJson& j)
{
    switch (j.type()) {
    case ReadJson::value_t::null:
        return "null";
    case ReadJson::value_t::boolean:
        return "totuusarvo";
    case ReadJson::value_t::string:
        return "teksti";
    case ReadJson::value_t::array:
        return "taulukko";
    case ReadJson::value_t::object:
        return "objekti";
    case ReadJson::value_t::number_integer:
    case ReadJson::value_t::number_unsigned:
        return "kokonaisluku";
    default:
        return "luku";
    }
}

// A value of the file and where it stands, as "layers[1].thickness": the
// way there is kept as a link to the value it was found in and worded only
// for a message, so reading a large road builds no strings.  A Node lives
// no longer than the Node it was found in.
struct Node {
    const ReadJson& j;
    const Node* parent = nullptr;
    const char* key = nullptr;  // its key in the parent object, or
    size_t index = 0;           // its index in the parent array when key is null

    std::string place() const
    {
        if (!parent)
            return {};
        const std::string outer = parent->place();
        if (key)
            return outer.empty() ? key : outer + "." + key;
        return outer + "[" + std::to_string(index) + "]";
    }

    [[noreturn]] void wrongType(const char* wanted) const
    {
        refuse("kohdan \"" + place() + "\" pitää olla " + wanted + ", ei " + typeName(j));
    }
    [[noreturn]] void outOfRange(const std::string& value, const std::string& range) const
    {
        refuse("kohdan \"" + place() + "\" arvo " + value + " ei ole " + range);
    }

    Node operator[](const char* name) const
    {
        if (!j.is_object())
            wrongType("objekti");
        const auto it = j.find(name);
        if (it == j.end())
            refuse("kohta \"" + Node{j, this, name}.place() + "\" puuttuu");
        return {*it, this, name};
    }

    // The array of exactly `count` items.
    Node items(size_t count, const char* what) const
    {
        if (!j.is_array())
            wrongType("taulukko");
        if (j.size() != count)
            refuse("kohdassa \"" + place() + "\" pitää olla " + std::to_string(count) + " " + what +
                   ", ei " + std::to_string(j.size()));
        return *this;
    }
    Node at(size_t i) const { return {j[i], this, nullptr, i}; }

    bool boolean() const
    {
        if (!j.is_boolean())
            wrongType("true tai false");
        return j.get<bool>();
    }

    // An integer; one beyond the range of long long counts as its largest.
    long long integer() const
    {
        if (!j.is_number_integer())
            wrongType("kokonaisluku");
        if (j.is_number_unsigned() &&
            j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
            return LLONG_MAX;
        return j.get<long long>();
    }

    int integerIn(int low, int high) const
    {
        const long long v = integer();
        if (v < low || v > high)
            outOfRange(j.dump(), "välillä " + std::to_string(low) + "–" + std::to_string(high));
        return static_cast<int>(v);
    }

    double number() const
    {
        if (j.is_number())
            return j.get<double>();
        if (j.is_string()) {
            const std::string& name = j.get_ref<const std::string&>();
            if (name == notANumber)
                return std::numeric_limits<double>::quiet_NaN();
            if (name == infinity)
                return std::numeric_limits<double>::infinity();
            if (name == minusInfinity)
                return -std::numeric_limits<double>::infinity();
        }
        wrongType("luku, \"NaN\", \"Infinity\" tai \"-Infinity\"");
    }

    float singleNumber() const
    {
        const double v = number();
        const float f = static_cast<float>(v);
        if (std::isfinite(v) && !std::isfinite(f))
            refuse("kohdan \"" + place() + "\" luku " + j.dump() +
                   " on liian suuri (suurin noin 3.4e38)");
        return f;
    }

    std::string text() const
    {
        if (j.is_string())
            return j.get<std::string>();
        if (!j.is_array())
            wrongType("teksti tai taulukko tavuja");
        std::string bytes;
        for (size_t i = 0; i < j.size(); ++i)
            bytes += static_cast<char>(at(i).integerIn(0, 255));
        return bytes;
    }
};

NumberField readField(const Node& n)
{
    NumberField f;
    const bool typed = n.j.is_object();
    const Node value = typed ? n["value"] : n;
    if (value.j.is_null())
        f.clear();
    else
        f.put(value.singleNumber());
    if (typed)
        f.text = n["text"].text();
    return f;
}

ChoiceState readChoice(const Node& n, const MenuItems& menu)
{
    ChoiceState c;
    const Node index = n["index"];
    if (index.j.is_null()) {
        c.index = -1;
    } else {
        const long long i = index.integer();
        if (i < 0 || i >= menu.count)
            index.outOfRange(index.j.dump(),
                             "valikon kohta 0–" + std::to_string(menu.count - 1) + " eikä null");
        c.index = static_cast<int>(i);
    }
    c.text = n["text"].text();
    c.pickArmed = n["pickArmed"].boolean();
    return c;
}

Ink readInk(const Node& n)
{
    if (!n.j.is_string())
        n.wrongType("\"default\", \"black\" tai \"red\"");
    for (int i = 0; i < 3; ++i)
        if (n.j.get_ref<const std::string&>() == inkNames[i])
            return static_cast<Ink>(i);
    n.outOfRange(n.j.dump(), "\"default\", \"black\" eikä \"red\"");
}

// Another format's name as the message shows it: a text cut to forty
// bytes, a number as it is, else only its kind.  A nested value is never
// written out, so no depth or length of it reaches the message.
std::string formatShown(const ReadJson& format)
{
    const std::size_t kMostShown = 40;
    if (format.is_string()) {
        const std::string& name = format.get_ref<const std::string&>();
        if (name.size() <= kMostShown)
            return format.dump(-1, ' ', false, ReadJson::error_handler_t::replace);
        return ReadJson(name.substr(0, kMostShown)).dump(-1, ' ', false, ReadJson::error_handler_t::replace) +
               "…";
    }
    if (format.is_primitive())
        return format.dump();
    return typeName(format);
}

// The file's own format and version, before anything else is read.
int checkFormat(const ReadJson& root)
{
    if (!root.is_object())
        refuse("se ei ole Ruvelkon mitoitustiedosto");
    const auto format = root.find("format");
    if (format == root.end())
        refuse("se ei ole Ruvelkon mitoitustiedosto (kohta \"format\" puuttuu)");
    if (!format->is_string() || format->get_ref<const std::string&>() != formatName)
        refuse("se ei ole Ruvelkon mitoitustiedosto vaan muotoa " + formatShown(*format));
    const Node top{root};
    const Node version = top["version"];
    if (version.integer() > formatVersion)
        refuse("se on uudemman Ruvelkon tiedosto (versio " + version.j.dump() +
               "); tämä Ruvelko lukee version " + std::to_string(formatVersion));
    if (version.integer() < 1)
        version.outOfRange(version.j.dump(), "kelvollinen versio");
    return static_cast<int>(version.integer());
}

// One design record: the whole file of version 1, each section's "design"
// in version 2.
Design readDesignRecord(const Node& top)
{
    Design d;
    d.name = top["name"].text();
    d.kluokka = top["bearingClass"].integerIn(1, 6);
    d.pluokka = top["pavementClass"].integerIn(1, 4);
    d.editsPending = top["editsPending"].boolean();

    const Node layers = top["layers"].items(kLayerRows, "kerrosta");
    for (int r = 0; r < kLayerRows; ++r) {
        const Node layer = layers.at(static_cast<size_t>(r));
        d.layer[r] = readChoice(layer["layerType"], layerMenus[r]);
        d.mater[r] = readChoice(layer["material"], materMenus[r]);
        d.ymod[r] = readField(layer["modulus"]);
        d.ymodInk[r] = readInk(layer["modulusInk"]);
        d.thick[r] = readField(layer["thickness"]);
        d.bearing[r] = readField(layer["bearing"]);
        d.area[r] = layer["area"].number();
        d.volume[r] = readField(layer["volume"]);
        d.massCoef[r] = readField(layer["massCoefficient"]);
        d.mass[r] = readField(layer["mass"]);
        // Keys newer files have: the designer's own modulus of the row and
        // the least thickness the solver may answer; older files go without.
        if (layer.j.contains("ownModulus")) {
            // The designer's own modulus is a number typed: never NaN nor infinite.
            const Node own = layer["ownModulus"];
            d.modulusTyped[r] = true;
            d.typedModulus[r] = own.singleNumber();
            if (!std::isfinite(d.typedModulus[r]))
                own.outOfRange(own.j.dump(), "äärellinen luku");
        }
        if (layer.j.contains("solverMinimum"))
            d.solverMinimum[r] = layer["solverMinimum"].integerIn(0, 100000);
    }
    const Node subgrade = top["subgrade"];
    d.layer[4] = readChoice(subgrade["layerType"], layerMenus[4]);
    d.mater[4] = readChoice(subgrade["material"], materMenus[4]);
    d.ymod[4] = readField(subgrade["modulus"]);

    const Node totals = top["totals"];
    d.thickTotal = readField(totals["thickness"]);
    d.bearingTotal = readField(totals["bearing"]);
    d.areaTotal = totals["area"].number();
    d.volumeTotal = readField(totals["volume"]);
    d.massTotal = readField(totals["mass"]);

    d.roadLength = readField(top["roadLength"]);
    d.pavementWidth = readField(top["pavementWidth"]);
    d.ditchSlope = readField(top["sideSlope"]);
    d.slopeInk = readInk(top["sideSlopeInk"]);

    const Node geometry = top["geometry"];
    d.halfPavementWidth = geometry["halfPavementWidth"].number();
    d.crossfall = geometry["crossfall"].number();
    d.sideSlope = geometry["sideGradient"].number();
    d.ditchInnerSlope = geometry["ditchInnerGradient"].number();
    d.ditchOuterSlope = geometry["ditchOuterGradient"].number();
    d.ditchDepth = geometry["ditchDepth"].number();
    return d;
}

// Why text is no JSON, from the parser's error at byte `at` (1-based).
std::string notJson(const std::string& text, size_t at)
{
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return "tiedosto on tyhjä";
    const size_t offset = at == 0 ? 0 : at - 1;
    const size_t bad = invalidUtf8At(text);
    if (bad != std::string::npos)
        return "se ei ole UTF-8-tekstiä (virheellinen tavu " + lineAndColumn(text, bad) + ")";
    return "se ei ole JSON-muotoa (virhe " + lineAndColumn(text, offset) + ")";
}

// ------------------------------------------------------------- the road

Json roadJson(const Road& road)
{
    Json file = objectWithRoom(11);
    file["format"] = formatName;
    file["version"] = formatVersion;
    file["name"] = textJson(road.name);
    file["designer"] = textJson(road.designer);
    file["client"] = textJson(road.client);
    file["projectNumber"] = textJson(road.projectNumber);
    file["vatPercent"] = numberJson(road.vatPercent);
    Json prices = Json::array();
    for (const MaterialPrice& p : road.prices) {
        Json price = objectWithRoom(2);
        price["material"] = textJson(p.material);
        price["eurPerTon"] = numberJson(p.eurPerTon);
        prices.push_back(std::move(price));
    }
    file["prices"] = std::move(prices);
    Json sections = Json::array();
    for (const RoadSection& rs : road.sections) {
        Json section = objectWithRoom(4);
        section["name"] = textJson(rs.name);
        section["start"] = numberJson(rs.start);
        section["design"] = designJson(rs.design);
        if (rs.origin.measured) {
            const SectionOrigin& o = rs.origin;
            Json measured = objectWithRoom(4);
            measured["designValue"] = numberJson(o.designValue);
            measured["bearingClass"] = o.kluokka;
            measured["pavementClass"] = o.pluokka;
            measured["minBase"] = numberJson(o.minBase);
            section["measured"] = std::move(measured);
        }
        sections.push_back(std::move(section));
    }
    file["sections"] = std::move(sections);
    file["measurement"] = Json::array();  // its points go straight into the text
    const SectioningSettings& st = road.sectioning;
    Json sectioning = objectWithRoom(9);
    sectioning["minLength"] = numberJson(st.minLength);
    sectioning["mergeShare"] = numberJson(st.mergeShare);
    sectioning["k"] = numberJson(st.k);
    sectioning["seasonFactor"] = numberJson(st.seasonFactor);
    sectioning["pavementClass"] = st.pluokka;
    sectioning["minBase"] = numberJson(st.minBase);
    sectioning["method"] = sectioningMethodName(st.method);
    sectioning["boundaries"] = Json::array();
    for (double b : st.boundaries)
        sectioning["boundaries"].push_back(numberJson(b));
    sectioning["excluded"] = Json::array();
    for (double e : st.excluded)
        sectioning["excluded"].push_back(numberJson(e));
    file["sectioning"] = std::move(sectioning);
    return file;
}

// A number that must be finite (a chainage, a price, a rate).
double finiteNumber(const Node& n)
{
    const double v = n.number();
    if (!std::isfinite(v))
        n.outOfRange(n.j.dump(), "äärellinen luku");
    return v;
}

// A finite number of at least `least` (a price, a length, a factor).
double numberAtLeast(const Node& n, double least)
{
    const double v = finiteNumber(n);
    if (v < least)
        n.outOfRange(n.j.dump(), "vähintään " + std::to_string(static_cast<int>(least)));
    return v == 0.0 ? 0.0 : v;  // no -0
}

// An array of any length.
Node anyItems(const Node& n)
{
    if (!n.j.is_array())
        n.wrongType("taulukko");
    return n;
}

void readMeasurement(const Node& points, std::vector<MeasurementPoint>& measurement)
{
    measurement.reserve(points.j.size());
    for (size_t i = 0; i < points.j.size(); ++i) {
        const Node point = points.at(i);
        const MeasurementPoint m{point["station"].number(), point["bearing"].number()};
        if (!pointFollows(m, measurement))
            point.outOfRange("{" + point["station"].j.dump() + ", " + point["bearing"].j.dump() + "}",
                             "mittauspiste (paalu kasvaa, kantavuus on positiivinen)");
        measurement.push_back(m);
    }
}

// The road of a file's tree; its measurement's points already read from
// the text when `points` is given.
Road readRoad(const ReadJson& root, std::vector<MeasurementPoint>* points)
{
    const int version = checkFormat(root);
    const Node top{root};
    Road road;
    if (version == 1) {
        RoadSection only;
        only.design = readDesignRecord(top);
        road.name = only.design.name;
        road.sections.push_back(std::move(only));
        return road;
    }
    road.name = top["name"].text();
    road.designer = top["designer"].text();
    road.client = top["client"].text();
    road.projectNumber = top["projectNumber"].text();
    road.vatPercent = numberAtLeast(top["vatPercent"], 0.0);
    const Node prices = anyItems(top["prices"]);
    for (size_t i = 0; i < prices.j.size(); ++i) {
        const Node price = prices.at(i);
        road.prices.push_back({price["material"].text(), numberAtLeast(price["eurPerTon"], 0.0)});
    }
    const Node sections = anyItems(top["sections"]);
    if (sections.j.empty())
        refuse("kohdassa \"sections\" pitää olla ainakin yksi tieosa");
    road.sections.reserve(sections.j.size());
    for (size_t i = 0; i < sections.j.size(); ++i) {
        const Node section = sections.at(i);
        RoadSection rs;
        rs.name = section["name"].text();
        rs.start = finiteNumber(section["start"]);
        rs.design = readDesignRecord(section["design"]);
        // A section made from a bearing measurement; older files go without.
        if (section.j.contains("measured")) {
            const Node measured = section["measured"];
            SectionOrigin& o = rs.origin;
            o.measured = true;
            o.designValue = numberAtLeast(measured["designValue"], 0.0);
            o.kluokka = measured["bearingClass"].integerIn(1, 6);
            o.pluokka = measured["pavementClass"].integerIn(1, 4);
            o.minBase = numberAtLeast(measured["minBase"], 0.0);
            if (o.minBase > kMaxSolvedThickness)
                measured["minBase"].outOfRange(measured["minBase"].j.dump(),
                                               "enint\xC3\xA4\xC3\xA4n " + std::to_string(kMaxSolvedThickness));
        }
        road.sections.push_back(std::move(rs));
    }
    if (points)
        road.measurement = std::move(*points);
    else
        readMeasurement(anyItems(top["measurement"]), road.measurement);
    const Node sectioning = top["sectioning"];
    SectioningSettings& st = road.sectioning;
    st.minLength = numberAtLeast(sectioning["minLength"], 0.0);
    st.mergeShare = numberAtLeast(sectioning["mergeShare"], 0.0);
    st.k = numberAtLeast(sectioning["k"], 0.0);
    st.seasonFactor = numberAtLeast(sectioning["seasonFactor"], 0.0);
    st.pluokka = sectioning["pavementClass"].integerIn(1, 4);
    st.minBase = numberAtLeast(sectioning["minBase"], 0.0);
    // A road saved before the method was a choice keeps the sections it was
    // made with: the cumulative difference method.
    st.method = SectioningMethod::CumulativeDifference;
    if (sectioning.j.contains("method")) {
        const Node method = sectioning["method"];
        if (!method.j.is_string())
            method.wrongType("teksti");
        if (!readSectioningMethod(method.j.get<std::string>(), st.method))
            method.outOfRange(method.j.dump(), "\"optimal\" tai \"cda\"");
    }
    for (const auto& [key, stations] : {std::pair<const char*, std::vector<double>&>{"boundaries", st.boundaries},
                                        {"excluded", st.excluded}}) {
        if (!sectioning.j.contains(key))
            continue;
        const Node list = anyItems(sectioning[key]);
        for (size_t i = 0; i < list.j.size(); ++i)
            stations.push_back(finiteNumber(list.at(i)));
    }
    // The designer's stations keep the rules of the command line's.
    const StationCheck check = checkDesignerStations(road.measurement, st);
    if (check.fault != StationFault::NoFault)
        refuse("kohdassa \"sectioning\": " + stationFaultText(check));
    return road;
}

// The parser's events made into the file's tree, but for the measurement's
// points (the bulk of a measured road), which go straight into `points`,
// checked as readMeasurement checks them.  A point of any other shape, or
// one that breaks the rules, stops the reading (false): the tree of the
// whole text then finds what is wrong and where, so a refused file gets
// the same reason either way.
class RoadEvents {
public:
    explicit RoadEvents(ReadJson& root) : root_(root) {}

    // Whether the root's "measurement" was a list read into points().
    bool pointsRead() const { return pointsRead_; }
    std::vector<MeasurementPoint>& points() { return points_; }

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(ReadJson::number_integer_t v) { return number(static_cast<double>(v), v); }
    bool number_unsigned(ReadJson::number_unsigned_t v) { return number(static_cast<double>(v), v); }
    bool number_float(ReadJson::number_float_t v, const std::string&) { return number(v, v); }
    bool string(std::string& v) { return inPoints_ ? pointValueOtherThanNumber() : value(std::move(v)); }
    bool binary(ReadJson::binary_t&) { return false; }  // JSON text has none

    bool start_object(std::size_t)
    {
        if (inPoints_) {
            if (inPoint_)
                return skipNested();
            inPoint_ = true;
            point_ = {};
            haveStation_ = haveBearing_ = false;
            return true;
        }
        return open(ReadJson::object());
    }
    bool key(std::string& k)
    {
        if (skipped_ > 0)
            return true;
        if (inPoint_) {
            const std::string_view name = k;
            pointKey_ = name == "station" ? PointKey::Station : name == "bearing" ? PointKey::Bearing : PointKey::Other;
            return true;
        }
        ReadJson& object = *open_.back();
        measurementNext_ = open_.size() == 1 && std::string_view(k) == "measurement";
        if (measurementNext_)
            pointsRead_ = false;  // the last "measurement" counts
        slot_ = &object[std::move(k)];  // a key given twice keeps its last value
        return true;
    }
    bool end_object() { return leftNested() || (inPoint_ ? endPoint() : close()); }
    bool start_array(std::size_t)
    {
        if (inPoint_)
            return skipNested();
        if (inPoints_)
            return false;
        if (measurementNext_) {
            measurementNext_ = false;
            inPoints_ = true;
            pointsRead_ = true;
            points_.clear();
            return true;
        }
        return open(ReadJson::array());
    }
    bool end_array()
    {
        if (leftNested())
            return true;
        if (!inPoints_)
            return close();
        inPoints_ = false;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const ReadJson::exception&) { return false; }

private:
    enum class PointKey { Station, Bearing, Other };

    ReadJson& root_;
    std::vector<ReadJson*> open_;  // the objects and arrays being filled
    ReadJson* slot_ = nullptr;     // the value of the key just read
    bool measurementNext_ = false;
    bool inPoints_ = false;
    bool inPoint_ = false;
    bool pointsRead_ = false;
    PointKey pointKey_ = PointKey::Other;
    MeasurementPoint point_;
    bool haveStation_ = false;
    bool haveBearing_ = false;
    int skipped_ = 0;  // depth within a nested value of a point's own key
    std::vector<MeasurementPoint> points_;

    // Where the next value goes: the root, the end of an array or the key's slot.
    ReadJson* place(ReadJson&& v)
    {
        measurementNext_ = false;
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        ReadJson& outer = *open_.back();
        if (outer.is_array()) {
            auto& items = outer.get_ref<ReadJson::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool open(ReadJson&& v)
    {
        open_.push_back(place(std::move(v)));
        return true;
    }
    bool close()
    {
        open_.pop_back();
        return true;
    }
    // The end of a nested value being passed over.
    bool leftNested()
    {
        if (skipped_ == 0)
            return false;
        --skipped_;
        return true;
    }
    // A point whole: kept when it has both numbers and follows the one before.
    bool endPoint()
    {
        inPoint_ = false;
        if (!haveStation_ || !haveBearing_ || !pointFollows(point_, points_))
            return false;
        points_.push_back(point_);
        return true;
    }
    template <typename V>
    bool value(V&& v)
    {
        if (inPoints_)
            return pointValueOtherThanNumber();
        place(ReadJson(std::forward<V>(v)));
        return true;
    }
    // A point's station or bearing as anything but a number is for the
    // tree to word; any other key's plain value is ignored, as the tree
    // ignores it.
    bool pointValueOtherThanNumber() const { return inPoint_ && (skipped_ > 0 || pointKey_ == PointKey::Other); }
    // An object or a list as the value of a point's own key: passed over.
    bool skipNested()
    {
        if (skipped_ == 0 && pointKey_ != PointKey::Other)
            return false;
        ++skipped_;
        return true;
    }
    template <typename V>
    bool number(double asDouble, V v)
    {
        if (!inPoints_)
            return value(v);
        if (!inPoint_)
            return false;
        if (skipped_ > 0)
            return true;
        if (pointKey_ == PointKey::Station) {
            point_.station = asDouble;
            haveStation_ = true;
        } else if (pointKey_ == PointKey::Bearing) {
            point_.bearing = asDouble;
            haveBearing_ = true;
        }
        return true;
    }
};

// Reads the text's tree with `read`; false with the reason.
template <typename T, typename Read>
bool readTree(const ReadJson& root, T& out, std::string& reason, Read read)
{
    try {
        out = read(root);
        return true;
    } catch (const Unusable& u) {
        reason = u.reason;
        return false;
    }
}

// The text's whole tree, the reason when it is no JSON.
bool parseTree(const std::string& text, ReadJson& root, std::string& reason)
{
    try {
        root = ReadJson::parse(text);
        return true;
    } catch (const ReadJson::parse_error& e) {
        reason = notJson(text, e.byte);
        return false;
    } catch (const ReadJson::exception&) {  // a number beyond double precision
        reason = "siinä on luku, joka on liian suuri";
        return false;
    }
}

}  // namespace

std::string designToText(const Design& d)
{
    Json file = objectWithRoom(14);
    file["format"] = formatName;
    file["version"] = 1;
    Json record = designJson(d);
    for (auto it = record.begin(); it != record.end(); ++it)
        file[it.key()] = std::move(it.value());
    std::string text = file.dump(2);
    text += '\n';
    return text;
}

bool designFromText(const std::string& text, Design& d, std::string& reason)
{
    Road road;
    if (!roadFromText(text, road, reason))
        return false;
    d = road.sections.front().design;
    d.name = road.name;
    return true;
}

namespace {

// A number of the measurement as the library writes a number into the text.
void appendNumber(std::string& text, double v)
{
    if (!std::isfinite(v)) {
        text += numberJson(v).dump();
        return;
    }
    char buf[64];
    const char* const end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    text.append(buf, static_cast<std::size_t>(end - buf));
}

// The text of the road's tree (written by the library with an empty
// measurement) with the measurement's points, the bulk of a measured road,
// put in as the library writes them (indented by two, key by key), without
// a tree of a hundred thousand small objects in between.  The text is made
// in one piece of memory: fresh pages cost more than the writing.
std::string withPoints(const std::string& tree, const std::vector<MeasurementPoint>& points)
{
    const std::string empty = "\n  \"measurement\": []";  // a key of the top level: a text's newline is escaped
    const std::size_t at = points.empty() ? std::string::npos : tree.find(empty);
    std::string text;
    if (at == std::string::npos) {
        text.reserve(tree.size() + 1);
        text = tree;
        return text;
    }
    const std::size_t kMostPerPoint = 64 + 2 * 32;  // the keys and indents, two numbers
    text.reserve(tree.size() + points.size() * kMostPerPoint + 1);
    text.append(tree, 0, at);
    text += "\n  \"measurement\": [";
    for (const MeasurementPoint& m : points) {
        text += &m == points.data() ? "\n    {\n      \"station\": " : ",\n    {\n      \"station\": ";
        appendNumber(text, m.station);
        text += ",\n      \"bearing\": ";
        appendNumber(text, m.bearing);
        text += "\n    }";
    }
    text += "\n  ]";
    text.append(tree, at + empty.size(), std::string::npos);
    return text;
}

}  // namespace

std::string roadToText(const Road& road)
{
    std::string text = withPoints(roadJson(road).dump(2), road.measurement);
    text += '\n';
    return text;
}

bool roadFromText(const std::string& text, Road& road, std::string& reason)
{
    ReadJson root;
    RoadEvents events(root);
    if (ReadJson::sax_parse(text, &events)) {
        std::vector<MeasurementPoint>* points = events.pointsRead() ? &events.points() : nullptr;
        return readTree(root, road, reason, [points](const ReadJson& tree) { return readRoad(tree, points); });
    }
    // Not JSON, or a measurement to be refused: the whole tree says why.
    return parseTree(text, root, reason) &&
           readTree(root, road, reason, [](const ReadJson& tree) { return readRoad(tree, nullptr); });
}

namespace {

// Reads the file at path with fromText; false with a Finnish message naming
// the file and the reason.
template <typename T>
bool readFile(const std::string& path, T& out, std::string& error,
              bool (*fromText)(const std::string&, T&, std::string&))
{
    std::string text;
    std::string reason;
    if (readWholeFile(path, maxDesignFileSize, text, reason) && fromText(text, out, reason))
        return true;
    error = "Tiedostoa " + quoted(path) + " ei voi avata: " + reason + ".";
    return false;
}

}  // namespace

bool readRoadFile(const std::string& path, Road& road, std::string& error)
{
    return readFile(path, road, error, roadFromText);
}

bool writeRoadFile(const std::string& path, const Road& road, std::string& error)
{
    return writeFileAtomically(path, roadToText(road), error);
}

bool readDesignFile(const std::string& path, Design& d, std::string& error)
{
    return readFile(path, d, error, designFromText);
}

bool writeDesignFile(const std::string& path, const Design& d, std::string& error)
{
    return writeFileAtomically(path, designToText(d), error);
}
