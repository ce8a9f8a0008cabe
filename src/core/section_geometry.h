// Cross-section geometry of the road: the lines of the pavement layers, the
// side slopes and the toes, and the band areas of rows 1-4.  Pure numbers, no
// widgets: the quantities and the drawing both build on this one function.
#pragma once

// Thicknesses of rows 1-4 as their fields hold them, in millimetres.
struct LayerThicknesses {
    float t1, t2, t3, t4;
};

// The named values of the cross-section.  Heights in metres upwards from the
// toe level, half-widths outwards from the centre line, X runs inwards from
// the toe along the slope.
struct SectionGeometry {
    double lower;  // rows 2-4 together, m
    double top;    // row 1, m
    double D;      // run of the side slope from pavement edge to toe
    double z0;     // surface at the centre line
    double z1;     // bottom of row 1 at the centre line
    double z2;     // bottom of row 2 at the centre line
    double z3;     // bottom of row 3 at the centre line
    double h1;     // vertical thickness of rows 1-3, from their fields
    double h2;
    double h3;
    double h4;     // vertical thickness of row 4: what is left of the total
    double X1;     // toe to where the bottom of row 1 meets the slope
    double X2;
    double X3;
    // The slope rises steeper than the crossfall (0 < n < 20) and every value
    // above is finite: only then does the section exist.
    bool valid;
};

struct LayerAreas {
    double area1, area2, area3, area4, areaTotal;
};

// The combined thicknesses in metres: lower = rows 2-4, top = row 1.
void kerrospaksuudet(const LayerThicknesses& t, double& lower, double& top);

// W = half pavement width (m), s = crossfall, k = side-slope gradient (1/n).
SectionGeometry crossSection(const LayerThicknesses& t, double W, double s, double k);

// Area, both halves together, of a band of vertical thickness h whose upper
// boundary meets the slope at half-width b and whose lower one at b + c.
double areaCalc(double h, double b, double c);

// The four band areas and the area of the whole band between surface and
// formation.  A row whose thickness field reads exactly 0 has area exactly 0.
LayerAreas layerAreas(const SectionGeometry& g, const LayerThicknesses& t, double W);
