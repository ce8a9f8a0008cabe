// The window's invariants, checked from outside through its widgets and the
// same pure modules the program uses; a fresh window filled for the same
// classes is the reference of every table fill.
#include "invariants.h"

#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "PP_Input_Choice.h"
#include "PlWindow.h"
#include "layer.h"
#include "main.h"
#include "picture_ops.h"
#include "section_drawing.h"
#include "section_geometry.h"

// Each name is the member's own name and is used in messages; the order matters too, since
// snapshot() records the fields in this order for both windows it compares, and
// checkMatchesFreshFill picks fields out by the prefixes "volume", "mass" and "massCoef".
std::vector<std::pair<const char*, PP_Input*>> numericFields(PlWindow* win)
{
    return {
        {"ymod1", win->ymod1},         {"thick1", win->thick1},       {"bearing1", win->bearing1},
        {"ymod2", win->ymod2},         {"thick2", win->thick2},       {"bearing2", win->bearing2},
        {"ymod3", win->ymod3},         {"thick3", win->thick3},       {"bearing3", win->bearing3},
        {"ymod4", win->ymod4},         {"thick4", win->thick4},       {"bearing4", win->bearing4},
        {"ymod5", win->ymod5},         {"thickTotal", win->thickTotal},
        {"bearingTotal", win->bearingTotal},                          {"roadLength", win->roadLength},
        {"volume1", win->volume1},     {"volume2", win->volume2},     {"volume3", win->volume3},
        {"volume4", win->volume4},     {"volumeTotal", win->volumeTotal},
        {"massCoef1", win->massCoef1}, {"massCoef2", win->massCoef2}, {"massCoef3", win->massCoef3},
        {"massCoef4", win->massCoef4}, {"mass1", win->mass1},         {"mass2", win->mass2},
        {"mass3", win->mass3},         {"mass4", win->mass4},         {"massTotal", win->massTotal},
        {"pavementWidth", win->pavementWidth},                        {"ditchSlope", win->ditchSlope},
    };
}

std::vector<std::pair<const char*, PP_Input*>> editableFields(PlWindow* win)
{
    // readonly() is read at call time, so the list follows the window's current state rather than
    // a fixed set of fields.
    std::vector<std::pair<const char*, PP_Input*>> editable;
    for (const auto& field : numericFields(win))
        if (!field.second->readonly())
            editable.push_back(field);
    return editable;
}

std::vector<std::pair<const char*, PP_Input_Choice*>> choiceFields(PlWindow* win)
{
    return {
        {"layer1", win->layer1}, {"mater1", win->mater1}, {"layer2", win->layer2},
        {"mater2", win->mater2}, {"layer3", win->layer3}, {"mater3", win->mater3},
        {"layer4", win->layer4}, {"mater4", win->mater4}, {"layer5", win->layer5},
        {"mater5", win->mater5},
    };
}

