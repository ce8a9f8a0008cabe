// Opening and saving design files from the window, and closing it without losing work.
#include "file_commands.h"

void callbackOpen(Fl_Widget*, void*) {}

void callbackSave(Fl_Widget*, void*) {}

void callbackSaveAs(Fl_Widget*, void*) {}

