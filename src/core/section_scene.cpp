// The cross-section scene from a design's thicknesses and geometric state.
#include "section_scene.h"

#include "design.h"
#include "quantities.h"

bool layerHasThickness(float mm)
{
    // The millimetres become metres in double precision before the test, so a field of 0, a
    // negative field or one that is not a number never counts as having thickness.
    return mm / 1000.0 > 1e-7;
}

bool SectionInputs::operator==(const SectionInputs& o) const
{
    // Each field is compared exactly with ==, so inputs holding a NaN never equal even themselves.
    return t.t1 == o.t.t1 && t.t2 == o.t.t2 && t.t3 == o.t.t3 && t.t4 == o.t.t4 && W == o.W &&
           s == o.s && k == o.k && ditchDepth == o.ditchDepth && ditchInner == o.ditchInner &&
           ditchOuter == o.ditchOuter && levelGround == o.levelGround;
}

SectionInputs sectionInputs(const Design& d)
{
    return {thicknessesOf(d), d.halfPavementWidth, d.crossfall,       d.sideSlope,
            d.ditchDepth,     d.ditchInnerSlope,   d.ditchOuterSlope, d.kluokka == 1};
}

SectionScene sectionScene(const SectionInputs& in)
{
    SectionScene scene{};
    // The geometry is stored even when it is not valid; g.valid is left for the layout to check.
    scene.g = crossSection(in.t, in.W, in.s, in.k);
    scene.W = in.W;
    scene.s = in.s;
    scene.k = in.k;
    scene.ditchDepth = in.ditchDepth;
    scene.ditchInnerSlope = in.ditchInner;
    scene.ditchOuterSlope = in.ditchOuter;
    scene.levelGround = in.levelGround;
    // Only rows 3 and 4 get a flag, read from their raw fields rather than from the geometry's
    // heights.
    scene.row3HasThickness = layerHasThickness(in.t.t3);
    scene.row4HasThickness = layerHasThickness(in.t.t4);
    return scene;
}

SectionScene sectionScene(const Design& d)
{
    return sectionScene(sectionInputs(d));
}
