// The road's report exported from the window as a PDF: "Vie PDF…" (Ctrl+E).
#pragma once

#include <FL/Fl_Widget.H>

#include <string>

class PlWindow;

// Asks for the PDF's name with the native save dialog and writes the
// road's report there; a failure is told in an alert.  data: the window.
void callbackExportPdf(Fl_Widget* w, void* data);

// Writes the report of the road as the window shows it to path, ".pdf"
// added when the name does not end in it, with the design file's name and
// today's date in the title block: the same document as the command line's
// --report (a road of one section: its single page).  False with the reason
// when it cannot be written.
bool exportDesignPdf(const PlWindow* win, const std::string& path, std::string& error);

// The name with ".pdf" added unless it already ends in it (any case).
std::string withPdfExtension(const std::string& path);
