// The price list's CSV read row by row, each row checked, every failure
// told with its line.
#include "price_list.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "road_summary.h"

namespace {

std::string trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The fields of one line split at sep, double quotes around a field (and ""
// inside it) taken away; false when a quote is left open.
bool splitFields(const std::string& line, char sep, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && trimmed(field).empty()) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == sep) {
            fields.push_back(wasQuoted ? field : trimmed(field));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    if (quoted)
        return false;
    fields.push_back(wasQuoted ? field : trimmed(field));
    return true;
}

// A price as typed: digits with one decimal point or comma, nothing else.
bool readPrice(const std::string& text, double& v)
{
    std::string s = trimmed(text);
    if (s.empty() || s.size() > 40)
        return false;
    int digits = 0, points = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char& c = s[i];
        if (c == ',')
            c = '.';
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else if (!(i == 0 && (c == '-' || c == '+')))
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && errno == 0 && std::isfinite(v);
}

std::string quote(const std::string& s)
{
    return "\"" + s + "\"";
}

}  // namespace

bool priceListFromText(const std::string& text, std::vector<MaterialPrice>& prices, std::string& reason)
{
    std::vector<MaterialPrice> read;
    std::vector<size_t> lineOf;
    char sep = 0;
    bool firstRow = true;
    size_t lineNo = 0, pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;  // a spreadsheet's byte order mark
    std::vector<std::string> fields;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (trimmed(line).empty())
            continue;
        const std::string where = "rivillä " + std::to_string(lineNo) + " ";
        if (line.find('\0') != std::string::npos) {
            reason = where + "on NUL-merkki; se ei ole tekstitiedosto";
            return false;
        }
        if (!sep)
            sep = line.find(';') != std::string::npos ? ';' : ',';
        if (!splitFields(line, sep, fields)) {
            reason = where + "lainausmerkki jää auki";
            return false;
        }
        // "KaM #0-32,12,50": a decimal comma in a comma-separated row.
        if (sep == ',' && fields.size() == 3) {
            double whole = 0;
            const std::string joined = fields[1] + "," + fields[2];
            if (readPrice(fields[1], whole) && fields[2].find_first_not_of("0123456789") == std::string::npos &&
                !fields[2].empty() && readPrice(joined, whole))
                fields = {fields[0], joined};
        }
        const bool header = firstRow;
        firstRow = false;
        double price = 0;
        if (fields.size() != 2) {
            reason = where + "pitää olla kaksi saraketta, materiaali ja hinta €/t, erotettuina merkillä \"" +
                     std::string(1, sep) + "\"; sarakkeita on " + std::to_string(fields.size());
            return false;
        }
        if (!readPrice(fields[1], price)) {
            if (header)
                continue;  // "material,eur_per_t" or its like
            reason = where + "hinta " + quote(fields[1]) + " ei ole luku";
            return false;
        }
        if (fields[0].empty()) {
            reason = where + "materiaali puuttuu";
            return false;
        }
        if (price < 0) {
            reason = where + "hinta " + fields[1] + " on negatiivinen";
            return false;
        }
        for (size_t k = 0; k < read.size(); ++k)
            if (read[k].material == fields[0]) {
                reason = where + "materiaali " + quote(fields[0]) + " on jo rivillä " + std::to_string(lineOf[k]);
                return false;
            }
        read.push_back({fields[0], price});
        lineOf.push_back(lineNo);
    }
    prices = std::move(read);
    return true;
}

bool readPriceList(const std::string& path, std::vector<MaterialPrice>& prices, std::string& error)
{
    const std::string head = "Hintaluetteloa " + quote(path) + " ei voi lukea: ";
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = head + "se on kansio.";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = head + (errno == ENOENT ? std::string("tiedostoa ei ole") : std::strerror(errno)) + ".";
        return false;
    }
    std::string text;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > maxPriceListSize) {
            error = head + "se on suurempi kuin 1 MiB.";
            return false;
        }
    }
    if (in.bad()) {
        error = head + "lukeminen epäonnistui.";
        return false;
    }
    std::string reason;
    if (!priceListFromText(text, prices, reason)) {
        error = head + reason + ".";
        return false;
    }
    return true;
}

void applyPrices(Road& road, const std::vector<MaterialPrice>& prices)
{
    for (const MaterialPrice& p : prices)
        setUnitPrice(road, p.material, p.eurPerTon);
}
