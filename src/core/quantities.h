// The layer quantities of a design record: the cross-section's band areas,
// each layer's volume and mass over the road section and their totals, and
// the quantity inputs' own rules (an emptied input gets its default back).
#pragma once

#include "section_geometry.h"

struct Design;
struct NumberField;

// The four thicknesses as their fields read now (mm).
LayerThicknesses thicknessesOf(const Design& d);

// The band areas of the section of thicknesses t, half pavement width W,
// crossfall s and side-slope gradient k; when the section does not exist
// (the slope not steeper than the crossfall, or a value that is not finite)
// they are not numbers.
LayerAreas sectionAreas(const LayerThicknesses& t, double W, double s, double k);

// Recomputes area[0..3] and areaTotal of the design.  Returns areaTotal.
double computeAreas(Design& d);

// Areas, the road length's own rule, volumes, masses and totals.  Quantities
// that are not all finite numbers are shown as none at all.
void computeQuantities(Design& d);

// The rule of a quantity input: an emptied field gets its default back (or
// stays empty without one); a number shown with fewer decimals than stored,
// or typed with a decimal comma, is stored as the number read.  A text that
// reads no finite number is left as typed.
void normaliseInput(NumberField& field, const float* fallback);

// Enter in a mass coefficient, the pavement width or the side slope: the
// field's rule, the geometric state that follows it, the quantities.
void massCoefficientEntered(Design& d, int row);
void pavementWidthEntered(Design& d);
void sideSlopeEntered(Design& d);

// The geometric state of a pavement width (m) and of a side slope 1:n; a
// slope that does not meet the formation (outside 0 < n < 20) is marked red.
void applyPavementWidth(Design& d, float width);
void applySideSlope(Design& d, float n);
