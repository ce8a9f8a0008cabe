// Tests of the cross-section picture layout: the drawing calls, their pixel
// positions and texts for the worked designs, rows without thickness, a
// section without geometry, huge thicknesses and a box away from the origin.
#include "section_drawing.h"
#include "section_geometry.h"
#include "picture_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSolid = static_cast<int>(LineKind::Solid);
constexpr int kDashDot = static_cast<int>(LineKind::DashDot);
const std::string kExtensionDashes = "\x02\x05";
const std::string kCentreDashes = "\x02\x14\x0a\x14";  // 2, 20, 10, 20

const std::string kFormationCaption = "Alusrakenteen tasausleveys";
const std::string kPavementCaption = "P\xC3\xA4\xC3\xA4llysrakenteen leveys";
const std::string kNote = "Luiskakaltevuus ei kelpaa (1:n, 0 < n < 20)";

// A design as the window holds it: thicknesses of rows 1-4 in mm, pavement
// width 2W, slope 1:n (side and ditch walls alike), crossfall 0.05, ditch
// depth 0.5 m.
struct Design {
    float t1, t2, t3, t4;
    double n = 2.0;
    bool classA = false;
    double W = 2.0;
};

SectionScene sceneFor(const Design& d)
{
    const LayerThicknesses t{d.t1, d.t2, d.t3, d.t4};
    const double k = 1.0 / d.n;
    SectionScene sc{};
    sc.g = crossSection(t, d.W, 0.05, k);
    sc.W = d.W;
    sc.s = 0.05;
    sc.k = k;
    sc.ditchDepth = 0.5;
    sc.ditchInnerSlope = k;
    sc.ditchOuterSlope = k;
    sc.levelGround = d.classA;
    // A row has thickness when its field reads more than 1e-7 m.
    sc.row3HasThickness = d.t3 / 1000.0 > 1e-7;
    sc.row4HasThickness = d.t4 / 1000.0 > 1e-7;
    return sc;
}

const Design kExample{50, 200, 300, 500};
const Design kExampleClassA{50, 200, 300, 500, 2.0, true};

// ---- expected drawing calls ----------------------------------------------

struct ExpectedOp {
    OpKind kind;
    std::vector<int> args;
    std::string text;  // Text: the text; LineStyle: the dash list
};

ExpectedOp color(Tint c) { return {OpKind::Colour, {static_cast<int>(c)}, ""}; }
ExpectedOp rect(int x, int y, int w, int h) { return {OpKind::FillRect, {x, y, w, h}, ""}; }
ExpectedOp polyline() { return {OpKind::Polyline, {}, ""}; }
ExpectedOp line(int x1, int y1, int x2, int y2) { return {OpKind::Line, {x1, y1, x2, y2}, ""}; }
ExpectedOp tri(int a, int b, int c, int d, int e, int f) { return {OpKind::FillPolygon, {a, b, c, d, e, f}, ""}; }
ExpectedOp font(int size) { return {OpKind::Font, {0, size}, ""}; }
ExpectedOp text(const std::string& s, int x, int y) { return {OpKind::Text, {x, y}, s}; }
ExpectedOp dashed(int width, const std::string& d) { return {OpKind::Style, {kDashDot, width}, d}; }
ExpectedOp solid() { return {OpKind::Style, {kSolid, 0}, ""}; }

void expectOps(const Picture& picture, const std::vector<ExpectedOp>& want)
{
    const std::vector<FlatOp> p = opsOf(picture);
    ASSERT_EQ(static_cast<int>(p.size()), static_cast<int>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("drawing call " + std::to_string(i));
        const FlatOp& op = p[i];
        ASSERT_EQ(op.kind, want[i].kind);
        for (size_t a = 0; a < want[i].args.size(); ++a)
            EXPECT_EQ(op.arg[a], want[i].args[a]) << "argument " << a;
        if (op.kind == OpKind::Text) {
            EXPECT_EQ(std::string(op.text), want[i].text);
        } else if (op.kind == OpKind::Style) {
            EXPECT_EQ(std::string(op.dashes), want[i].text);
        }
    }
}

struct Pt {
    double x, y;
};

