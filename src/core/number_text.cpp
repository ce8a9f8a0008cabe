// Formatting and reading the numbers of the fields.
#include "number_text.h"

#include <algorithm>
#include <cctype>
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
    // True only for a text with a comma and no point, so "1,5" reads through a comma but "1,000.5"
    // does not.
    return text && std::strchr(text, ',') && !std::strchr(text, '.');
}

bool readFieldNumber(const char* text, float& v)
{
    if (!text)
        return false;
    // Only the first comma becomes a point, so "1,5" reads 1.5 and "1,5,6" also reads 1.5, because
    // "%f" stops at the second comma.
    if (readsDecimalComma(text)) {
        std::string pointed(text);
        pointed[pointed.find(',')] = '.';
        return std::sscanf(pointed.c_str(), "%f", &v) == 1;
    }
    return std::sscanf(text, "%f", &v) == 1;
}

bool notANumberText(const char* text)
{
    // Null or blank-only text gives false, so an empty field is not flagged. Otherwise the text is
    // flagged when no number starts it, or when "%f" reads "inf" or "nan".
    if (!text || text[std::strspn(text, " \t\r\n\v\f")] == '\0')
        return false;
    float v = 0.0f;
    return !readFieldNumber(text, v) || !std::isfinite(v);
}

float fieldReading(bool untouched, const char* shown, float stored)
{
    // Returning the stored number keeps the shown text's rounding out of the value: a stored 0.125
    // shows as "0.12" and would otherwise read back as 0.12.
    if (untouched)
        return stored;
    float v = 0.0f;
    return readFieldNumber(shown, v) ? v : 0.0f;
}

bool readPlainNumber(std::string_view text, double& v, Sign sign)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // A price or a station is a few dozen characters at most.
    const std::size_t kLongest = 64;
    // Each input character adds at most one byte to buf (',' becomes '.', 'E' becomes 'e'), so 64
    // characters fit in kLongest + 1 bytes.
    if (text.empty() || text.size() > kLongest)
        return false;
    char buf[kLongest + 1];
    std::size_t n = 0, i = 0;
    // With Sign::NonNegative a leading '-' is not taken. The digit loop then stops at it with no
    // digits, so "-3" fails.
    if (text[0] == '+' || (text[0] == '-' && sign == Sign::Any))
        buf[n++] = text[i++];
    std::size_t digits = 0, points = 0;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' ||
                               text[i] == ',');
         ++i) {
        digits += text[i] != '.' && text[i] != ',';
        points += text[i] == '.' || text[i] == ',';
        buf[n++] = text[i] == ',' ? '.' : text[i];
    }
    // "." (no digit) and "1.2,3" (two separators) both fail here.
    if (digits == 0 || points > 1)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        buf[n++] = 'e';
        // The exponent takes an optional sign and needs at least one digit, so "1e" and "1e+"
        // fail.
        if (++i < text.size() && (text[i] == '+' || text[i] == '-'))
            buf[n++] = text[i++];
        std::size_t exponentDigits = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++exponentDigits)
            buf[n++] = text[i];
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over fails the whole text: "12 m" and "0x1" stop at the space and the 'x'.
    if (i != text.size())
        return false;
    // from_chars, whatever the locale; it takes no '+'.
    const char* first = buf[0] == '+' ? buf + 1 : buf;
    double read = 0;
    const std::from_chars_result r = std::from_chars(first, buf + n, read);
    // from_chars reports a range error for values such as "1e999", which fail here.
    if (r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(read))
        return false;
    // -0.0 compares equal to 0.0, so a read negative zero comes back as positive zero.
    v = read == 0.0 ? 0.0 : read;
    return true;
}

namespace {

const char kNoBreakSpace[] = "\xC2\xA0";
const char kMinusSign[] = "\xE2\x88\x92";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits (and the point) of a decimal text in Finnish: "65757.34" as
// "65 757,34".
std::string finnishDigits(const std::string& digits)
{
    // With no point, find gives npos, and the min turns it into the text's length.
    const size_t point = std::min(digits.find('.'), digits.size());
    std::string out;
    for (size_t i = 0; i < point; ++i) {
        // Integer parts of five or more digits are grouped by threes. For "65757", point is 5, and
        // i = 2 gives (5 - 2) % 3 == 0, so the space goes before the third digit: "65 757". "1234"
        // stays ungrouped.
        if (point >= 5 && i > 0 && (point - i) % 3 == 0)
            out += kNoBreakSpace;
        out += digits[i];
    }
    if (point < digits.size())
        out += "," + digits.substr(point + 1);
    return out;
}

}  // namespace

std::string paperNumber(double v, int decimals)
{
    if (!std::isfinite(v))
        return "\xE2\x80\x93";
    char buf[400];
    // Decimals are clamped to 0..20. Even the largest double (309 integer digits) plus 20 decimals
    // fits in buf.
    const auto end = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::fixed,
                                   std::clamp(decimals, 0, 20));
    const std::string digits(buf, end.ptr);
    // A figure that rounds to nought has no sign.
    const bool negative = v < 0 && digits.find_first_not_of("0.") != std::string::npos;
    return (negative ? kMinusSign : "") + finnishDigits(digits);
}

std::string paperText(const std::string& text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && (isDigit(text[end]) || text[end] == '.'))
            ++end;
        std::string run = text.substr(i, end - i);
        // A letter (ASCII or Finnish: ä, ö, å are two bytes, the first
        // 0xC3), a digit or "_" beside the number.
        const auto asciiWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        // A 0xC3 byte two places back marks a two-byte letter just before the digits, and a 0xC3
        // byte right after marks one after them.
        const bool letterBefore = i > 0 && (asciiWord(text[i - 1]) || text[i - 1] == '.' ||
                                            (i > 1 && static_cast<unsigned char>(text[i - 2]) == 0xC3));
        const bool letterAfter =
            end < text.size() && (asciiWord(text[end]) || static_cast<unsigned char>(text[end]) == 0xC3);
        const bool glued = letterBefore || letterAfter;
        const size_t points = static_cast<size_t>(std::count(run.begin(), run.end(), '.'));
        // A run ending in a point ("3.") or holding two or more points ("1.2.3") is copied
        // unchanged.
        if (!glued && run.back() != '.' && points <= 1) {
            // A hyphen turns into a minus sign only at the start or after a space or '('. So "2-3"
            // keeps its hyphen.
            const bool minus = !out.empty() && out.back() == '-' &&
                               (out.size() == 1 || out[out.size() - 2] == ' ' || out[out.size() - 2] == '(');
            if (minus) {
                out.pop_back();
                out += kMinusSign;
            }
            out += finnishDigits(run);
        } else {
            out += run;
        }
        i = end;
    }
    return out;
}
