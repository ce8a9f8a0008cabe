// The CSV dialect: writing cells and rows, and reading lines, separator,
// cells and header.
#include "csv_dialect.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "number_text.h"
#include "utf8_text.h"

namespace {

// A space or a tab; blank(sep) is also used where the separator itself may be a tab, so callers
// check for the separator separately.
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

// "-12.50", "150", ".5": an optional minus, digits and at most one point,
// with a digit somewhere.
bool isDecimalNumber(const std::string& field)
{
    // The minus is skipped only when something follows it, so "-" alone fails on the minus.
    // "-12.50" passes, "1.2.3" fails at its second point, and "." fails for want of a digit.
    size_t i = field.size() > 1 && field[0] == '-' ? 1 : 0;
    bool digit = false, point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// A field the reader would not give back as it is unless quoted.
bool needsQuotes(const std::string& field, char separator)
{
    // The trailing '\0' only ends the set as a C string for find_first_of; it is not itself one of
    // the characters searched for.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    // Blanks at either end need quotes because splitRecord trims them off an unquoted cell.
    return field.find_first_of(special) != std::string::npos ||
           (!field.empty() && (blank(field.front()) || blank(field.back())));
}

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// One record of `text` from `i`: its cells, up to the line break that ends
// it outside quotes (or the end of the text), the line break's CR left out;
// `i` then after that line break, `lines` counting the line breaks passed.
// False when a quote is left open.
bool splitRecord(const std::string& text, std::size_t& i, char separator, std::vector<std::string>& cells,
                 int& lines)
{
    // `cells` is cleared, so on a false return it holds the cells read before the open quote.
    cells.clear();
    for (;;) {
        // Leading blanks are skipped unless a blank is the separator: with a tab separator, a
        // leading tab ends an empty cell instead.
        while (i < text.size() && blank(text[i]) && text[i] != separator)
            ++i;
        std::string cell;
        bool wasQuoted = false;
        if (i < text.size() && text[i] == '"') {
            wasQuoted = true;
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                // A doubled quote inside quotes gives one quote; the ++i passes over its second
                // half.
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
                    cell += text[++i];
                else if (text[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    // A line break inside quotes belongs to the cell but still counts, so the next
                    // row's line stays as an editor numbers it.
                    lines += text[i] == '\n';
                    cell += text[i];
                }
            }
            if (!closed)
                return false;
        }
        // Text after a closing quote, up to the separator or the line break, is kept and appended.
        // For `"ab" x,` the cell is "ab x"; trailing blanks of that tail are trimmed, leading ones
        // are not.
        std::size_t at = i;
        while (at < text.size() && text[at] != separator && text[at] != '\n')
            ++at;
        std::string rest = text.substr(i, at - i);
        // A CR is dropped only before the record's LF or at the end of the text. A CR before a
        // separator stays in the cell.
        if ((at == text.size() || text[at] == '\n') && !rest.empty() && rest.back() == '\r')
            rest.pop_back();
        std::size_t e = rest.size();
        while (e > 0 && blank(rest[e - 1]))
            --e;
        rest.resize(e);
        if (wasQuoted)
            cell += rest;
        else
            cell = std::move(rest);
        cells.push_back(std::move(cell));
        if (at == text.size() || text[at] == '\n') {
            // At the end of the text `i` stays there and `lines` is unchanged; otherwise both step
            // past the LF.
            i = at + (at < text.size());
            lines += at < text.size();
            return true;
        }
        i = at + 1;
    }
}

// The line of `text` from `start` holds blanks only (a CR before its end
// ignored).
bool blankLine(const std::string& text, std::size_t start, std::size_t end)
{
    // With LF endings, `end` is the LF, so the CR of a CR LF line stands just before it.
    if (end > start && text[end - 1] == '\r')
        --end;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                       text.begin() + static_cast<std::ptrdiff_t>(end), blank);
}

}  // namespace