// Polylines in drawing order; vertices given to two decimals.
void expectPolylines(const Picture& picture, const std::vector<std::vector<Pt>>& want)
{
    const std::vector<FlatOp> p = opsOf(picture);
    std::vector<const FlatOp*> got;
    for (int i = 0; i < static_cast<int>(p.size()); ++i)
        if (p[i].kind == OpKind::Polyline)
            got.push_back(&p[i]);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("polyline " + std::to_string(i));
        ASSERT_EQ(got[i]->vertexCount, static_cast<int>(want[i].size()));
        for (size_t v = 0; v < want[i].size(); ++v) {
            EXPECT_NEAR(got[i]->vx[v], want[i][v].x, 0.005) << "vertex " << v;
            EXPECT_NEAR(got[i]->vy[v], want[i][v].y, 0.005) << "vertex " << v;
        }
    }
}

struct Placed {
    std::string text;
    int x, y;
    bool operator==(const Placed& o) const { return text == o.text && x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Placed& t)
{
    return os << '"' << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

std::vector<Placed> textsOf(const Picture& picture)
{
    const std::vector<FlatOp> p = opsOf(picture);
    std::vector<Placed> out;
    for (int i = 0; i < static_cast<int>(p.size()); ++i)
        if (p[i].kind == OpKind::Text)
            out.push_back({p[i].text, static_cast<int>(p[i].arg[0]), static_cast<int>(p[i].arg[1])});
    return out;
}

// A horizontal dimension line from x1 to x2 at y.
struct Span {
    int x1, x2, y;
    bool operator==(const Span& o) const { return x1 == o.x1 && x2 == o.x2 && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Span& s)
{
    return os << "x " << s.x1 << ".." << s.x2 << " at y " << s.y;
}

std::vector<Span> dimensionLinesOf(const Picture& picture)
{
    const std::vector<FlatOp> p = opsOf(picture);
    std::vector<Span> out;
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
        const FlatOp& op = p[i];
        if (op.kind == OpKind::Line && op.arg[1] == op.arg[3] && op.arg[0] != op.arg[2])
            out.push_back({static_cast<int>(op.arg[0]), static_cast<int>(op.arg[2]), static_cast<int>(op.arg[1])});
    }
    return out;
}

Picture layoutInStartBox(const Design& d) { return layoutSection(sceneFor(d), 0, 0, 1144, 450); }

// ---- the worked design, classes B-F ---------------------------------------
//
// W = 2, k = 0.5, s = 0.05, rows 50/200/300/500 mm, d = 0.5:
//   D = 1.05 / 0.45 = 2.3333, B = 4.3333, z0 = 1.2667, X1 = 2.2222,
//   X2 = 1.7778, X3 = 1.1111;  E = 0.5 + 1 + 1 = 2.5, extent -2.5 .. 11.1667;
//   px0 = 57.2, px1 = 1086.8, G = 1029.6 / 13.6667 = 75.3366,
//   H = (57.2 * 11.1667 + 1086.8 * 2.5) / 13.6667 = 245.5415,
//   F = 225 + 0.38333 * G = 253.8790, u = 22.5, xc = B * G + H = 572.
// Rows below at F + r u = 276.38, 298.88, 321.38, 343.88.  Right ends of the
// row bottoms X(2B - Xi) = 731.04, 764.53, 814.75; right toe 898.46.
// Arrowheads: tip (int px, int py), base (int(px -+ 8), int(py -+ 4)).
// Half-width number at ((Xe + xc) / 2, yr - 4.5); extension from
// Y(k Xi) + 2.25 (172.42, 189.16, 214.28) to yr - 2.25.
// Formation: number at (2.25 + (898.46 + 245.54) / 2 = 574.25, 339.38),
// caption at (572 - 84 = 488, 343.88 + 18 = 361.88), extensions from F + 2.25.
// Pavement row at Y(z0) - 45 = 113.45 from X(D) = 421.33 to X(D + 4) = 722.67;
// number at (574.25, 108.95), caption at (502, 113.45 - 20.25 = 93.2),
// extensions from Y(k D) - 5.625 = 160.36 up to 119.08.
// Ditch row at Y(z0) - 22.5 = 135.95 from Xd = H - G = 170.20 to 572;
// number B + 1 = 5.33 at (H + (D - 1 + W) * G / 2 - 4.5 = 366.4, 131.45);
// extension from F + G / 2 - 11.25 = 280.3 up to 147.2.
// Centre line from 450 - 45 = 405 to 11.25.

TEST(SectionLayoutExample, ClassBtoFDrawsEveryCallInOrder)
{
    const std::vector<ExpectedOp> want = {
        color(Tint::White), rect(0, 0, 1144, 450),
        color(Tint::Black), polyline(), polyline(), polyline(),
        color(Tint::Blue), polyline(), polyline(), polyline(),
        color(Tint::Black), polyline(),
        color(Tint::Blue),
        // row 1
        line(572, 276, 731, 276), tri(731, 276, 723, 272, 723, 280), font(12), text("2.1", 651, 271),
        dashed(0, kExtensionDashes), line(731, 172, 731, 274), solid(),
        // row 2
        line(572, 298, 764, 298), tri(764, 298, 756, 294, 756, 302), font(12), text("2.6", 668, 294),
        dashed(0, kExtensionDashes), line(764, 189, 764, 296), solid(),
        // row 3
        line(572, 321, 814, 321), tri(814, 321, 806, 317, 806, 325), font(12), text("3.2", 693, 316),
        dashed(0, kExtensionDashes), line(814, 214, 814, 319), solid(),
        // row 4: formation toe to toe
        line(245, 343, 898, 343), tri(245, 343, 253, 339, 253, 347), tri(898, 343, 890, 339, 890, 347),
        font(12), text("8.7", 574, 339), font(14), text(kFormationCaption, 488, 361),
        dashed(0, kExtensionDashes), line(898, 256, 898, 341), line(245, 256, 245, 341), solid(),
        // pavement width
        line(421, 113, 722, 113), tri(421, 113, 429, 109, 429, 117), tri(722, 113, 714, 109, 714, 117),
        font(12), text("4.0", 574, 108), font(14), text(kPavementCaption, 502, 93),
        dashed(0, kExtensionDashes), line(421, 160, 421, 119), line(722, 160, 722, 119), solid(),
        // ditch bottom to centre line
        line(170, 135, 572, 135), tri(170, 135, 178, 131, 178, 139), font(12), text("5.3", 366, 131),
        dashed(0, kExtensionDashes), line(170, 280, 170, 147), solid(),
        // centre line
        dashed(2, kCentreDashes), line(572, 405, 572, 11), solid(),
    };
    expectOps(layoutInStartBox(kExample), want);
}

TEST(SectionLayoutExample, ClassBtoFPolylines)
{
    // Outline: toes at y F, formation crown Y(sB) = 237.56, pavement edges
    // X(D), X(2B - D) at Y(kD) = 165.99, surface crown Y(z0) = 158.45.
    // Ditches: far edge -(1 + 1) m, bottom -1 m at depth 0.5 (Y = 291.55).
    expectPolylines(layoutInStartBox(kExample),
                    {
                        {{245.54, 253.88}, {572.00, 237.56}, {898.46, 253.88}, {722.67, 165.99},
                         {572.00, 158.45}, {421.33, 165.99}, {245.54, 253.88}},
                        {{57.20, 253.88}, {94.87, 253.88}, {170.20, 291.55}, {245.54, 253.88}},
                        {{898.46, 253.88}, {973.80, 291.55}, {1049.13, 253.88}, {1086.80, 253.88}},
                        {{412.96, 170.17}, {572.00, 162.22}, {731.04, 170.17}},
                        {{379.47, 186.91}, {572.00, 177.29}, {764.53, 186.91}},
                        {{329.25, 212.03}, {572.00, 199.89}, {814.75, 212.03}},
                        {{245.54, 253.88}, {572.00, 237.56}, {898.46, 253.88}},
                    });
}

// Class A: E = 0.5, G = 1029.6 / 9.6667 = 106.5103, H = 110.4552,
// F = 265.8290; level ground from px0 = 57.2 to the toes and on to px1.
TEST(SectionLayoutExample, ClassAPolylinesHaveLevelGround)
{
    expectPolylines(layoutInStartBox(kExampleClassA),
                    {
                        {{110.46, 265.83}, {572.00, 242.75}, {1033.54, 265.83}, {785.02, 141.57},
                         {572.00, 130.92}, {358.98, 141.57}, {110.46, 265.83}},
                        {{57.20, 265.83}, {110.46, 265.83}},
                        {{1033.54, 265.83}, {1086.80, 265.83}},
                        {{347.14, 147.48}, {572.00, 136.24}, {796.86, 147.48}},
                        {{299.81, 171.15}, {572.00, 157.54}, {844.19, 171.15}},
                        {{228.80, 206.66}, {572.00, 189.50}, {915.20, 206.66}},
                        {{110.46, 265.83}, {572.00, 242.75}, {1033.54, 265.83}},
                    });
}

// ---- which dimension rows appear ---------------------------------------------

struct RowCase {
    const char* name;
    Design design;
    std::vector<Placed> texts;       // every text, in drawing order
    std::vector<Span> dimensionLines;  // every horizontal line, in drawing order
};

const std::string FC = kFormationCaption;
const std::string PC = kPavementCaption;

const RowCase kRowCases[] = {
    // The worked design in class A: rows at 265.83 + r 22.5, no ditch row.
    {"ClassA", kExampleClassA,
     {{"2.1", 684, 283}, {"2.6", 708, 306}, {"3.2", 743, 328}, {"8.7", 574, 351}, {FC, 488, 373},
      {"4.0", 574, 81}, {PC, 502, 65}},
     {{572, 796, 288}, {572, 844, 310}, {572, 915, 333}, {110, 1033, 355}, {358, 785, 85}}},
    // No wearing course: D = 1.0 / 0.45 = 2.2222, the bottom of row 1 is the
    // surface, so row 1 shows W = 2.0 and ends at the pavement edge
    // X(2B - D) = 725.16, where the pavement row ends too; 2B = 8.4.
    {"Row1WithoutThickness", {0, 200, 300, 500},
     {{"2.0", 648, 270}, {"2.4", 665, 292}, {"3.1", 691, 315}, {"8.4", 574, 337}, {FC, 488, 360},
      {"4.0", 574, 109}, {PC, 502, 94}, {"5.2", 367, 132}},
     {{572, 725, 274}, {572, 759, 297}, {572, 810, 319}, {248, 895, 342}, {418, 725, 114},
      {172, 572, 136}}},
    // No row 4: the third row is the formation width at the bottom of row 3,
    // (B - X3) 2 with X3 = 0: 2 (2 + 0.55 / 0.45) = 6.4, to the right toe.
    {"Row4WithoutThickness", {50, 200, 300, 0},
     {{"2.1", 666, 252}, {"2.6", 686, 274}, {"6.4", 574, 297}, {FC, 488, 319},
      {"4.0", 574, 121}, {PC, 502, 105}, {"4.2", 377, 143}},
     {{572, 761, 256}, {572, 801, 279}, {282, 861, 301}, {392, 751, 125}, {192, 572, 148}}},
    // Rows 3 and 4 empty: the second row is the formation width at the bottom
    // of row 2, (B - X2) 2 with X2 = 0: 2 (2 + 0.25 / 0.45) = 5.1.
    {"Rows3And4WithoutThickness", {50, 200, 0, 0},
     {{"2.1", 679, 236}, {"5.1", 574, 259}, {FC, 487, 281}, {"4.0", 574, 130}, {PC, 502, 115},
      {"3.6", 386, 153}},
     {{572, 786, 241}, {311, 832, 263}, {368, 775, 135}, {209, 572, 157}}},
    // Row 3 empty under a row 4: row 2 is a half-width row (B - X2 = 2.6),
    // then one toe-to-toe formation row 2B = 2 (2 + 0.75 / 0.45) = 7.3 at
    // F + 3u with the caption once.
    {"Row3WithoutThicknessAboveRow4", {50, 200, 0, 500},
     {{"2.1", 660, 261}, {"2.6", 678, 283}, {"7.3", 574, 306}, {FC, 488, 328},
      {"4.0", 574, 115}, {PC, 502, 99}, {"4.7", 372, 138}},
     {{572, 748, 265}, {572, 785, 288}, {265, 878, 310}, {405, 738, 120}, {182, 572, 142}}},
};

class SectionLayoutRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(SectionLayoutRows, TextsAndDimensionLines)
{
    const Picture p = layoutInStartBox(GetParam().design);
    EXPECT_EQ(textsOf(p), GetParam().texts);
    EXPECT_EQ(dimensionLinesOf(p), GetParam().dimensionLines);
}

// On the printed page every dimension says what it measures: the same
// texts and lines as the window's, and a caption for each half-width row
// (by its layer) and for the ditch's distance, left of the centre line or
// under its row.
TEST_P(SectionLayoutRows, OnPaperEveryDimensionIsCaptioned)
{
    const RowCase& c = GetParam();
    const Picture p = layoutSection(sceneFor(c.design), 0, 0, 1144, 450, true);
    EXPECT_EQ(dimensionLinesOf(p), c.dimensionLines);
    std::vector<Placed> plain, captions;
    for (const Placed& t : textsOf(p))
        (t.text.rfind("kerros ", 0) == 0 || t.text == "ojan pohjasta keskilinjaan" ? captions : plain).push_back(t);
    EXPECT_EQ(plain, c.texts);
    // Numbers without a caption of their own: all but the pavement's and the formation's.
    int uncaptioned = -2;
    for (const Placed& t : c.texts)
        uncaptioned += t.text != FC && t.text != PC;
    ASSERT_EQ(static_cast<int>(captions.size()), uncaptioned);
    int row = 1;
    for (const Placed& t : captions) {
        if (t.text == "ojan pohjasta keskilinjaan")
            continue;
        EXPECT_EQ(t.text, "kerros " + std::to_string(row++) + ", puolileveys");
        EXPECT_LT(t.x + 7.2 * t.text.size(), 572) << "left of the centre line";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionLayoutRows, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return std::string(i.param.name); });

// ---- a section without geometry --------------------------------------------

struct InvalidCase {
    const char* name;
    Design design;
    std::optional<double> ditchInnerSlope;  // replaces k_in when set
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const InvalidCase kInvalidCases[] = {
    {"Slope1To20", {50, 200, 300, 500, 20.0}, {}},   // k = s: no toe
    {"Slope1To25", {50, 200, 300, 500, 25.0}, {}},   // k < s
    {"Slope1To0", {50, 200, 300, 500, 0.0}, {}},     // k infinite
    {"NegativeSlope", {50, 200, 300, 500, -2.0}, {}},
    {"ThicknessNaN", {50, kNaN, 300, 500}, {}},
    {"ThicknessSumOverflows", {3e38f, 3e38f, 3e38f, 3e38f}, {}},
    {"VerticalDitchWall", {50, 200, 300, 500}, 0.0},  // section fine, ditch run infinite
};

class SectionLayoutInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(SectionLayoutInvalid, WhiteBoxWithOneNote)
{
    SectionScene sc = sceneFor(GetParam().design);
    if (GetParam().ditchInnerSlope)
        sc.ditchInnerSlope = *GetParam().ditchInnerSlope;
    expectOps(layoutSection(sc, 30, 40, 600, 301),
              {color(Tint::White), rect(30, 40, 600, 301), color(Tint::Black), font(14),
               text(kNote, 40, 40 + 150)});
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionLayoutInvalid, ::testing::ValuesIn(kInvalidCases),
                         [](const ::testing::TestParamInfo<InvalidCase>& i) { return std::string(i.param.name); });

// ---- huge thicknesses --------------------------------------------------------

struct HugeCase {
    const char* name;
    Design design;
    bool leavesDrawableRange;  // some coordinate lies beyond the X11 range
};

const HugeCase kHugeCases[] = {
    // The extent grows with the structure, so a flat slope still fits.
    {"WearingCourse3e38mm", {3e38f, 200, 300, 500}, false},
    {"Row4Of1e7mm", {50, 200, 300, 1e7f}, false},
    // A 1:0.001 slope draws a 10 km structure over a ~25 m extent: the
    // surface lies some 200 000 pixels above the toes.
    {"Row4Of1e7mmSteepSlope", {50, 200, 300, 1e7f, 0.001}, true},
};

class SectionLayoutHuge : public ::testing::TestWithParam<HugeCase> {};

TEST_P(SectionLayoutHuge, CoordinatesStayFiniteAndInRange)
{
    const std::vector<FlatOp> p = opsOf(layoutInStartBox(GetParam().design));
    int captions = 0;
    bool atLimit = false;
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
        SCOPED_TRACE("drawing call " + std::to_string(i));
        const FlatOp& op = p[i];
        int coordinates = 0;
        switch (op.kind) {
        case OpKind::Line: coordinates = 4; break;
        case OpKind::FillPolygon: coordinates = 6; break;
        case OpKind::Text: coordinates = 2; break;
        default: break;
        }
        for (int a = 0; a < coordinates; ++a) {
            EXPECT_LE(std::abs(op.arg[a]), 32000);
            atLimit = atLimit || std::abs(op.arg[a]) == 32000;
        }
        for (int v = 0; v < (op.kind == OpKind::Polyline ? op.vertexCount : 0); ++v) {
            for (double c : {op.vx[v], op.vy[v]}) {
                ASSERT_TRUE(std::isfinite(c));
                EXPECT_LE(std::abs(c), 32000.0);
                atLimit = atLimit || std::abs(c) == 32000.0;
            }
        }
        if (op.kind == OpKind::Text && op.text == kFormationCaption)
            ++captions;
    }
    EXPECT_EQ(captions, 1) << "a real section, not the note";
    EXPECT_EQ(atLimit, GetParam().leavesDrawableRange);
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionLayoutHuge, ::testing::ValuesIn(kHugeCases),
                         [](const ::testing::TestParamInfo<HugeCase>& i) { return std::string(i.param.name); });

// ---- a box away from the origin -----------------------------------------------

class SectionLayoutShift : public ::testing::TestWithParam<Design> {};

TEST_P(SectionLayoutShift, EveryPositionMovesWithTheBox)
{
    const int dx = 37, dy = 91;
    const std::vector<FlatOp> a = opsOf(layoutSection(sceneFor(GetParam()), 0, 0, 1144, 450));
    const std::vector<FlatOp> b = opsOf(layoutSection(sceneFor(GetParam()), dx, dy, 1144, 450));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("drawing call " + std::to_string(i));
        const FlatOp& p = a[i];
        const FlatOp& q = b[i];
        ASSERT_EQ(p.kind, q.kind);
        // Point calls hold (x, y) pairs; a filled box holds x, y, w, h.
        int points = 0;
        switch (p.kind) {
        case OpKind::FillRect: points = 1; break;
        case OpKind::Line: points = 2; break;
        case OpKind::FillPolygon: points = 3; break;
        case OpKind::Text: points = 1; break;
        default: break;
        }
        for (int a2 = 0; a2 < 6; ++a2) {
            const int shift = a2 >= 2 * points ? 0 : (a2 % 2 == 0 ? dx : dy);
            EXPECT_EQ(q.arg[a2], p.arg[a2] + shift) << "argument " << a2;
        }
        ASSERT_EQ(p.vertexCount, q.vertexCount);
        for (int v = 0; v < p.vertexCount; ++v) {
            EXPECT_NEAR(q.vx[v], p.vx[v] + dx, 1e-9);
            EXPECT_NEAR(q.vy[v], p.vy[v] + dy, 1e-9);
        }
        EXPECT_EQ(q.text, p.text);
        EXPECT_EQ(q.dashes, p.dashes);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, SectionLayoutShift, ::testing::Values(kExample, kExampleClassA));

// ---- captions on the printed page ------------------------------------------
//
// Random designs laid out as the page lays them out (a quarter millimetre a
// pixel, the ground on 90 % of a box as wide as the scale makes it, the
// page's area heights) at the largest drawing scale at which the lines fit
// the box and the box fits the page's width: no text crosses a line or
// another text, and each dimension's texts stand next to its line.

struct PageLayout {
    SectionScene scene;
    long scale;
    int w, h;
};

SectionScene randomScene(std::mt19937& rng)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto pick = [&](double lo, double hi) { return lo + (hi - lo) * unit(rng); };
    auto maybe = [&](double lo, double hi) { return unit(rng) < 0.3 ? 0.0 : pick(lo, hi); };
    const LayerThicknesses t{static_cast<float>(pick(30, 150)), static_cast<float>(pick(50, 400)),
                             static_cast<float>(maybe(100, 700)), static_cast<float>(maybe(100, 1500))};
    SectionScene sc{};
    sc.W = pick(1.5, 5.0);
    sc.s = pick(0.02, 0.06);
    sc.k = 1.0 / pick(1.5, 4.0);
    sc.g = crossSection(t, sc.W, sc.s, sc.k);
    sc.ditchDepth = pick(0.3, 1.2);
    sc.ditchInnerSlope = 1.0 / pick(1.5, 4.0);
    sc.ditchOuterSlope = 1.0 / pick(1.0, 3.0);
    sc.levelGround = unit(rng) < 0.2;
    sc.row3HasThickness = t.t3 > 0;
    sc.row4HasThickness = t.t4 > 0;
    return sc;
}

struct PlacedText {
    std::string text;
    TextBox box;
    DimensionLine anchor;
    int size;
};

std::vector<PlacedText> placedTexts(const Picture& picture)
{
    const std::vector<FlatOp> p = opsOf(picture);
    std::vector<PlacedText> out;
    int size = 14;
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
        const FlatOp& op = p[i];
        if (op.kind == OpKind::Font)
            size = op.arg[1];
        if (op.kind == OpKind::Text)
            out.push_back({op.text, textBox(op.text, op.arg[0], op.arg[1], size), op.anchor, size});
    }
    return out;
}

