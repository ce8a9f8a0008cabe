// Cross-section geometry and layer band areas.
#include "section_geometry.h"

#include <cmath>

void layerThicknessSums(const LayerThicknesses& t, double& lower, double& top)
{
    // The three lower thicknesses are added in float, t2 and t3 first, before conversion to
    // metres, so the last digits follow that order.
    const float lowerMm = (t.t2 + t.t3) + t.t4;  // summed in single precision
    lower = static_cast<double>(lowerMm) / 1000.0;
    top = static_cast<double>(t.t1) / 1000.0;
}

SectionGeometry crossSection(const LayerThicknesses& t, double W, double s, double k)
{
    SectionGeometry g{};
    layerThicknessSums(t, g.lower, g.top);
    const double run = k - s;
    // With lower + top = 0.6 m and k − s = 3, D = 0.2; k ≤ s gives a zero or negative divisor,
    // caught by valid below.
    g.D = (g.lower + g.top) / run;
    g.z0 = k * g.D + s * W;
    g.z1 = g.z0 - g.top;
    const double B = W + g.D;  // formation half-width
    g.X1 = (g.z1 - B * s) / run;
    g.z2 = g.z1 - t.t2 / 1000.0;
    g.X2 = (g.z2 - B * s) / run;
    // Unlike t2, t3 is divided in float before widening.
    g.z3 = g.z2 - static_cast<double>(t.t3 / 1000.0f);  // single-precision quotient
    g.h4 = g.z3 - B * s;
    g.X3 = g.h4 / run;

    const double values[] = {g.lower, g.top, g.D, g.z0, g.z1, g.z2, g.z3, g.h4, g.X1, g.X2, g.X3, W};
    // The geometry is valid only when k is finite, k exceeds s and every derived value is finite.
    g.valid = std::isfinite(k) && k > s;
    for (double v : values)
        g.valid = g.valid && std::isfinite(v);
    return g;
}

double bandArea(double h, double b, double c)
{
    // For h = 0.1, b = 4, c = 0.2: (0.1 + 4) · 0.1 · 2 = 0.82.
    return ((c * 0.5) + b) * h * 2;
}

LayerAreas layerAreas(const SectionGeometry& g, const LayerThicknesses& t, double W)
{
    const double B = W + g.D;
    LayerAreas a{};
    // A layer of zero thickness gets area exactly 0 without using the geometry.
    a.area1 = t.t1 == 0.0f ? 0.0 : bandArea(g.z0 - g.z1, W, g.D - g.X1);
    a.area2 = t.t2 == 0.0f ? 0.0 : bandArea(g.z1 - g.z2, B - g.X1, g.X1 - g.X2);
    a.area3 = t.t3 == 0.0f ? 0.0 : bandArea(g.z2 - g.z3, B - g.X2, g.X2 - g.X3);
    a.area4 = t.t4 == 0.0f ? 0.0 : bandArea(g.h4, B - g.X3, g.X3);
    a.areaTotal = a.area4 + (a.area3 + (a.area2 + (a.area1 + 0.0)));
    return a;
}
