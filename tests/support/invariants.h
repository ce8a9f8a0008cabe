// What must hold in the window whatever the designer has typed, picked or
// clicked: no number the program wrote reads nan or inf, the cancel button
// and the class groups agree, the classes are valid and shown, a table fill
// shows the design tables of its classes, the totals add up and the
// cross-section picture stays in the drawable range.  Each check returns an
// empty string when it holds, otherwise what is wrong, in words.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class Fl_Widget;
class PlWindow;
class PP_Input;
class PP_Input_Choice;

// A text for a message, in quotes: control characters and bytes outside
// ASCII escaped, long texts shortened.
std::string quoted(const char* text);

// Every numeric field of the window, by member name.
std::vector<std::pair<const char*, PP_Input*>> numericFields(PlWindow* win);
// The numeric fields the designer can type into: moduli, thicknesses and
// the quantity inputs.
std::vector<std::pair<const char*, PP_Input*>> editableFields(PlWindow* win);
// The ten layer-type and material choices, rows 1-5.
std::vector<std::pair<const char*, PP_Input_Choice*>> choiceFields(PlWindow* win);

// What the designer last typed into each choice field since the last fill:
// such a text stays as typed, whatever it says.
using TypedTexts = std::map<const Fl_Widget*, std::string>;

// No field the program wrote reads nan or inf (any case).  A numeric input
// whose text differs from the one last formatted is the designer's own and
// is exempt; a choice may show only one of its menu labels, nothing, or what
// the designer typed into it.
std::string checkNoNonNumbers(PlWindow* win, const TypedTexts& typed);

// "Peruuta muutokset" is active exactly when both class groups are inactive.
std::string checkCancelAndGroups(PlWindow* win);

// kluokka is 1-6 and pluokka 1-4, and in each group exactly one button is
// on: the one of the chosen class.
std::string checkClasses(PlWindow* win);

// With finite thicknesses the total thickness shown is the single-precision
// sum of the four thickness fields; with a section that exists the total
// area is the whole band between surface and formation, (lower + top) *
// (2W + D), to 1e-9 of the section's size (lower + top) * (2|W| + |D|).
std::string checkTotals(PlWindow* win);

// The picture laid out for the drawing's current box holds only finite
// coordinates within +-kPixelLimit and no text reading nan or inf.
std::string checkDrawing(PlWindow* win);

// Every field text, choice text, text colour, the half pavement width and
// the three slope gradients are those that a fill of the same classes shows
// in a freshly built window (built once per class pair and remembered); in
// a road of several sections, but for the length and its quantities, which
// the section keeps.
std::string checkMatchesFreshFill(PlWindow* win);

// All of the above but the fresh-fill comparison, first failure first.
std::string checkWindow(PlWindow* win, const TypedTexts& typed);