struct Seg {
    double x1, y1, x2, y2;
};

std::vector<Seg> segmentsOf(const Picture& picture)
{
    const std::vector<FlatOp> p = opsOf(picture);
    std::vector<Seg> out;
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
        const FlatOp& op = p[i];
        const double* a = op.arg;
        if (op.kind == OpKind::Line)
            out.push_back({double(a[0]), double(a[1]), double(a[2]), double(a[3])});
        if (op.kind == OpKind::Polyline)
            for (int v = 1; v < op.vertexCount; ++v)
                out.push_back({op.vx[v - 1], op.vy[v - 1], op.vx[v], op.vy[v]});
        if (op.kind == OpKind::FillPolygon)
            for (int v = 0; v < 3; ++v)
                out.push_back({double(a[2 * v]), double(a[2 * v + 1]), double(a[(2 * v + 2) % 6]),
                               double(a[(2 * v + 3) % 6])});
    }
    return out;
}

std::vector<PageLayout> pageLayouts(const SectionScene& sc)
{
    std::vector<PageLayout> out;
    const long scales[] = {10, 20, 25, 50, 100, 200, 250, 500};
    for (int h : {308, 380})
        for (long n : scales) {
            const double groundMm = 1000.0 * groundExtent(sc) / n;
            const int w = static_cast<int>(std::lround(groundMm / 0.9 / 0.25));
            if (w > 720)
                continue;
            bool inside = true;
            for (const Seg& s : segmentsOf(layoutSection(sc, 0, 0, w, h, true)))
                inside = inside && std::min(s.y1, s.y2) >= 0 && std::max(s.y1, s.y2) <= h;
            if (inside) {
                out.push_back({sc, n, w, h});
                break;  // the page takes the largest scale that fits
            }
        }
    return out;
}

