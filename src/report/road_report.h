// The road's documents: its report as a PDF (the summary pages, then one
// page per section; a road of one section is that section's page alone) and
// its CSVs, in either style: the layer tables of its sections, the sections
// table and the quantities by material with their cost.
#pragma once

#include <string>

#include "design_report.h"

struct Road;

// The report's bytes into pdf; false with the reason in Finnish.
bool roadReportPdf(const Road& road, const ReportSource& source, std::string& pdf, std::string& error);
// Writes the report to path ("-" is standard output) wholly or not at all;
// false with a Finnish message naming the output.
bool writeRoadReport(const Road& road, const ReportSource& source, const std::string& path, std::string& error);

// The layer tables as CSV.  A road of one section: its design's CSV byte for
// byte.  Of several: the same table with a first column "section", the
// section's number (1-based), before each of its rows.
std::string roadCsv(const Road& road, const CsvStyle& style = {});

// One row per section: section,name,start_m,end_m,length_m,bearing_class,
// pavement_class,subgrade_modulus_MNm2,thickness_mm,bearing_MNm2,
// target_MNm2,reaches,mass_t.  Chainages and length with two decimals, the
// other figures as the design shows them; target empty and reaches 0
// without a pavement class.
std::string sectionsCsv(const Road& road, const CsvStyle& style = {});

// One row per material in order of first appearance:
// material,volume_m3,mass_t,unit_price_eur_t,cost_eur, then a "total" row
// (volume, mass and, when any price is set, the cost), a "vat" row (its
// amount at the road's VAT rate) and a "total_with_vat" row.  Price and
// cost are empty where no price is set.  Figures with two decimals.
std::string summaryCsv(const Road& road, const CsvStyle& style = {});
