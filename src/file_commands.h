// Opening and saving design files from the window, and closing it without losing work.
#pragma once

#include <FL/Fl_Widget.H>

void callbackOpen(Fl_Widget* w, void* data);
void callbackSave(Fl_Widget* w, void* data);
void callbackSaveAs(Fl_Widget* w, void* data);