TEST(PrintedCaptions, CrossNoLineNoOtherTextAndStandNextToTheirDimension)
{
    std::mt19937 rng(20231);
    int layouts = 0, captions = 0;
    for (int design = 0; design < 300; ++design) {
        const SectionScene sc = randomScene(rng);
        ASSERT_TRUE(sc.g.valid);
        for (const PageLayout& pl : pageLayouts(sc)) {
            ++layouts;
            const Picture p = layoutSection(pl.scene, 0, 0, pl.w, pl.h, true);
            const std::vector<PlacedText> texts = placedTexts(p);
            const std::vector<Seg> segs = segmentsOf(p);
            const std::string where = "design " + std::to_string(design) + " at 1:" + std::to_string(pl.scale) +
                                      " in " + std::to_string(pl.w) + "x" + std::to_string(pl.h);
            for (size_t i = 0; i < texts.size(); ++i) {
                const PlacedText& t = texts[i];
                ASSERT_TRUE(t.anchor.set) << where << ": " << t.text << " tells no dimension";
                ++captions;
                for (const Seg& s : segs)
                    EXPECT_FALSE(segmentCrossesBox(s.x1, s.y1, s.x2, s.y2, t.box))
                        << where << ": \"" << t.text << "\" crosses (" << s.x1 << "," << s.y1 << ")-(" << s.x2
                        << "," << s.y2 << ")";
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const TextBox& a = t.box;
                    const TextBox& b = texts[j].box;
                    EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                        << where << ": \"" << t.text << "\" over \"" << texts[j].text << "\"";
                }
                EXPECT_LE(boxToSegment(t.box, t.anchor.x1, t.anchor.y1, t.anchor.x2, t.anchor.y2),
                          kCaptionReach * t.size)
                    << where << ": \"" << t.text << "\" far from its dimension";
                EXPECT_TRUE(t.box.left >= 0 && t.box.right <= pl.w && t.box.top >= 0 && t.box.bottom <= pl.h)
                    << where << ": \"" << t.text << "\" leaves the box";
            }
        }
    }
    EXPECT_EQ(layouts, 2 * 300);
    EXPECT_GT(captions, 2 * 300 * 6);
}