// A null pointer gives the bare text (null), without quotes.
std::string quoted(const char* text)
{
    if (!text)
        return "(null)";
    std::string out;
    for (const char* c = text; *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        // The length test comes before each byte is added, so the output can pass 60 characters by
        // one escape before "..." is added.
        if (out.size() > 60) {
            out += "...";
            break;
        }
        // Quotes and backslashes are escaped as well, so the surrounding quotes in a message are
        // never ambiguous; for example a"b becomes "a\x22b". Multibyte UTF-8 is escaped byte by
        // byte.
        if (byte < 0x20 || byte >= 0x7f || byte == '"' || byte == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return "\"" + out + "\"";
}

namespace {

// Matches "nan" or "inf" anywhere in the text, in any case, so "-INF", "NaN" and "1.#INF" all
// count; a null text never does.
bool readsAsNonNumber(const char* text)
{
    if (!text)
        return false;
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

bool isMenuLabel(PP_Input_Choice* choice, const char* text)
{
    const Fl_Menu_Button* menu = choice->menubutton();
    // size() counts the terminating item of the menu array, so the loop stops before it; items
    // with no label are skipped.
    for (int i = 0; i < menu->size() - 1; ++i) {
        const char* label = menu->menu()[i].label();
        if (label && std::strcmp(label, text) == 0)
            return true;
    }
    return false;
}

}  // namespace

std::string checkNoNonNumbers(PlWindow* win, const TypedTexts& typed)
{
    for (const auto& [name, field] : numericFields(win)) {
        // floatText is always checked, even for editable fields, because it is the text the
        // program itself formatted.
        if (readsAsNonNumber(field->floatText))
            return std::string(name) + " was given the text " + quoted(field->floatText);
        // An editable field whose shown text differs from floatText holds the designer's typing,
        // so a nan or inf there is theirs; a read-only field is never exempt.
        const bool ownEdit = !field->readonly() && std::strcmp(field->value(), field->floatText) != 0;
        if (readsAsNonNumber(field->value()) && !ownEdit)
            return std::string(name) + " shows " + quoted(field->value()) +
                   ", which the program wrote";
    }
    for (const auto& [name, choice] : choiceFields(win)) {
        const char* text = choice->value();
        // An empty or null choice passes, and so does any exact menu label.
        if (!text || !*text || isMenuLabel(choice, text))
            continue;
        const auto own = typed.find(choice);
        // Typed text is exempt only while the choice still shows exactly what was typed.
        if (own != typed.end() && own->second == text)
            continue;
        return std::string(name) + " shows " + quoted(text) +
               ", neither a menu label nor the designer's own text";
    }
    return "";
}

std::string checkCancelAndGroups(PlWindow* win)
{
    const bool cancel = win->btnCancel->active() != 0;
    const bool bearing = win->kluokkaGroup->active() != 0;
    const bool pavement = win->pluokkaGroup->active() != 0;
    // Only two states pass: both groups active with cancel inactive, or both groups inactive with
    // cancel active.
    if (bearing != pavement || cancel == bearing) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "\"Peruuta muutokset\" %s while the bearing classes are %s and the "
                      "pavement classes %s",
                      cancel ? "active" : "inactive", bearing ? "active" : "inactive",
                      pavement ? "active" : "inactive");
        return text;
    }
    return "";
}

std::string checkClasses(PlWindow* win)
{
    char text[160];
    // The range test has to come first, because the loop below indexes the button lists with
    // chosen - 1.
    if (win->kluokka < 1 || win->kluokka > 6 || win->pluokka < 1 || win->pluokka > 4) {
        std::snprintf(text, sizeof text, "classes out of range: kluokka %d, pluokka %d",
                      win->kluokka, win->pluokka);
        return text;
    }
    const struct {
        const char* group;
        std::vector<PP_Round_Button*> buttons;
        int chosen;
    } groups[] = {
        {"bearing",
         {win->kluokkaBtnA, win->kluokkaBtnB, win->kluokkaBtnC, win->kluokkaBtnD, win->kluokkaBtnE,
          win->kluokkaBtnF},
         win->kluokka},
        {"pavement", {win->pluokkaBtn1, win->pluokkaBtn2, win->pluokkaBtn3, win->pluokkaBtn4},
         win->pluokka},
    };
    for (const auto& g : groups) {
        int on = 0;
        for (const PP_Round_Button* b : g.buttons)
            on += b->value() ? 1 : 0;
        // The list order must match the class numbers; each button's luokka is checked against the
        // class as well, so a button in the wrong slot fails even when it is on.
        const PP_Round_Button* chosen = g.buttons[static_cast<size_t>(g.chosen - 1)];
        if (on != 1 || !chosen->value() || chosen->luokka != g.chosen) {
            std::snprintf(text, sizeof text,
                          "%s class %d chosen but %d buttons are on, its own %s", g.group,
                          g.chosen, on, chosen->value() ? "on" : "off");
            return text;
        }
    }
    return "";
}

std::string checkTotals(PlWindow* win)
{
    const LayerThicknesses t = win->thicknesses();
    // Added in float, in this left-to-right order, so it rounds the same way as the
    // single-precision sum the header describes; for example 50, 200, 300 and 0 give the text
    // "550.00".
    const float sum = ((t.t1 + t.t2) + t.t3) + t.t4;
    char text[200];
    // With any non-finite thickness the text comparison is skipped, but the area check below still
    // runs if the section is valid.
    if (std::isfinite(t.t1) && std::isfinite(t.t2) && std::isfinite(t.t3) && std::isfinite(t.t4) &&
        std::isfinite(sum)) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.2f", static_cast<double>(sum));
        if (std::strcmp(win->thickTotal->value(), expected) != 0) {
            return "total thickness shows " + quoted(win->thickTotal->value()) +
                   ", the fields add up to " + expected;
        }
    }
    const SectionGeometry g = crossSection(t, win->halfPavementWidth, win->crossfall, win->sideSlope);
    // Without a valid section there is no band to compare, so the check passes.
    if (!g.valid)
        return "";
    const double W = win->halfPavementWidth;
    const double thickness = g.lower + g.top;
    // For example lower + top = 0.6, W = 3 and D = 1 give a band of 0.6 * 7 = 4.2, and the
    // tolerance is 1e-9 * 4.2.
    const double band = thickness * (2 * W + g.D);
    // Relative to the size of the section; a negative width can make the
    // band itself nearly vanish.
    const double size = std::fabs(thickness) * (2 * std::fabs(W) + std::fabs(g.D));
    if (!std::isfinite(band) || !std::isfinite(size))
        return "";
    const double tolerance = 1e-9 * size;
    // Written as a negated <= so that a NaN areaTotal fails instead of slipping through.
    if (!(std::fabs(win->areaTotal - band) <= tolerance)) {
        std::snprintf(text, sizeof text,
                      "total area %.17g, the band between surface and formation %.17g "
                      "(thickness %.17g m, W %.17g, D %.17g)",
                      win->areaTotal, band, g.lower + g.top, W, g.D);
        return text;
    }
    return "";
}

