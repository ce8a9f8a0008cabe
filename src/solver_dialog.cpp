// The thickness solver's dialog.
#include "solver_dialog.h"

void callbackSolve(Fl_Widget*, void*) {}