// The geometry the check above stands on.
TEST(PrintedCaptions, BoxesSegmentsAndDistances)
{
    const TextBox b = textBox("12,5", 100, 50, 10);  // 4 characters of 6 pixels
    EXPECT_DOUBLE_EQ(b.right, 124);
    EXPECT_DOUBLE_EQ(b.top, 42);
    EXPECT_DOUBLE_EQ(b.bottom, 52.5);
    EXPECT_EQ(textBox("P\xC3\xA4\xC3\xA4", 0, 0, 10).right, 18) << "three characters, not five bytes";
    struct Case {
        double x1, y1, x2, y2;
        bool crosses;
        double distance;
    };
    const Case cases[] = {
        {90, 45, 130, 45, true, 0},     // straight through
        {110, 30, 110, 60, true, 0},    // down through
        {110, 30, 110, 40, false, 2},   // stops above
        {90, 30, 95, 30, false, 13},           // above left: 5 across, 12 up
        {130, 40, 140, 60, false, std::sqrt(40.0)},  // right of it, from (130, 40)
        {101, 43, 102, 44, true, 0},    // wholly inside
        {80, 20, 140, 80, true, 0},     // diagonal through a corner's side
        {80, 60, 90, 70, false, std::hypot(13.75, 13.75)},  // the corner (100, 52.5) to (86.25, 66.25)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segmentCrossesBox(c.x1, c.y1, c.x2, c.y2, b), c.crosses) << c.x1 << "," << c.y1;
        EXPECT_NEAR(boxToSegment(b, c.x1, c.y1, c.x2, c.y2), c.distance, 1e-9) << c.x1 << "," << c.y1;
    }
}

}  // namespace

