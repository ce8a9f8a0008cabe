// The numeric field of the design record.
#include "design.h"

#include "number_text.h"

#include <cmath>

// Formats into a local buffer, then copies the result into both texts, so they match and value()
// keeps answering with the stored number, full precision included, until the designer types over
// the text.
void NumberField::put(float v)
{
    stored = v;
    char buf[100];
    formatted = formatFieldNumber(v, buf);
    text = formatted;
}

// Both texts end up empty and so still equal, which means an empty field counts as not typed over,
// and stored is zeroed along with them.
void NumberField::clear()
{
    stored = 0.0f;
    formatted.clear();
    text.clear();
}

// Whether the text still equals the last formatted text decides between the stored number and the
// number read from the text. fieldReading is given both, with the flag.
float NumberField::value() const
{
    return fieldReading(text == formatted, text.c_str(), stored);
}

// Example: class C (3) with pavement class 2 gives (2 - 1) * 6 + (3 - 1) = 8. Valid keys run from
// 0 to 23, one per table column.
int classIndex(int kluokka, int pluokka)
{
    if (kluokka < 1 || kluokka > 6 || pluokka < 1 || pluokka > 4)
        return -1;
    return (pluokka - 1) * 6 + (kluokka - 1);
}

namespace {

// A NaN is unequal to itself under ==, so two NaNs are matched here explicitly. Without this a
// design holding one would differ from its own copy.
bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Compares with each element's own ==, so NumberField and ChoiceState arrays use their member
// operators, while Ink, bool and int compare plainly.
template <class T, int N>
bool sameArray(const T (&a)[N], const T (&b)[N])
{
    for (int i = 0; i < N; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

template <int N>
bool sameNumbers(const double (&a)[N], const double (&b)[N])
{
    for (int i = 0; i < N; ++i)
        if (!sameNumber(a[i], b[i]))
            return false;
    return true;
}

}  // namespace

// typedModulus holds floats but goes through sameNumber below, so a NaN typed modulus still
// matches its copy.
bool operator==(const Design& a, const Design& b)
{
    if (a.name != b.name || a.kluokka != b.kluokka || a.pluokka != b.pluokka ||
        a.editsPending != b.editsPending || a.slopeInk != b.slopeInk)
        return false;
    if (!sameArray(a.layer, b.layer) || !sameArray(a.mater, b.mater) ||
        !sameArray(a.ymod, b.ymod) || !sameArray(a.thick, b.thick) ||
        !sameArray(a.bearing, b.bearing) || !sameArray(a.ymodInk, b.ymodInk) ||
        !sameArray(a.volume, b.volume) || !sameArray(a.massCoef, b.massCoef) ||
        !sameArray(a.mass, b.mass) || !sameArray(a.modulusTyped, b.modulusTyped) ||
        !sameArray(a.solverMinimum, b.solverMinimum))
        return false;
    for (int i = 0; i < kLayerRows; ++i)
        if (!sameNumber(a.typedModulus[i], b.typedModulus[i]))
            return false;
    if (!(a.thickTotal == b.thickTotal) || !(a.bearingTotal == b.bearingTotal) ||
        !(a.roadLength == b.roadLength) || !(a.volumeTotal == b.volumeTotal) ||
        !(a.massTotal == b.massTotal) || !(a.pavementWidth == b.pavementWidth) ||
        !(a.ditchSlope == b.ditchSlope))
        return false;
    return sameNumbers(a.area, b.area) && sameNumber(a.areaTotal, b.areaTotal) &&
           sameNumber(a.halfPavementWidth, b.halfPavementWidth) &&
           sameNumber(a.crossfall, b.crossfall) && sameNumber(a.sideSlope, b.sideSlope) &&
           sameNumber(a.ditchInnerSlope, b.ditchInnerSlope) &&
           sameNumber(a.ditchOuterSlope, b.ditchOuterSlope) &&
           sameNumber(a.ditchDepth, b.ditchDepth);
}
