// The layer stack's detail: bands at their own scale, labels stacked beside
// them without overlapping.
#include "layer_detail.h"

#include <algorithm>
#include <cmath>

#include "number_text.h"
#include "section_scene.h"

namespace {

// About 0.6 of the size a character, as the page estimates DejaVu Sans.
double widthOf(const std::string& utf8, double size)
{
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "ä" counts
    // as one character.
    long chars = 0;
    for (unsigned char c : utf8)
        chars += (c & 0xC0) != 0x80;
    return 0.6 * size * static_cast<double>(chars);
}

}  // namespace

bool layersNeedDetail(const float thicknessMm[4], long scale)
{
    // A scale of zero or less gives no detail and avoids dividing by it.
    if (scale <= 0)
        return false;
    for (int row = 0; row < 4; ++row)
        if (layerHasThickness(thicknessMm[row]) && thicknessMm[row] / scale < kThinnestVisibleMm)
            return true;
    return false;
}

LayerDetail layoutLayerDetail(const float thicknessMm[4], const std::string names[4], long scale, double x, double y)
{
    LayerDetail d;
    if (scale <= 0)
        return d;
    d.scale = scale;
    const std::string heading = "Kerrosrakenne 1:" + std::to_string(scale);
    d.texts.push_back({heading, x, y + kDetailHeadingMm * 0.8, kDetailHeadingMm, true});
    d.width = widthOf(heading, kDetailHeadingMm);

    const double top = y + kDetailHeadingMm * 1.6;
    const double labelX = x + kDetailBandMm + 3.0;
    const double lineStep = kDetailTextMm * 1.25;
    double bandTop = top;
    // Negative infinity lets the first label sit at its band's middle.
    double nextBaseline = -HUGE_VAL;  // the lowest baseline a label may take next
    for (int row = 0; row < 4; ++row) {
        if (!layerHasThickness(thicknessMm[row]))
            continue;
        const double h = thicknessMm[row] / scale;
        d.bands.push_back({row, x, bandTop, kDetailBandMm, h});
        const double middle = bandTop + h / 2;
        // A label sits at least lineStep below the one before it, so labels of thin bands stack
        // downward instead of overlapping.
        const double baseline = std::max(middle + 0.35 * kDetailTextMm, nextBaseline);
        std::string label = paperNumber(thicknessMm[row], 0) + " mm";
        if (!names[row].empty())
            label += "  " + names[row];
        d.texts.push_back({label, labelX, baseline, kDetailTextMm, false});
        // The leader runs from the band's right edge at its middle to just left of the label, at
        // the label's mid-height.
        d.leaders.push_back({x + kDetailBandMm, middle, labelX - 0.6, baseline - 0.35 * kDetailTextMm});
        d.width = std::max(d.width, labelX - x + widthOf(label, kDetailTextMm));
        nextBaseline = baseline + lineStep;
        bandTop += h;
    }
    // The height reaches the lower of the bands' bottom and the last label's baseline plus a
    // quarter of the text size; with no layer, only the band top counts.
    d.height = std::max(bandTop, nextBaseline - lineStep + 0.25 * kDetailTextMm) - y;
    return d;
}