// ---- the picture format itself ---------------------------------------------

namespace {

// Texts made anew (the paper's decimal comma, longer and shorter texts)
// replace each text in its place; every other op, and every op's points,
// stay as they were.
TEST(PictureFormat, MappedTextsKeepTheirOpsAndTheOthersStay)
{
    Picture p;
    p.colour(Tint::Blue);
    p.text("2.1", 10, 20, TextAlign::Right).dimension = {true, 1, 2, 3, 4};
    p.polyline({{1.5, 2.5}, {3.5, 4.5}, {5.5, 6.5}});
    p.text("kerros 1", 30, 40);
    p.fillPolygon({{0, 0}, {8, -4}, {8, 4}});
    p.text("", 50, 60, TextAlign::Centre);

    p.mapTexts([](std::string_view t) {
        std::string s(t);
        for (char& c : s)
            if (c == '.')
                c = ',';
        return s == "kerros 1" ? std::string("k") : s + "!";
    });

    const std::vector<FlatOp> ops = opsOf(p);
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[0].kind, OpKind::Colour);
    EXPECT_EQ(ops[0].colour.tint, Tint::Blue);
    EXPECT_EQ(ops[1].text, "2,1!");
    EXPECT_EQ(ops[1].arg[0], 10);
    EXPECT_EQ(ops[1].arg[1], 20);
    EXPECT_EQ(ops[1].arg[2], static_cast<int>(TextAlign::Right));
    EXPECT_TRUE(ops[1].anchor.set);
    EXPECT_EQ(ops[1].anchor.x2, 3);
    EXPECT_EQ(ops[2].vx, (std::vector<double>{1.5, 3.5, 5.5}));
    EXPECT_EQ(ops[2].vy, (std::vector<double>{2.5, 4.5, 6.5}));
    EXPECT_EQ(ops[3].text, "k");
    EXPECT_EQ(ops[3].arg[0], 30);
    EXPECT_EQ(ops[4].vx, (std::vector<double>{0, 8, 8}));
    EXPECT_EQ(ops[4].vy, (std::vector<double>{0, -4, 4}));
    EXPECT_EQ(ops[5].text, "!");
    EXPECT_EQ(ops[5].arg[2], static_cast<int>(TextAlign::Centre));
    EXPECT_EQ(p.texts, "2,1!k!") << "the store holds the new texts only";
}

