// The measurement file's reader: separator, header and columns, then one
// point a row, every row checked before anything is handed over.
#include "measurement_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "measurement_sections.h"

namespace {

const char* const kStationNames[] = {"station_m", "paalu", "station"};
const char* const kBearingNames[] = {"bearing_mnm2", "kantavuus", "e"};

std::string quotedName(const std::string& name)
{
    return "\xE2\x80\x9C" + name + "\xE2\x80\x9D";
}

std::string rowError(const std::string& file, int line, const std::string& what)
{
    return "Mittaustiedosto " + quotedName(file) + ", rivi " + std::to_string(line) + ": " + what +
           ".";
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned c = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        unsigned low = 0x80, high = 0xBF;  // range of the first continuation byte
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            low = c == 0xE0 ? 0xA0 : low;
            high = c == 0xED ? 0x9F : high;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            low = c == 0xF0 ? 0x90 : low;
            high = c == 0xF4 ? 0x8F : high;
        } else
            return false;
        if (i + more >= s.size() && more > 0)
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned b = static_cast<unsigned char>(s[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
                return false;
        }
        i += more + 1;
    }
    return true;
}

std::string trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

// The cells of a line.  A cell may be quoted ("..." with "" for a quote),
// and then holds the separator as text; under `,` a comma in a quoted cell
// can only be a decimal comma, and is read as a point.
std::vector<std::string> cells(const std::string& line, char separator)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || (line[i] == '\t' && separator != '\t')))
            ++i;
        std::string cell;
        if (i < line.size() && line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"')
                    cell += line[++i];
                else if (line[i] == '"')
                    break;
                else
                    cell += separator == ',' && line[i] == ',' ? '.' : line[i];
            }
            i = std::min(i + 1, line.size());
        }
        const std::size_t at = line.find(separator, i);
        cell += line.substr(i, at == std::string::npos ? std::string::npos : at - i);
        out.push_back(trimmed(cell));
        if (at == std::string::npos)
            return out;
        i = at + 1;
    }
}

// A cell's number: decimal point, or comma when the separator allows it;
// nothing else in the cell; finite.
bool number(std::string cell, bool decimalComma, double& v)
{
    if (decimalComma)
        std::replace(cell.begin(), cell.end(), ',', '.');
    const char* b = cell.data();
    const char* e = b + cell.size();
    if (b != e && *b == '+')
        ++b;
    if (b == e || !(std::isdigit(static_cast<unsigned char>(*b)) || *b == '-' || *b == '.'))
        return false;
    const auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

int columnNamed(const std::vector<std::string>& header, const char* const* names, int count)
{
    for (int n = 0; n < count; ++n)
        for (std::size_t c = 0; c < header.size(); ++c) {
            std::string h = header[c];
            std::transform(h.begin(), h.end(), h.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            if (h == names[n])
                return static_cast<int>(c);
        }
    return -1;
}

struct Line {
    int number;
    std::string text;
};

}  // namespace

bool measurementFromText(const std::string& text, const std::string& fileName,
                         std::vector<MeasurementPoint>& points, std::string& error)
{
    // The non-empty lines with their numbers, a byte order mark and
    // carriage returns left out.
    std::vector<Line> lines;
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (int number = 1; start <= text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!validUtf8(line) || line.find('\0') != std::string::npos) {
            error = rowError(fileName, number, "rivi ei ole UTF-8-teksti\xC3\xA4");
            return false;
        }
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            lines.push_back({number, line});
        start = end + 1;
    }
    if (lines.empty()) {
        error = "Mittaustiedostossa " + quotedName(fileName) + " ei ole mittauspisteit\xC3\xA4.";
        return false;
    }

    const std::string& first = lines.front().text;
    const char separator = first.find('\t') != std::string::npos   ? '\t'
                           : first.find(';') != std::string::npos ? ';'
                                                                  : ',';
    const bool decimalComma = separator != ',';

    int stationColumn = -1, bearingColumn = -1;
    std::size_t firstData = 0;
    const std::vector<std::string> head = cells(first, separator);
    // A first line with a column's name, or without two numbers, is a header.
    double v;
    const int numbers = static_cast<int>(std::count_if(
        head.begin(), head.end(), [&](const std::string& c) { return number(c, decimalComma, v); }));
    const bool header = numbers < 2 || columnNamed(head, kStationNames, 3) >= 0 ||
                        columnNamed(head, kBearingNames, 3) >= 0;
    if (header) {
        firstData = 1;
        stationColumn = columnNamed(head, kStationNames, 3);
        bearingColumn = columnNamed(head, kBearingNames, 3);
    }
    if ((stationColumn < 0 || bearingColumn < 0) && firstData < lines.size()) {
        stationColumn = bearingColumn = -1;
        const std::vector<std::string> row = cells(lines[firstData].text, separator);
        for (std::size_t c = 0; c < row.size() && bearingColumn < 0; ++c)
            if (number(row[c], decimalComma, v))
                (stationColumn < 0 ? stationColumn : bearingColumn) = static_cast<int>(c);
        if (bearingColumn < 0) {
            error = rowError(fileName, lines[firstData].number,
                             "rivill\xC3\xA4 ei ole kahta lukua (paalu ja kantavuus)");
            return false;
        }
    }

    std::vector<MeasurementPoint> read;
    for (std::size_t i = firstData; i < lines.size(); ++i) {
        const std::vector<std::string> row = cells(lines[i].text, separator);
        const int n = lines[i].number;
        MeasurementPoint p;
        const auto cell = [&](int c) { return c < static_cast<int>(row.size()) ? row[c] : std::string(); };
        if (!number(cell(stationColumn), decimalComma, p.station)) {
            error = rowError(fileName, n, "paalu ei ole luku");
            return false;
        }
        if (!number(cell(bearingColumn), decimalComma, p.bearing)) {
            error = rowError(fileName, n, "kantavuus ei ole luku");
            return false;
        }
        if (!read.empty() && !(p.station > read.back().station)) {
            error = rowError(fileName, n, "paalu ei kasva edellisest\xC3\xA4 rivist\xC3\xA4");
            return false;
        }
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
    if (read.empty()) {
        error = "Mittaustiedostossa " + quotedName(fileName) + " ei ole mittauspisteit\xC3\xA4.";
        return false;
    }
    points = std::move(read);
    return true;
}

bool readMeasurementFile(const std::string& path, std::vector<MeasurementPoint>& points,
                         std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Mittaustiedostoa " + quotedName(path) + " ei voi avata.";
        return false;
    }
    std::string text;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxMeasurementFileSize) {
            error = "Mittaustiedosto " + quotedName(path) + " on suurempi kuin 32 MiB.";
            return false;
        }
    }
    if (in.bad()) {
        error = "Mittaustiedostoa " + quotedName(path) + " ei voi lukea.";
        return false;
    }
    return measurementFromText(text, path, points, error);
}