void appendCsvField(std::string& out, const std::string& field, const CsvStyle& style)
{
    if (style.decimalComma && isDecimalNumber(field)) {
        std::string comma = field;
        for (char& c : comma)
            if (c == '.')
                c = ',';
        // The comma form is appended with decimalComma off, so the call does not repeat; it is
        // then quoted if the separator is a comma. With ';', "-12.50" is written as -12,50; with
        // ',' it becomes "-12,50".
        appendCsvField(out, comma, CsvStyle{style.separator, false, false, style.crLf});
        return;
    }
    if (!needsQuotes(field, style.separator)) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields, const CsvStyle& style)
{
    // This covers the case of no separator and no text, which readCsv would skip as a blank line.
    if (fields.size() == 1 && fields.front().empty())
        out += "\"\"";  // an empty line would be read as no row at all
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += style.separator;
        appendCsvField(out, fields[i], style);
    }
    out += style.crLf ? "\r\n" : "\n";
}

std::string csvStart(const CsvStyle& style)
{
    return style.byteOrderMark ? kByteOrderMark : "";
}

bool readCsv(const std::string& text, std::vector<CsvRow>& rows, char& separator, CsvFault& fault)
{
    rows.clear();
    // A byte order mark is skipped only at the very start; line numbers still begin at 1 on that
    // line.
    const std::size_t begin = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    // Every line text first, so that the first fault of that kind is told.
    std::size_t firstLine = std::string::npos;
    // This first pass checks every line before any record is split, so a NUL byte or bad UTF-8 is
    // reported even when an earlier quote is left open. It also finds the first non-blank line,
    // whose record gives the separator.
    for (std::size_t start = begin, number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (line.find('\0') != std::string_view::npos || !validUtf8(line)) {
            fault = {static_cast<int>(number), false,
                     line.find('\0') != std::string_view::npos ? "on NUL-merkki; se ei ole tekstiä"
                                                               : "ei ole UTF-8-tekstiä"};
            return false;
        }
        if (firstLine == std::string::npos && !blankLine(text, start, end))
            firstLine = start;
        start = end + 1;
    }
    // An empty or all-blank text gets ',' and no rows.
    separator = firstLine == std::string::npos ? ',' : csvSeparator(std::string_view(text).substr(firstLine));
    int line = 1;
    for (std::size_t i = begin; i < text.size();) {
        std::size_t end = text.find('\n', i);
        if (end == std::string::npos)
            end = text.size();
        // Blank lines between records are skipped with their number counted; blank lines inside
        // quotes are instead taken by splitRecord as cell text.
        if (blankLine(text, i, end)) {
            i = end + 1;
            ++line;
            continue;
        }
        CsvRow row;
        row.line = line;
        // The fault names the line where the record with the open quote starts, not the end of the
        // text.
        if (!splitRecord(text, i, separator, row.cells, line)) {
            fault = {row.line, true, "lainausmerkki jää auki"};
            return false;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

char csvSeparator(std::string_view first)
{
    bool quoted = false, tab = false, semicolon = false;
    for (char c : first) {
        // The scan stops at the first LF outside quotes, so only the first record decides, even
        // when its quoted cells span lines.
        if (c == '\n' && !quoted)
            break;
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
    std::size_t i = 0;
    int lines = 0;
    // Both checks together mean the line was one whole record. "a,b\nc" stops after the LF at 4 of
    // 5 bytes, and "a,b\n" ends in an LF, so both are refused.
    return splitRecord(line, i, separator, cells, lines) && i == line.size() &&
           (line.empty() || line.back() != '\n');
}

bool allCellsEmpty(const std::vector<std::string>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

int csvColumnNamed(const std::vector<std::string>& cells, const std::vector<const char*>& names)
{
    // Names are tried in the outer loop, so an earlier name wins over an earlier column. Cells are
    // lowered before comparing, so only lower-case names can match.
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
    // With no cells at all, none_of is true and the row counts as a header.
    return csvColumnNamed(cells, names) >= 0 || std::none_of(cells.begin(), cells.end(), isNumber);
}
