// The numeric field, the main window record with the cross-section geometry
// and layer areas, and the drawing widget.
#include "PlWindow.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "section_drawing.h"
#include "section_painter.h"

// ---------------------------------------------------------------- PP_Input

PP_Input::PP_Input(int x, int y, int w, int h)
    : Fl_Input(x, y, w, h), floatText{}, floatValue(0.0f), parWin(nullptr)
{
    // floatText starts zeroed, so the field opens empty and getFloatValue reads 0 until a value is
    // put.
    value(floatText);
}

// Delegates to the four-argument constructor and only then sets parWin, which that constructor
// leaves null.
PP_Input::PP_Input(int x, int y, int w, int h, PlWindow* window) : PP_Input(x, y, w, h)
{
    parWin = window;
}

void PP_Input::putFloatValue(float v)
{
    floatValue = v;
    // The text always shows two decimals, while floatValue keeps the full value:
    // putFloatValue(1.234) shows "1.23".
    std::snprintf(floatText, sizeof floatText, "%.2f", static_cast<double>(v));
    // Writes the text only when it differs; otherwise only the changed flag is cleared, so putting
    // the value a field already shows does not leave it marked as edited.
    if (std::strcmp(value(), floatText) != 0)
        value(floatText);
    else
        clear_changed();
}

float PP_Input::getFloatValue() const
{
    // When the field still shows exactly the text last put, the stored float is returned at full
    // precision: after putFloatValue(1.234) the field shows "1.23" and 1.234 is returned.
    const size_t shown = static_cast<size_t>(size());
    if (shown == std::strlen(floatText) && std::memcmp(value(), floatText, shown) == 0)
        return floatValue;
    float v = 0.0f;
    // Text the user typed is read from its leading number: "12abc" gives 12, and text that does
    // not start with a number gives 0.
    if (std::sscanf(value(), "%f", &v) != 1)
        return 0.0f;
    return v;
}

// After this the field and floatText are both empty, so getFloatValue takes its first branch and
// returns 0.
void PP_Input::putNoValue()
{
    floatText[0] = '\0';
    floatValue = 0.0f;
    value(floatText);
}

// ---------------------------------------------------------------- PlWindow

PlWindow::PlWindow(int w, int h, const char* title)
    : Fl_Window(w, h, title),
      kluokka(0),
      pluokka(0),
      trackChanges(0),
      applyMaterDefaults(0),
      area1(0.0),
      area2(0.0),
      area3(0.0),
      area4(0.0),
      areaTotal(0.0),
      halfPavementWidth(2.0),
      crossfall(0.05),
      sideSlope(0.5),
      ditchInnerSlope(0.5),
      ditchOuterSlope(0.5),
      ditchDepth(0.5)
{
}

LayerThicknesses PlWindow::thicknesses() const
{
    return {thick1->getFloatValue(), thick2->getFloatValue(), thick3->getFloatValue(),
            thick4->getFloatValue()};
}

// Reads the four fields, builds the section geometry and computes the layer areas; the five area
// fields cache the result and the total is returned.
double PlWindow::updateVolumes()
{
    const LayerThicknesses t = thicknesses();
    const SectionGeometry g = crossSection(t, halfPavementWidth, crossfall, sideSlope);
    LayerAreas a = layerAreas(g, t, halfPavementWidth);
    // When the geometry is invalid, the computed areas are replaced so every area, the total
    // included, becomes NaN instead of a number from a broken section.
    if (!g.valid)
        a = {NAN, NAN, NAN, NAN, NAN};
    area1 = a.area1;
    area2 = a.area2;
    area3 = a.area3;
    area4 = a.area4;
    areaTotal = a.areaTotal;
    return areaTotal;
}

// ---------------------------------------------------------------- PlWidget

PlWidget::PlWidget(int x, int y, int w, int h) : Fl_Widget(x, y, w, h), parWin(nullptr) {}

// Floats are compared exactly, so any change in any input, however small, counts as different and
// triggers a redraw.
bool DrawingInputs::operator==(const DrawingInputs& o) const
{
    return t.t1 == o.t.t1 && t.t2 == o.t.t2 && t.t3 == o.t.t3 && t.t4 == o.t.t4 && W == o.W &&
           s == o.s && k == o.k && ditchDepth == o.ditchDepth && ditchInner == o.ditchInner &&
           ditchOuter == o.ditchOuter && levelGround == o.levelGround;
}

DrawingInputs PlWindow::drawingInputs() const
{
    // levelGround is true only when kluokka is 1.
    return {thicknesses(),  halfPavementWidth, crossfall,       sideSlope,
            ditchDepth,     ditchInnerSlope,   ditchOuterSlope, kluokka == 1};
}

namespace {

// A layer shows in the drawing when its field holds more than 1e-7 m.
bool hasThickness(float mm)
{
    // Millimetres are turned into metres first: 0.0001 mm is exactly 1e-7 m and is not shown,
    // 0.0002 mm is.
    return mm / 1000.0 > 1e-7;
}

// Both drawingScene and draw build their scene here, so the window and the widget see the same
// geometry for the same inputs.
SectionScene sceneOf(const DrawingInputs& in)
{
    SectionScene scene{};
    scene.g = crossSection(in.t, in.W, in.s, in.k);
    scene.W = in.W;
    scene.s = in.s;
    scene.k = in.k;
    scene.ditchDepth = in.ditchDepth;
    scene.ditchInnerSlope = in.ditchInner;
    scene.ditchOuterSlope = in.ditchOuter;
    scene.levelGround = in.levelGround;
    scene.row3HasThickness = hasThickness(in.t.t3);
    scene.row4HasThickness = hasThickness(in.t.t4);
    return scene;
}

}  // namespace

SectionScene PlWindow::drawingScene() const
{
    return sceneOf(drawingInputs());
}

// Redraws only before the first draw or when the window's inputs no longer equal the ones last
// drawn, which spares repaints when nothing changed.
void PlWidget::redrawIfChanged()
{
    if (!drawnValid || !(parWin->drawingInputs() == drawn))
        redraw();
}

void PlWidget::draw()
{
    // The inputs are stored before painting, so redrawIfChanged compares against what the widget
    // actually shows.
    drawn = parWin->drawingInputs();
    drawnValid = true;
    const SectionPicture picture = layoutSection(sceneOf(drawn), x(), y(), w(), h());
    paintSection(picture, x(), y(), w(), h());
}
