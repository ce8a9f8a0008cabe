// The measurement file's reader: separator, header and columns, then one
// point a row, every row checked before anything is handed over.
#include "measurement_file.h"

#include "csv_dialect.h"
#include "measurement_sections.h"
#include "number_text.h"
#include "road_summary.h"
#include "whole_file.h"

namespace {

// Header names of the station column, joined with kBearingNames for the header test so that either
// column's name makes the first row a header.
const std::vector<const char*> kStationNames = {"station_m", "paalu", "station"};
const std::vector<const char*> kBearingNames = {"bearing_mnm2", "kantavuus", "e"};

// Wraps a file name in the two multibyte quote marks these messages use, unlike quoted() of
// whole_file, which the price list's messages use.
std::string quotedName(const std::string& name)
{
    return "\xE2\x80\x9C" + name + "\xE2\x80\x9D";
}

// Every row error reads "Mittaustiedosto <name>, rivi N: <what>.", so callers pass `what` without
// a closing full stop.
std::string rowError(const std::string& file, int line, const std::string& what)
{
    return "Mittaustiedosto " + quotedName(file) + ", rivi " + std::to_string(line) + ": " + what + ".";
}

// A station: metres ("1250,5", "1.25e3") or km+m ("1+250,5").
bool station(const std::string& cell, double& v)
{
    // The km+m form is tried first; Sign::Any lets a negative station through here, and only the
    // increasing-station check later limits it.
    return readChainage(cell, v) || readPlainNumber(cell, v, Sign::Any);
}

// A cell counts as a number when it reads as a station, so "1+250" counts too; this one test
// serves both the header check and the column search.
bool numberCell(const std::string& cell)
{
    double v = 0;
    return station(cell, v);
}

}  // namespace

