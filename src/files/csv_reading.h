// The one CSV dialect every CSV file is read in, as spreadsheets and
// measuring devices write it: UTF-8 with an optional byte order mark, LF or
// CR LF, blank lines skipped; the separator a tab, ';' or ',' (the first of
// them that the first line holds outside quotes); a cell optionally in
// double quotes ("" for a quote inside, the separator then taken as text);
// blanks around an unquoted cell ignored; numbers read by readPlainNumber,
// so a decimal comma stands for the point; a first row that names its
// columns is a header.
#pragma once

#include <string>
#include <vector>

struct CsvLine {
    int number = 0;  // from 1, as an editor counts lines
    std::string text;
};

// The non-blank lines of text, a byte order mark and each line's CR left
// out.  False with `badLine` and a Finnish reason to follow "rivillä N "
// when a line holds a NUL byte or is not UTF-8.
bool csvLines(const std::string& text, std::vector<CsvLine>& lines, int& badLine, std::string& reason);

// The separator of a file whose first line is `first`: tab, ';' or ','.
char csvSeparator(const std::string& first);

// The cells of a line; false when a quote is left open.
bool splitCsvLine(const std::string& line, char separator, std::vector<std::string>& cells);

// Every cell is empty (a spreadsheet's ";;" for an empty row).
bool allCellsEmpty(const std::vector<std::string>& cells);

// The index of the first column whose cell is one of `names` (ASCII case
// ignored), trying the names in order; -1 when none is.
int csvColumnNamed(const std::vector<std::string>& cells, const std::vector<const char*>& names);

// A cell is a plain number (readPlainNumber, a sign allowed).
bool plainNumberCell(const std::string& cell);

// A first row is a header when a cell is one of `names` or none of its
// cells is a number by `isNumber`.
bool csvHeaderRow(const std::vector<std::string>& cells, const std::vector<const char*>& names,
                  bool (*isNumber)(const std::string&) = plainNumberCell);
