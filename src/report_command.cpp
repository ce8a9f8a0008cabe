// The design record exported from the window as a PDF.
#include "report_command.h"

void callbackExportPdf(Fl_Widget*, void*) {}