std::string checkDrawing(PlWindow* win)
{
    const PlWidget* pw = win->plWidget;
    // Uses the widget's current box, so the check sees the layout that drawing that box would
    // produce.
    const Picture picture = layoutSection(win->drawingScene(), pw->x(), pw->y(), pw->w(), pw->h());
    char text[200];
    // Every op's points and text lie in the picture.
    for (std::size_t i = 0; i < picture.ops.size(); ++i) {
        const PictureOp& op = picture.ops[i];
        // Text ops index the text store, Polyline and FillPolygon ops index the point store, and
        // every other kind is marked SIZE_MAX and skipped.
        const std::size_t pool = op.kind == OpKind::Text ? picture.texts.size()
                                 : op.kind == OpKind::Polyline || op.kind == OpKind::FillPolygon
                                     ? picture.points.size()
                                     : SIZE_MAX;
        // Comparing count with pool - first avoids overflow in first + count. This has to pass
        // before opsOf reads points and texts through these ranges.
        if (pool != SIZE_MAX && (op.first > pool || op.count > pool - op.first))
            return "drawing call " + std::to_string(i) + " refers past the picture's store";
    }
    const std::vector<FlatOp> p = opsOf(picture);
    auto inRange = [](double v) { return std::isfinite(v) && std::fabs(v) <= kPixelLimit; };
    for (std::size_t i = 0; i < p.size(); ++i) {
        const FlatOp& op = p[i];
        int args = 0;
        // FillRect and Line have four coordinates; Text has two, since its third argument is the
        // alignment; polygons check their vertices instead; Colour, Style and Font carry no
        // coordinates.
        switch (op.kind) {
        case OpKind::FillRect:
        case OpKind::Line:
            args = 4;
            break;
        case OpKind::Text:
            args = 2;
            if (readsAsNonNumber(op.text.c_str()))
                return "drawing call " + std::to_string(i) + " writes " + quoted(op.text.c_str());
            break;
        case OpKind::Polyline:
        case OpKind::FillPolygon:
            for (int v = 0; v < op.vertexCount; ++v) {
                if (!inRange(op.vx[v]) || !inRange(op.vy[v])) {
                    std::snprintf(text, sizeof text,
                                  "drawing call %zu has the vertex (%g, %g) out of range", i,
                                  op.vx[v], op.vy[v]);
                    return text;
                }
            }
            break;
        default:
            break;
        }
        for (int a = 0; a < args; ++a) {
            if (!inRange(op.arg[a])) {
                std::snprintf(text, sizeof text, "drawing call %zu has the coordinate %g", i, op.arg[a]);
                return text;
            }
        }
    }
    return "";
}

