// A figure as the report prints it, worked out here by hand for the tests:
// every run of digits with at most one point ("65757.34", "0+812.50") gets
// a decimal comma, and the digits before it are grouped by threes with a
// no-break space when there are five or more.
#pragma once

#include <string>

inline std::string onPaper(const std::string& text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
            ++end;
        const std::string run = text.substr(i, end - i);
        const size_t point = run.find('.') == std::string::npos ? run.size() : run.find('.');
        for (size_t k = 0; k < point; ++k) {
            if (point >= 5 && k > 0 && (point - k) % 3 == 0)
                out += "\xC2\xA0";
            out += run[k];
        }
        if (point < run.size())
            out += "," + run.substr(point + 1);
        i = end;
    }
    return out;
}

// The same as pdftotext gives it back: the no-break spaces as spaces.
inline std::string asExtracted(std::string text)
{
    for (size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;)
        text.replace(at, 2, " ");
    return text;
}
