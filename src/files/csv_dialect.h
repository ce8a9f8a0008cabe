// The one CSV dialect every CSV file is written and read in, as
// spreadsheets and measuring devices write it.
//
// Written: UTF-8, each row ending in CR LF (or LF), the style's separator between
// cells; a cell in double quotes ("" for a quote inside) when it holds the
// separator, a quote, a line break or blanks at either end, or when it is
// a row's only cell and empty; a decimal number with a decimal comma in the
// Finnish style, whose file starts with the byte order mark.
//
// Read: UTF-8 with an optional byte order mark, LF or CR LF, blank lines
// skipped; the separator a tab, ';' or ',' (the first of them that the
// first row holds outside quotes); a cell optionally in double quotes (""
// for a quote inside, the separator and line breaks then taken as text);
// blanks around an unquoted cell ignored; numbers read by readPlainNumber,
// so a decimal comma stands for the point; a first row that names its
// columns is a header.  What is written reads back cell for cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// ------------------------------------------------------------- writing

// How a CSV is written.  The default is RFC 4180: "," between fields,
// numbers with a decimal point, no byte-order mark.  A Finnish spreadsheet
// opens in columns the style with ";", a decimal comma and a byte-order
// mark.
struct CsvStyle {
    char separator = ',';
    bool decimalComma = false;   // a field that is a decimal number has its point as a comma
    bool byteOrderMark = false;  // the file starts with UTF-8's byte-order mark
    bool crLf = true;            // rows end in CR LF, else in LF alone
};
const CsvStyle kFinnishCsv{';', true, true};

// Appends one CSV field, quoted when it must be (see above); a decimal
// number ("-12.50") with a decimal comma when the style has it.
void appendCsvField(std::string& out, const std::string& field, const CsvStyle& style = {});
// Appends the fields as one row ending in CR LF (LF when the style says).
void appendCsvRow(std::string& out, const std::vector<std::string>& fields, const CsvStyle& style = {});
// What the style's file starts with: the byte-order mark or nothing.
std::string csvStart(const CsvStyle& style);

// ------------------------------------------------------------- reading

struct CsvRow {
    int line = 0;  // where the row starts, from 1, as an editor counts lines
    std::vector<std::string> cells;
};

// Why a CSV text cannot be read: the line and a Finnish reason to follow
// "rivillä N ".
struct CsvFault {
    int line = 0;
    bool openQuote = false;  // else the line holds a NUL byte or is not UTF-8
    std::string reason;
};

// The rows of a CSV text and its separator; false with the fault when a
// line holds a NUL byte or is not UTF-8, or a quote is left open.
bool readCsv(const std::string& text, std::vector<CsvRow>& rows, char& separator, CsvFault& fault);

// The separator of a file whose first row starts `first` (read up to a line
// break outside quotes): tab, ';' or ','.
char csvSeparator(std::string_view first);

// The cells of one line; false when a quote is left open or a line break
// outside quotes is in it.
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
