// The thickness solver's dialog: the least thickness of rows 2-4 that
// reaches the target, applied to a row as an edit.
#pragma once

#include <FL/Fl_Widget.H>

void callbackSolve(Fl_Widget* w, void* data);