bool measurementFromText(const std::string& text, const std::string& fileName,
                         std::vector<MeasurementPoint>& points, std::string& error,
                         std::vector<int>* skippedLines)
{
    std::vector<CsvRow> table;
    char separator = ',';
    CsvFault fault;
    // On an open quote the reason stands alone; any other fault gets "rivillä " put before it.
    if (!readCsv(text, table, separator, fault)) {
        error = rowError(fileName, fault.line, (fault.openQuote ? "" : "rivill\xC3\xA4 ") + fault.reason);
        return false;
    }
    // The cells are moved out, but table stays beside rows index for index: table[i].line gives
    // each row's line in the file.
    std::vector<std::vector<std::string>> rows;
    for (CsvRow& row : table)
        rows.push_back(std::move(row.cells));

    // A first line with a column's name, or without a number, is a header.
    std::size_t firstData = 0;
    int stationColumn = -1, bearingColumn = -1;
    std::vector<const char*> names = kStationNames;
    names.insert(names.end(), kBearingNames.begin(), kBearingNames.end());
    if (!rows.empty() && csvHeaderRow(rows.front(), names, numberCell)) {
        firstData = 1;
        stationColumn = csvColumnNamed(rows.front(), kStationNames);
        bearingColumn = csvColumnNamed(rows.front(), kBearingNames);
    }
    // Without both names: the first two numeric columns of the first row
    // that has two numbers.
    if (stationColumn < 0 || bearingColumn < 0) {
        stationColumn = bearingColumn = -1;
        for (std::size_t i = firstData; i < rows.size() && bearingColumn < 0; ++i) {
            stationColumn = -1;
            for (std::size_t c = 0; c < rows[i].size() && bearingColumn < 0; ++c)
                if (numberCell(rows[i][c]))
                    (stationColumn < 0 ? stationColumn : bearingColumn) = static_cast<int>(c);
        }
        // With no data row at all this error is skipped, and the empty result is reported below
        // instead.
        if (bearingColumn < 0 && firstData < rows.size()) {
            error = rowError(fileName, table[firstData].line,
                             "rivill\xC3\xA4 ei ole kahta lukua (paalu ja kantavuus)");
            return false;
        }
    }

    std::vector<MeasurementPoint> read;
    std::vector<int> skipped;
    for (std::size_t i = firstData; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        // Empty rows are neither points nor skipped lines.
        if (allCellsEmpty(row))
            continue;  // a spreadsheet's empty row ";;"
        const int n = table[i].line;
        // A column past the end of a short row reads as an empty cell, so a row too short for the
        // bearing counts as a missing reading.
        const auto cell = [&](int c) { return c < static_cast<int>(row.size()) ? row[c] : std::string(); };
        MeasurementPoint p;
        // The station is checked before the bearing's presence, so a skipped row still needs a
        // readable station.
        if (!station(cell(stationColumn), p.station)) {
            error = rowError(fileName, n, "paalu ei ole luku");
            return false;
        }
        if (cell(bearingColumn).empty()) {  // a missing reading
            // Skipped rows take no part in the increasing-station check below.
            skipped.push_back(n);
            continue;
        }
        if (!readPlainNumber(cell(bearingColumn), p.bearing, Sign::Any)) {
            error = rowError(fileName, n, "kantavuus ei ole luku");
            return false;
        }
        // Stations must rise strictly over the last kept point: an equal station is refused, and
        // the negated comparison refuses NaN too.
        if (!read.empty() && !(p.station > read.back().station)) {
            error = rowError(fileName, n, "paalu ei kasva edellisest\xC3\xA4 rivist\xC3\xA4");
            return false;
        }
        // Zero is refused, and the same negated form catches NaN.
        if (!(p.bearing > 0)) {
            error = rowError(fileName, n, "kantavuus ei ole positiivinen");
            return false;
        }
        if (!usableMeasurementPoint(p)) {
            error = rowError(fileName, n, "paalu tai kantavuus on liian suuri");
            return false;
        }
        read.push_back(p);
    }
    // Reached only when no row was kept; if rows were skipped, every non-empty data row lacked a
    // bearing, since any other row was either kept or returned an error.
    if (read.empty()) {
        error = "Mittaustiedostossa " + quotedName(fileName) + " ei ole mittauspisteit\xC3\xA4" +
                (skipped.empty() ? "." : ": jokaiselta rivilt\xC3\xA4 puuttuu kantavuus.");
        return false;
    }
    // The outputs are set only here, so on any failure points and skippedLines keep what they
    // held.
    points = std::move(read);
    if (skippedLines)
        *skippedLines = std::move(skipped);
    return true;
}

bool readMeasurementFile(const std::string& path, std::vector<MeasurementPoint>& points, std::string& error,
                         std::vector<int>* skippedLines)
{
    std::string text, reason;
    if (!readWholeFile(path, maxMeasurementFileSize, text, reason)) {
        error = "Mittaustiedostoa " + quotedName(path) + " ei voi avata: " + reason + ".";
        return false;
    }
    // The path itself names the file in every row message.
    return measurementFromText(text, path, points, error, skippedLines);
}

std::string lineNumbersText(const std::vector<int>& lines)
{
    // The first lines named, the rest counted: a long file's note stays short.
    const std::size_t kNamed = 10;
    std::string text = lines.size() == 1 ? "rivi " : "rivit ";
    for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i)
        text += (i ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > kNamed)
        text += " ja " + std::to_string(lines.size() - kNamed) + " muuta";
    return text;
}

std::string skippedPointsNote(const std::string& fileName, const std::vector<int>& skippedLines)
{
    if (skippedLines.empty())
        return {};
    const bool one = skippedLines.size() == 1;
    return "Mittaustiedostosta " + quotedName(fileName) + " ohitettiin " + std::to_string(skippedLines.size()) +
           (one ? " piste, jolta" : " pistett\xC3\xA4, joilta") + " puuttuu kantavuus: " +
           lineNumbersText(skippedLines) + ".";
}
