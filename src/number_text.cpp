// Formatting and reading the numbers of the fields.
#include "number_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

const char* formatFieldNumber(float v, char (&buf)[100])
{
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// A comma is the decimal mark only when there is no point: "1,5" yes, "1,234.5" no.
bool readsDecimalComma(const char* text)
{
    return text && std::strchr(text, ',') && !std::strchr(text, '.');
}

bool readFieldNumber(const char* text, float& v)
{
    if (!text)
        return false;
    if (readsDecimalComma(text)) {
        std::string pointed(text);
        // Only the first comma becomes a point.
        pointed[pointed.find(',')] = '.';
        return std::sscanf(pointed.c_str(), "%f", &v) == 1;
    }
    // sscanf reads a leading number and ignores what follows: "12abc" gives 12.
    return std::sscanf(text, "%f", &v) == 1;
}

bool notANumberText(const char* text)
{
    // Null or blank text is not flagged.
    if (!text || text[std::strspn(text, " \t\r\n\v\f")] == '\0')
        return false;
    float v = 0.0f;
    return !readFieldNumber(text, v) || !std::isfinite(v);
}

// An untouched field gives the stored value; any other gives its shown text read, or 0 when that
// is unreadable.
float fieldReading(bool untouched, const char* shown, float stored)
{
    if (untouched)
        return stored;
    float v = 0.0f;
    return readFieldNumber(shown, v) ? v : 0.0f;
}
