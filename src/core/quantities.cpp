// Cross-section areas, volumes and masses on the design record.
#include "quantities.h"

#include <cmath>

#include "design.h"
#include "number_text.h"

namespace {

// The defaults that normaliseInput puts back into an emptied field. They are passed by address so
// that a null pointer can mean no default, which is what the road length gets.
const float defaultMassCoefficient = 2.4f;
const float defaultPavementWidth = 4;
const float defaultSlope = 2;

}  // namespace

LayerThicknesses thicknessesOf(const Design& d)
{
    return {d.thick[0].value(), d.thick[1].value(), d.thick[2].value(), d.thick[3].value()};
}

// When crossSection marks the section invalid, all five areas are NaN. computeQuantities then
// empties every volume and mass field.
LayerAreas sectionAreas(const LayerThicknesses& t, double W, double s, double k)
{
    const SectionGeometry g = crossSection(t, W, s, k);
    if (!g.valid)
        return {NAN, NAN, NAN, NAN, NAN};
    return layerAreas(g, t, W);
}

double computeAreas(Design& d)
{
    const LayerAreas a =
        sectionAreas(thicknessesOf(d), d.halfPavementWidth, d.crossfall, d.sideSlope);
    d.area[0] = a.area1;
    d.area[1] = a.area2;
    d.area[2] = a.area3;
    d.area[3] = a.area4;
    d.areaTotal = a.areaTotal;
    return d.areaTotal;
}

// An emptied field with no fallback stays empty and keeps whatever value it already stored.
void normaliseInput(NumberField& field, const float* fallback)
{
    if (field.text.empty()) {
        if (fallback)
            field.put(*fallback);
        return;
    }
    float v = 0.0f;
    if (!readFieldNumber(field.text.c_str(), v) || !std::isfinite(v))
        return;
    const float current = field.value();
    // The field is rewritten only when the text reads a value other than the stored one, when the
    // stored value is NaN, or when the text uses a decimal comma. An input that already reads as
    // stored is left untouched.
    if (v != current || std::isnan(current) || readsDecimalComma(field.text.c_str()))
        field.put(v);
}

void computeQuantities(Design& d)
{
    // The areas come first because the volumes and masses below multiply the area fields that this
    // call refreshes.
    computeAreas(d);
    normaliseInput(d.roadLength, nullptr);
    const double length = d.roadLength.value();

    float volumes[5];
    float masses[5];
    double massSum = 0.0;
    for (int row = 0; row < kLayerRows; ++row) {
        // For example, an area of 0.5 m2 over 100 m gives 50 as the volume; with a coefficient of
        // 2 the mass is 100. The total volume is areaTotal times the length, but the total mass is
        // the sum of the row masses.
        volumes[row] = static_cast<float>(d.area[row] * length);
        masses[row] = static_cast<float>(d.massCoef[row].value() * (d.area[row] * length));
        massSum += masses[row];
    }
    volumes[4] = static_cast<float>(d.areaTotal * length);
    masses[4] = static_cast<float>(massSum);

    // A quantity that is not a finite number has no meaning: show none.
    bool finite = true;
    // A single value that is not finite empties all ten fields, not only its own.
    for (int i = 0; i < 5; ++i)
        finite = finite && std::isfinite(volumes[i]) && std::isfinite(masses[i]);
    NumberField* const volumeFields[] = {&d.volume[0], &d.volume[1], &d.volume[2], &d.volume[3],
                                         &d.volumeTotal};
    NumberField* const massFields[] = {&d.mass[0], &d.mass[1], &d.mass[2], &d.mass[3],
                                       &d.massTotal};
    for (int i = 0; i < 5; ++i) {
        if (finite) {
            // + 0.0f turns a zero quantity of a negative road length into a plain 0.00.
            volumeFields[i]->put(volumes[i] + 0.0f);
            massFields[i]->put(masses[i] + 0.0f);
        } else {
            volumeFields[i]->clear();
            massFields[i]->clear();
        }
    }
}

void applyPavementWidth(Design& d, float width)
{
    d.halfPavementWidth = static_cast<double>(width) * 0.5;
}

void applySideSlope(Design& d, float n)
{
    // For n = 2 the gradient is 0.5. An n of 0 gives an infinite gradient, which fails the
    // isfinite test and turns the slope red.
    const double gradient = 1.0 / static_cast<double>(n);
    d.sideSlope = gradient;
    d.ditchInnerSlope = gradient;
    d.ditchOuterSlope = gradient;
    // Only a slope steeper than the crossfall meets the formation: 0 < n < 20.
    const bool meetsFormation = std::isfinite(gradient) && gradient > d.crossfall;
    d.slopeInk = meetsFormation ? Ink::Black : Ink::Red;
}

void massCoefficientEntered(Design& d, int row)
{
    // Rows are counted from 1: row 1 normalises massCoef[0].
    normaliseInput(d.massCoef[row - 1], &defaultMassCoefficient);
    computeQuantities(d);
}

void pavementWidthEntered(Design& d)
{
    normaliseInput(d.pavementWidth, &defaultPavementWidth);
    applyPavementWidth(d, d.pavementWidth.value());
    computeQuantities(d);
}

void sideSlopeEntered(Design& d)
{
    normaliseInput(d.ditchSlope, &defaultSlope);
    applySideSlope(d, d.ditchSlope.value());
    computeQuantities(d);
}
