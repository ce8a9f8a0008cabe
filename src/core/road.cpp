// Comparison of roads, field by field.
#include "road.h"

// Each field is compared exactly, so doubles that differ only in their last bit make two origins
// unequal.
bool operator==(const SectionOrigin& a, const SectionOrigin& b)
{
    return a.measured == b.measured && a.designValue == b.designValue && a.kluokka == b.kluokka &&
           a.pluokka == b.pluokka && a.minBase == b.minBase;
}

bool operator==(const RoadSection& a, const RoadSection& b)
{
    // The design is compared with its own operator==, and the origin with the one above.
    return a.name == b.name && a.start == b.start && a.design == b.design && a.origin == b.origin;
}

bool operator==(const MaterialPrice& a, const MaterialPrice& b)
{
    return a.material == b.material && a.eurPerTon == b.eurPerTon;
}

bool operator==(const MeasurementPoint& a, const MeasurementPoint& b)
{
    return a.station == b.station && a.bearing == b.bearing;
}

bool operator==(const SectioningSettings& a, const SectioningSettings& b)
{
    // The boundaries and excluded vectors are compared element by element in order. The same
    // excluded stations listed in another order make two settings unequal.
    return a.minLength == b.minLength && a.mergeShare == b.mergeShare && a.k == b.k &&
           a.seasonFactor == b.seasonFactor && a.pluokka == b.pluokka && a.minBase == b.minBase &&
           a.method == b.method && a.boundaries == b.boundaries && a.excluded == b.excluded;
}

bool operator==(const Road& a, const Road& b)
{
    // The sections, prices and measurement points are compared in order, so reordering the
    // sections alone makes two roads unequal.
    return a.name == b.name && a.designer == b.designer && a.client == b.client &&
           a.projectNumber == b.projectNumber && a.vatPercent == b.vatPercent &&
           a.sections == b.sections && a.prices == b.prices && a.measurement == b.measurement &&
           a.sectioning == b.sectioning;
}