// A dash list longer than a line style holds is cut, still zero-terminated;
// a style without one has none.
TEST(PictureFormat, DashListsAreCutToTheirRoom)
{
    Picture p;
    p.style(LineKind::DashDot, 2, "\x01\x02\x03\x04\x05\x06\x07\x08\x09");
    p.style(LineKind::Solid, 0);
    const std::vector<FlatOp> ops = opsOf(p);
    EXPECT_EQ(ops[0].dashes, "\x01\x02\x03\x04\x05\x06\x07");
    EXPECT_EQ(ops[0].arg[0], static_cast<int>(LineKind::DashDot));
    EXPECT_EQ(ops[0].arg[1], 2);
    EXPECT_EQ(ops[1].dashes, "");
}

// Laying the window's picture out again into the same picture gives the
// same ops as a fresh layout, for the section and for a note alike.
TEST(PictureFormat, LayingOutAgainIntoOnePictureStartsAfresh)
{
    Picture reused;
    Design invalid = kExample;
    invalid.n = 0.0;  // no slope: the note
    for (const Design& d : {kExample, invalid, kExampleClassA, kExample}) {
        layoutSection(sceneFor(d), 0, 0, 1144, 450, false, reused);
        const std::vector<FlatOp> again = opsOf(reused), fresh = opsOf(layoutInStartBox(d));
        ASSERT_EQ(again.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(again[i].kind, fresh[i].kind) << i;
            EXPECT_EQ(again[i].text, fresh[i].text) << i;
            EXPECT_EQ(again[i].vx, fresh[i].vx) << i;
            for (int a = 0; a < 6; ++a)
                EXPECT_EQ(again[i].arg[a], fresh[i].arg[a]) << i;
        }
    }
}

}  // namespace
