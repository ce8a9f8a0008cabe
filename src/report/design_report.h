// The design record for a road plan's documents: a one-page A4 PDF drawn
// with cairo, and the layer table and quantities as CSV.  Every number in
// them is the text the window shows for it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "csv_dialect.h"

struct Design;

// What the record says besides the design itself.
struct ReportSource {
    ReportSource(std::string file = {}, std::string day = {}) : fileName(std::move(file)), date(std::move(day)) {}

    std::string fileName;  // the design file, or empty
    std::string date;      // as printed in the title block
    // The road's title block, each printed when set.
    std::string designer, client, projectNumber;
    std::string pageLabel;    // "sivu 2/4" on a report of several pages
    std::string sectionLine;  // the section of a road of several
    // Where a measured subgrade's design value came from (the stretch of
    // the measurement, n, mean, s, k, season factor); empty when unknown.
    std::string subgradeOrigin;
};

// The PDF's bytes into pdf: one A4 portrait page with the title block, the
// classes and the verdict, the layer table, the quantities and the
// cross-section at a stated scale.  False with the reason in Finnish when
// the PDF writer cannot be loaded or cairo cannot make the page.
bool designReportPdf(const Design& d, const ReportSource& source, std::string& pdf, std::string& error);

// Writes the PDF to path ("-" is standard output), either wholly or not at
// all; false with a Finnish message naming the output when it cannot be
// written.
bool writeDesignReport(const Design& d, const ReportSource& source, const std::string& path,
                       std::string& error);

// The CSV of the design (UTF-8, lines ending in CR LF): a header, rows 1-4,
// row 5 (the subgrade) and the totals.
std::string designCsv(const Design& d, const CsvStyle& style = {});
// The same rows, each after a lead field (the header's after leadHeader),
// and the header row only when asked for: a section's rows in the CSV of
// a road.  Never a byte-order mark.
std::string designCsvRows(const Design& d, const std::string& leadHeader, const std::string& lead,
                          bool header, const CsvStyle& style = {});
// The thickness solver's answers as CSV, lines ending in LF as a terminal
// shows them: header row,thickness_mm,bearing_MNm2 and one line a row,
// numbers with two decimals, both cells empty when unreachable.
std::string solutionCsv(const Design& d);

// Today's date as the title block prints it, d.m.yyyy; SOURCE_DATE_EPOCH
// fixes the day for reproducible reports.
std::string reportDate();
