// The price list's CSV read row by row, each row checked, every failure
// told with its line.
#include "price_list.h"

#include "csv_dialect.h"
#include "number_text.h"
#include "road_summary.h"
#include "whole_file.h"

namespace {

// Names of either column; a first row holding any of them is a header outright.
const std::vector<const char*> kHeaderNames = {"material", "materiaali", "eur_per_t", "hinta"};

// One row's material and price into `price`; false with the reason.
bool priceRow(std::vector<std::string>& fields, char sep, MaterialPrice& price, std::string& reason)
{
    // "KaM #0-32,12,50": a decimal comma in a comma-separated row.
    double whole = 0;
    // Rejoins a price split by the separator. With three fields, a third of digits only and a
    // second that is a non-negative plain number without point, comma or exponent, "KaM
    // #0-32,12,50" becomes {"KaM #0-32", "12,50"}. The caller's fields are rewritten.
    if (sep == ',' && fields.size() == 3 && !fields[2].empty() &&
        fields[2].find_first_not_of("0123456789") == std::string::npos &&
        readPlainNumber(fields[1], whole, Sign::NonNegative) && fields[1].find_first_of(".,eE") == std::string::npos)
        fields = {fields[0], fields[1] + "," + fields[2]};
    // The count told is the one after any rejoin.
    if (fields.size() != 2) {
        reason = "pitää olla kaksi saraketta, materiaali ja hinta €/t, erotettuina merkillä \"" +
                 std::string(1, sep) + "\"; sarakkeita on " + std::to_string(fields.size());
        return false;
    }
    double v = 0;
    // A second read with any sign tells a negative price from text that is no number at all; a
    // price that reads only with Sign::Any but is not negative, such as "+5", is refused for its
    // sign.
    if (!readPlainNumber(fields[1], v, Sign::NonNegative)) {
        if (!readPlainNumber(fields[1], v, Sign::Any))
            reason = "hinta " + quoted(fields[1]) + " ei ole luku";
        else
            reason = v < 0 ? "hinta " + fields[1] + " on negatiivinen"
                           : "hinta " + quoted(fields[1]) + " ei käy: hinnalla ei ole etumerkkiä";
        return false;
    }
    // Checked after the price, so a row wrong in both reports its price.
    if (fields[0].empty()) {
        reason = "materiaali puuttuu";
        return false;
    }
    price = {fields[0], v};
    return true;
}

}  // namespace

bool priceListFromText(const std::string& text, std::vector<MaterialPrice>& prices, std::string& reason,
                       std::vector<int>* lines_)
{
    std::vector<CsvRow> rows;
    char sep = ',';
    CsvFault fault;
    // Reasons here carry no closing full stop; readPriceList adds one.
    if (!readCsv(text, rows, sep, fault)) {
        reason = "rivillä " + std::to_string(fault.line) + " " + fault.reason;
        return false;
    }
    std::vector<MaterialPrice> read;
    std::vector<int> lineOf;
    // A first row without a price and without a column's name is taken as
    // a header only when price rows follow it.
    int guessedHeader = 0;
    for (const CsvRow& row : rows) {
        const std::string where = "rivillä " + std::to_string(row.line) + " ";
        // A copy, since priceRow may rewrite it and rows.front().cells is read again below.
        std::vector<std::string> fields = row.cells;
        // Only the first CSV row can be a header: when it is empty, no later row is taken as one.
        if (allCellsEmpty(fields))
            continue;  // a spreadsheet's empty row ";"
        if (&row == &rows.front() && csvHeaderRow(fields, kHeaderNames)) {
            if (csvColumnNamed(fields, kHeaderNames) < 0)
                guessedHeader = row.line;
            continue;
        }
        MaterialPrice price;
        if (!priceRow(fields, sep, price, reason)) {
            reason = where + reason;
            return false;
        }
        // lineOf stays index-aligned with read so that a duplicate can name the earlier line.
        const std::string key = materialKey(price.material);
        for (size_t k = 0; k < read.size(); ++k)
            if (materialKey(read[k].material) == key) {
                reason = where + "materiaali " + quoted(price.material) + " on jo rivillä " +
                         std::to_string(lineOf[k]);
                return false;
            }
        read.push_back(std::move(price));
        lineOf.push_back(row.line);
    }
    if (read.empty()) {
        MaterialPrice unused;
        // With no price row read, a guessed header is tried as a price row so that its own fault
        // is told with its line; only if it reads as one does the general message stand.
        std::vector<std::string> fields = guessedHeader ? rows.front().cells : std::vector<std::string>{};
        if (guessedHeader && !priceRow(fields, sep, unused, reason)) {
            reason = "rivillä " + std::to_string(guessedHeader) + " " + reason;
            return false;
        }
        reason = "siinä ei ole yhtään hintariviä (materiaali ja hinta €/t)";
        return false;
    }
    // Outputs are set only on success, so on failure prices and lines keep what they held.
    prices = std::move(read);
    if (lines_)
        *lines_ = std::move(lineOf);
    return true;
}

bool readPriceList(const std::string& path, std::vector<MaterialPrice>& prices, std::string& error,
                   std::vector<int>* lines)
{
    const std::string head = "Hintaluetteloa " + quoted(path) + " ei voi lukea: ";
    std::string text, reason;
    // A read failure and a content failure share one message head naming the path.
    if (!readWholeFile(path, maxPriceListSize, text, reason) || !priceListFromText(text, prices, reason, lines)) {
        error = head + reason + ".";
        return false;
    }
    return true;
}
