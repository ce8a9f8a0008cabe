// The strip along the chainage laid out from the sections' thicknesses and
// lengths: to scale on both axes, named where the names fit.
#include "road_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "road_summary.h"
#include "section_scene.h"

namespace {

// A text's width: DejaVu Sans runs to about 0.6 of its size per character.
double textWidth(const std::string& utf8, double size)
{
    long chars = 0;
    for (unsigned char c : utf8)
        chars += (c & 0xC0) != 0x80;
    return 0.6 * size * static_cast<double>(chars);
}

// The depth axis's step: 50, 100, 200, 250, 500, 1000 ... mm, about five
// ticks over the deepest section.
double depthStep(double deepest)
{
    const double steps[] = {50, 100, 200, 250, 500, 1000, 2000, 2500, 5000, 10000};
    for (double s : steps)
        if (deepest / s <= 5)
            return s;
    return std::pow(10.0, std::ceil(std::log10(deepest / 5)));
}

struct Band {
    double x, y, w, h;
    int row;
};
struct Segment {
    double x1, y1, x2, y2;
};
struct Label {
    double x, y;  // baseline
    TextAlign align;
    std::string text;
};

// The strip's parts as the layout finds them; a label already placed may
// still give way to the road's end.
struct Parts {
    std::vector<Band> bands;
    std::vector<Segment> lines;
    std::vector<Label> texts;
};

// The parts as a picture: bands filled and outlined, lines, texts.
void draw(const Parts& parts, double textSize, Picture& p)
{
    p.clear();
    p.style(LineKind::Solid, kStripOutlineMm / kPenMm);
    for (const Band& b : parts.bands) {
        p.colour(greyLevel(kStripRowShade[std::clamp(b.row, 0, 3)]));
        p.fillRect(b.x, b.y, b.w, b.h);
        p.colour(Tint::Black);
        p.polyline({{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}, {b.x, b.y}});
    }
    p.colour(Tint::Black);
    p.style(LineKind::Solid, kStripLineMm / kPenMm);
    for (const Segment& l : parts.lines)
        p.line(l.x1, l.y1, l.x2, l.y2);
    p.font(textSize);
    for (const Label& t : parts.texts)
        p.text(t.text, t.x, t.y, t.align);
}

}  // namespace

RoadStrip layoutRoadStrip(const Road& road, double x, double y, double w, double h, double textSize)
{
    RoadStrip strip{x, y, w, h, 0, 0, {}};
    Parts s;
    if (road.sections.empty())
        return strip;

    double first = road.sections.front().start, last = first, deepest = 0;
    for (const RoadSection& rs : road.sections) {
        first = std::min(first, rs.start);
        last = std::max(last, sectionEnd(rs));
        double depth = 0;
        for (int r = 0; r < kLayerRows; ++r) {
            const float t = rs.design.thick[r].value();
            if (layerHasThickness(t) && std::isfinite(t))
                depth += t;
        }
        deepest = std::max(deepest, depth);
    }
    const double left = x + 4.5 * textSize, right = x + w - 0.5 * textSize;
    const double top = y + 2.2 * textSize, bottom = y + h - 0.2 * textSize;
    const double length = last - first;
    if (!(length > 0) || !std::isfinite(length) || right <= left || bottom <= top)
        return strip;
    const double step = deepest > 0 ? depthStep(deepest) : 100.0;
    const double axisDepth = std::max(step, std::ceil(deepest / step) * step);
    strip.unitsPerMetre = (right - left) / length;
    strip.unitsPerMillimetre = (bottom - top) / axisDepth;
    const auto X = [&](double m) { return left + (m - first) * strip.unitsPerMetre; };
    const auto Y = [&](double mm) { return top + mm * strip.unitsPerMillimetre; };

    // The depth axis: its line, ticks and figures, the unit at its top.
    s.lines.push_back({left, top, left, bottom});
    for (double mm = 0; mm <= axisDepth + 1e-9; mm += step) {
        s.lines.push_back({left - 0.4 * textSize, Y(mm), left, Y(mm)});
        char figure[64];
        std::snprintf(figure, sizeof figure, "%.0f", mm);
        s.texts.push_back({left - 0.6 * textSize, Y(mm) + 0.35 * textSize, TextAlign::Right, figure});
    }
    s.texts.push_back({x, y + 0.9 * textSize, TextAlign::Left, "mm"});

    double labelsEnd = -HUGE_VAL;  // right end of the last chainage written
    const auto chainageLabel = [&](double m, bool always) {
        const std::string text = chainageText(m);
        const double half = textWidth(text, textSize) / 2;
        const double cx = std::clamp(X(m), left + half, right - half);
        if (!always && cx - half < labelsEnd + 0.5 * textSize)
            return;
        s.texts.push_back({cx, top - 0.8 * textSize, TextAlign::Centre, text});
        labelsEnd = cx + half;
    };

    for (const RoadSection& rs : road.sections) {
        const double x0 = X(rs.start), x1 = X(sectionEnd(rs));
        double depth = 0;
        for (int r = 0; r < kLayerRows; ++r) {
            const float t = rs.design.thick[r].value();
            if (!layerHasThickness(t) || !std::isfinite(t))
                continue;
            const double y0 = Y(depth), y1 = Y(depth + t);
            depth += t;
            if (x1 > x0)
                s.bands.push_back({x0, y0, x1 - x0, y1 - y0, r});
            const std::string& name = rs.design.layer[r].text;
            if (!name.empty() && textWidth(name, textSize) < x1 - x0 - 0.6 * textSize &&
                y1 - y0 > 1.15 * textSize)
                s.texts.push_back({(x0 + x1) / 2, (y0 + y1) / 2 + 0.35 * textSize, TextAlign::Centre, name});
        }
        s.lines.push_back({x0, top - 0.4 * textSize, x0, bottom});
        chainageLabel(rs.start, &rs == &road.sections.front());
    }
    s.lines.push_back({X(last), top - 0.4 * textSize, X(last), bottom});
    // The road's end is always named; a start label it would overlap goes.
    const std::string endText = chainageText(last);
    const double endHalf = textWidth(endText, textSize) / 2;
    const double endX = std::clamp(X(last), left + endHalf, right - endHalf);
    while (s.texts.size() > 1 && s.texts.back().y == top - 0.8 * textSize &&
           s.texts.back().x + textWidth(s.texts.back().text, textSize) / 2 > endX - endHalf - 0.5 * textSize &&
           s.texts.back().text != chainageText(first))
        s.texts.pop_back();
    if (endText != chainageText(first))
        s.texts.push_back({endX, top - 0.8 * textSize, TextAlign::Centre, endText});
    s.lines.push_back({left, top, right, top});  // the surface
    draw(s, textSize, strip.picture);
    return strip;
}
