// Formatting and reading the numbers of the fields.
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

const char* formatFieldNumber(float v, char (&buf)[100])
{
    // As "%.2f" prints it (the standard makes the two agree), without the
    // cost of printf's format parsing: a class change formats some forty.
    const auto end = std::to_chars(buf, buf + sizeof buf - 1, static_cast<double>(v),
                                   std::chars_format::fixed, 2);
    *end.ptr = '\0';
    return buf;
}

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
        pointed[pointed.find(',')] = '.';
        return std::sscanf(pointed.c_str(), "%f", &v) == 1;
    }
    return std::sscanf(text, "%f", &v) == 1;
}

bool notANumberText(const char* text)
{
    if (!text || text[std::strspn(text, " \t\r\n\v\f")] == '\0')
        return false;
    float v = 0.0f;
    return !readFieldNumber(text, v) || !std::isfinite(v);
}

float fieldReading(bool untouched, const char* shown, float stored)
{
    if (untouched)
        return stored;
    float v = 0.0f;
    return readFieldNumber(shown, v) ? v : 0.0f;
}
