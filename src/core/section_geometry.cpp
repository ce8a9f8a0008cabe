// Cross-section geometry and layer band areas.
#include "section_geometry.h"

#include <cmath>

void kerrospaksuudet(const LayerThicknesses& t, double& lower, double& top)
{
    const float lowerMm = (t.t2 + t.t3) + t.t4;  // summed in single precision
    lower = static_cast<double>(lowerMm) / 1000.0;
    top = static_cast<double>(t.t1) / 1000.0;
}

SectionGeometry crossSection(const LayerThicknesses& t, double W, double s, double k)
{
    SectionGeometry g{};
    kerrospaksuudet(t, g.lower, g.top);
    const double run = k - s;
    g.D = (g.lower + g.top) / run;
    g.h1 = g.top;
    g.h2 = t.t2 / 1000.0;
    g.h3 = static_cast<double>(t.t3 / 1000.0f);  // single-precision quotient
    g.z0 = k * g.D + s * W;
    g.z1 = g.z0 - g.h1;
    g.z2 = g.z1 - g.h2;
    g.z3 = g.z2 - g.h3;
    // Heights of the layer bottoms above the formation crown, where the
    // surface stands the total thickness (lower + top) high: each from the
    // one above it, not as the difference of two heights above the toe,
    // which on a very wide section are both large and would lose the
    // layers' centimetres to rounding.  Row 4 is what is left.
    const double above1 = (g.lower + g.top) - g.h1;
    const double above2 = above1 - g.h2;
    g.h4 = above2 - g.h3;
    g.X1 = above1 / run;
    g.X2 = above2 / run;
    g.X3 = g.h4 / run;

    const double values[] = {g.lower, g.top, g.D,  g.z0, g.z1, g.z2, g.z3, g.h1,
                             g.h2,    g.h3,  g.h4, g.X1, g.X2, g.X3, W};
    g.valid = std::isfinite(k) && k > s;
    for (double v : values)
        g.valid = g.valid && std::isfinite(v);
    return g;
}

double areaCalc(double h, double b, double c)
{
    return ((c * 0.5) + b) * h * 2;
}

LayerAreas layerAreas(const SectionGeometry& g, const LayerThicknesses& t, double W)
{
    const double B = W + g.D;
    LayerAreas a{};
    a.area1 = t.t1 == 0.0f ? 0.0 : areaCalc(g.h1, W, g.D - g.X1);
    a.area2 = t.t2 == 0.0f ? 0.0 : areaCalc(g.h2, B - g.X1, g.X1 - g.X2);
    a.area3 = t.t3 == 0.0f ? 0.0 : areaCalc(g.h3, B - g.X2, g.X2 - g.X3);
    // Row 4's band is what is left of the total thickness, so it carries the
    // rounding residue of the heights above (row 3's bottom is placed with a
    // single-precision quotient).  An empty row 4 shows no area, yet the
    // residue stays in the total: the total is then still the whole band
    // between surface and formation.
    const double band4 = areaCalc(g.h4, B - g.X3, g.X3);
    a.area4 = t.t4 == 0.0f ? 0.0 : band4;
    a.areaTotal = band4 + (a.area3 + (a.area2 + (a.area1 + 0.0)));
    return a;
}
