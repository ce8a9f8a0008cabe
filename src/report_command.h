// The design record exported from the window as a PDF.
#pragma once

#include <FL/Fl_Widget.H>

void callbackExportPdf(Fl_Widget* w, void* data);
