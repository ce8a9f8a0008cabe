// The design record as PDF and CSV.
#include "design_report.h"

#include "design.h"

bool writeDesignReport(const Design&, const ReportSource&, const std::string&, std::string& error)
{
    error = "not written";
    return false;
}

std::string designCsv(const Design&)
{
    return {};
}
