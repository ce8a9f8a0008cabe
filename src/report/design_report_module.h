// The PDF writer of the design report lives in a module of its own, loaded
// when the first report is made, so that cairo and its libraries are not
// loaded when the program starts.  It draws a ReportDocument (the pages laid
// out) and needs nothing else of the program.
#pragma once

#include <cstddef>
#include <string>

struct ReportDocument;

// The module's file, found through the program's library path (its RUNPATH).
constexpr const char* kReportModuleFile = "ruvelko_pdf.so";
// Its one entry: draws the document's pages into a PDF in memory; false when
// cairo could not make it, or when docSize, the caller's
// sizeof(ReportDocument), shows a module built with another document than
// the program's.
constexpr const char* kReportModuleEntry = "ruvelkoDrawReportPdf";
using DrawReportPdf = bool(const ReportDocument& doc, std::size_t docSize, std::string& pdf);
