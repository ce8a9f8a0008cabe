// The design tables of every combination of subgrade bearing class (A-F) and
// pavement class (1-4), and the fill of the layer table from them.  The
// tables themselves are data of the design core (design_tables.h).
#pragma once

#include "design_tables.h"

class PlWindow;
class PP_Input_Choice;

// (pluokka - 1) * 6 + (kluokka - 1), or -1 while either class is unset.
int designClassIndex(const PlWindow* window);

// Fills the whole design of the window's classes and recomputes everything.
void taytaKentat(PlWindow* window);
