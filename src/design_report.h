// The design record for a road plan's documents: a one-page A4 PDF drawn
// with cairo, and the layer table and quantities as CSV.
#pragma once

#include <string>

struct Design;

// What the record says besides the design itself.
struct ReportSource {
    std::string fileName;  // the design file, or empty
    std::string date;      // as printed in the title block
};

// Writes the PDF to path ("-" is standard output); false with a Finnish
// message naming the output when it cannot be written.
bool writeDesignReport(const Design& d, const ReportSource& source, const std::string& path,
                       std::string& error);

// The CSV of the design (RFC 4180, UTF-8).
std::string designCsv(const Design& d);
