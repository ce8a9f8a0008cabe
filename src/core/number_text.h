// Numbers as the window's fields show and read them: two decimals out, and
// in, the number at the start of a text, where a decimal comma stands for
// the point as a Finnish designer types it; and numbers as the report
// prints them on paper.
#pragma once

#include <string_view>
#include <string>

// v with exactly two decimals ("%.2f") into buf; returns buf.
const char* formatFieldNumber(float v, char (&buf)[100]);

// The number at the start of text (leading blanks skipped, the rest
// ignored), read as "%f" reads it; a text with a comma and no point reads
// its first comma as the decimal point.  False when no number starts it.
bool readFieldNumber(const char* text, float& v);

// The text's number was read through a decimal comma.
bool readsDecimalComma(const char* text);

// The text is neither empty (blanks only) nor a finite number: it counts as
// an empty field.
bool notANumberText(const char* text);

// What a numeric field gives back: the stored number while it shows the text
// last formatted from it (untouched), otherwise the number read from the
// shown text (0 when none).
float fieldReading(bool untouched, const char* shown, float stored);

// Whether a number read by readPlainNumber may be negative.
enum class Sign { NonNegative, Any };

// A number as a designer types it or a file holds it: blanks around it, an
// optional sign ('+', or '-' where `sign` allows one), digits with at most
// one decimal point or comma, an optional exponent ("1,5e3"); nothing else,
// so no hex, no "inf" or "nan", no sign after a sign.  The result is finite
// and "-0" reads as 0.  False, v untouched, otherwise.
bool readPlainNumber(std::string_view text, double& v, Sign sign = Sign::Any);
// Numbers as a Finnish document prints them: a decimal comma, the digits
// before it grouped by threes with a no-break space in figures of five
// digits or more ("65 757,34", "1234,50"), a minus sign "−"; "–" for what is
// no finite number.
std::string paperNumber(double v, int decimals);
// A text of the program with its decimal numbers ("65757.34", "-3.5", a
// figure within a sentence) printed as paperNumber prints them, each with
// its own decimals.  A number run into letters, or with more than one point
// (a date, a version), stays as it is.
std::string paperText(const std::string& text);
