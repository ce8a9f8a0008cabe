// The CSV dialect's pieces: lines, separator, cells, header.
#include "csv_reading.h"

#include <algorithm>
#include <cctype>

#include "number_text.h"
#include "utf8_text.h"

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string lowerAscii(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool csvLines(const std::string& text, std::vector<CsvLine>& lines, int& badLine, std::string& reason)
{
    lines.clear();
    // The byte order mark is left out only at the start of the text; line numbering still begins
    // at 1 on that line.
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // A final LF ends the loop, because `start` then equals the size, so it adds no empty last
    // line.
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Only one CR, at the end, is removed; a CR elsewhere stays in the line's text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find('\0') != std::string::npos || !validUtf8(line)) {
            badLine = number;
            reason = line.find('\0') != std::string::npos ? "on NUL-merkki; se ei ole tekstiä"
                                                            : "ei ole UTF-8-tekstiä";
            return false;
        }
        // Blank lines are dropped but still counted, so later lines keep the numbers an editor
        // shows.
        if (!std::all_of(line.begin(), line.end(), blank))
            lines.push_back({number, std::move(line)});
    }
    return true;
}

char csvSeparator(const std::string& first)
{
    bool quoted = false, tab = false, semicolon = false;
    // The whole string is scanned with no stop at a line break; csvLines has already split the
    // text into lines.
    for (char c : first) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted) {
            tab |= c == '\t';
            semicolon |= c == ';';
        }
    }
    return tab ? '\t' : semicolon ? ';' : ',';
}

bool splitCsvLine(const std::string& line, char separator, std::vector<std::string>& cells)
{
    cells.clear();
    std::size_t i = 0;
    for (;;) {
        // Leading blanks are skipped unless a blank is the separator: with a tab separator, a
        // leading tab ends an empty cell.
        while (i < line.size() && blank(line[i]) && line[i] != separator)
            ++i;
        std::string cell;
        bool wasQuoted = false;
        if (i < line.size() && line[i] == '"') {
            wasQuoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // A doubled quote inside quotes gives one quote; the ++i passes over its second
                // half.
                if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"')
                    cell += line[++i];
                else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else
                    cell += line[i];
            }
            if (!closed)
                return false;
        }
        // Text after a closing quote, up to the next separator, is appended to the quoted part
        // after its trailing blanks are trimmed, so `"ab" x` gives "ab x".
        const std::size_t at = line.find(separator, i);
        std::string rest = line.substr(i, at == std::string::npos ? std::string::npos : at - i);
        std::size_t e = rest.size();
        while (e > 0 && blank(rest[e - 1]))
            --e;
        rest.resize(e);
        if (wasQuoted)
            cell += rest;
        else
            cell = std::move(rest);
        cells.push_back(std::move(cell));
        // No separator is left, so this was the line's last cell. A line ending in a separator
        // gets one more, empty, cell.
        if (at == std::string::npos)
            return true;
        i = at + 1;
    }
}

bool allCellsEmpty(const std::vector<std::string>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

int csvColumnNamed(const std::vector<std::string>& cells, const std::vector<const char*>& names)
{
    for (const char* name : names)
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (lowerAscii(cells[c]) == name)
                return static_cast<int>(c);
    return -1;
}

bool plainNumberCell(const std::string& cell)
{
    double v = 0;
    return readPlainNumber(cell, v, Sign::Any);
}

bool csvHeaderRow(const std::vector<std::string>& cells, const std::vector<const char*>& names,
                  bool (*isNumber)(const std::string&))
{
    // An empty row of cells has no number in it and so counts as a header.
    return csvColumnNamed(cells, names) >= 0 || std::none_of(cells.begin(), cells.end(), isNumber);
}
