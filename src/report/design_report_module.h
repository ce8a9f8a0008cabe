// The PDF writer of the design report lives in a module of its own, loaded
// when the first report is made, so that cairo and its libraries are not
// loaded when the program starts.  It draws a ReportPage and needs nothing
// else of the program.
#pragma once

#include <cstddef>
#include <string>

struct ReportPage;

// The module's file, found through the program's library path (its RUNPATH).
constexpr const char* kReportModuleFile = "ruvelko_pdf.so";
// Its one entry: draws the page into a one-page PDF in memory; false when
// cairo could not make it, or when pageSize, the caller's sizeof(ReportPage),
// shows a module built with another page than the program's.
constexpr const char* kReportModuleEntry = "ruvelkoDrawReportPdf";
using DrawReportPdf = bool(const ReportPage& page, std::size_t pageSize, std::string& pdf);