namespace {

// What a fill leaves behind that the designer can see, and the geometric
// state it sets.
struct DesignSnapshot {
    // These are parallel vectors: numeric fields first, then choices, in the orders numericFields
    // and choiceFields give.
    std::vector<std::string> names;
    std::vector<std::string> texts;
    std::vector<unsigned> colours;
    double halfPavementWidth, sideSlope, ditchInnerSlope, ditchOuterSlope;
};

DesignSnapshot snapshot(PlWindow* win)
{
    // Value-initialised, so the four doubles start at zero before they are set.
    DesignSnapshot s{};
    for (const auto& [name, field] : numericFields(win)) {
        s.names.push_back(name);
        s.texts.push_back(field->value());
        s.colours.push_back(field->textcolor());
    }
    for (const auto& [name, choice] : choiceFields(win)) {
        s.names.push_back(name);
        s.texts.push_back(choice->value());
        s.colours.push_back(choice->textcolor());
    }
    s.halfPavementWidth = win->halfPavementWidth;
    s.sideSlope = win->sideSlope;
    s.ditchInnerSlope = win->ditchInnerSlope;
    s.ditchOuterSlope = win->ditchOuterSlope;
    return s;
}

// The fill of a freshly built window, once per class pair.
const DesignSnapshot& freshFill(int kluokka, int pluokka)
{
    // The cache lasts the whole run, so each class pair builds and fills a window at most once;
    // the snapshot holds copies of the texts, so deleting the window afterwards leaves it intact.
    static std::map<std::pair<int, int>, DesignSnapshot> cache;
    const auto key = std::make_pair(kluokka, pluokka);
    auto found = cache.find(key);
    if (found == cache.end()) {
        PlWindow* fresh = buildWindow();
        // The classes are set before the fill so that taytaKentat works on them.
        fresh->kluokka = kluokka;
        fresh->pluokka = pluokka;
        taytaKentat(fresh);
        found = cache.emplace(key, snapshot(fresh)).first;
        delete fresh;
    }
    return found->second;
}

}  // namespace

std::string checkMatchesFreshFill(PlWindow* win)
{
    // Invalid classes are reported by checkClasses; this also keeps freshFill from building or
    // caching a window for a pair outside the range.
    if (win->kluokka < 1 || win->kluokka > 6 || win->pluokka < 1 || win->pluokka > 4)
        return checkClasses(win);
    const DesignSnapshot now = snapshot(win);
    const DesignSnapshot& fresh = freshFill(win->kluokka, win->pluokka);
    // A section of a road of several keeps its length through the fill, and
    // its quantities are of that length.
    const bool keepsLength = win->session.road().sections.size() > 1;
    char text[300];
    for (size_t i = 0; i < now.texts.size(); ++i) {
        const std::string& name = now.names[i];
        // Skips roadLength, every volume field and every mass field except the massCoef ones; for
        // example "mass2" and "massTotal" are skipped, but "massCoef2" is compared.
        if (keepsLength && (name == "roadLength" || name.rfind("volume", 0) == 0 ||
                            (name.rfind("mass", 0) == 0 && name.rfind("massCoef", 0) != 0)))
            continue;
        // The text is compared before the colour, and the first difference found is the one
        // reported.
        if (now.texts[i] != fresh.texts[i]) {
            return now.names[i] + " shows " + quoted(now.texts[i].c_str()) +
                   " after the fill, a fresh fill " + quoted(fresh.texts[i].c_str());
        }
        if (now.colours[i] != fresh.colours[i]) {
            std::snprintf(text, sizeof text, "%s has text colour %u after the fill, a fresh fill %u",
                          name.c_str(), now.colours[i], fresh.colours[i]);
            return text;
        }
    }
    const struct {
        const char* name;
        double now, fresh;
    } members[] = {
        {"halfPavementWidth", now.halfPavementWidth, fresh.halfPavementWidth},
        {"sideSlope", now.sideSlope, fresh.sideSlope},
        {"ditchInnerSlope", now.ditchInnerSlope, fresh.ditchInnerSlope},
        {"ditchOuterSlope", now.ditchOuterSlope, fresh.ditchOuterSlope},
    };
    for (const auto& m : members) {
        // The negated == makes a NaN on either side count as a difference, even when both are NaN.
        if (!(m.now == m.fresh)) {
            std::snprintf(text, sizeof text, "%s is %.17g after the fill, a fresh fill %.17g",
                          m.name, m.now, m.fresh);
            return text;
        }
    }
    return "";
}

std::string checkWindow(PlWindow* win, const TypedTexts& typed)
{
    // Each check runs only when every earlier one passed, so the result is the first failure in
    // this order, or empty when all hold.
    std::string broken = checkClasses(win);
    if (broken.empty())
        broken = checkCancelAndGroups(win);
    if (broken.empty())
        broken = checkNoNonNumbers(win, typed);
    if (broken.empty())
        broken = checkTotals(win);
    if (broken.empty())
        broken = checkDrawing(win);
    return broken;
}
