// The words of a PDF as poppler's pdftotext -bbox gives them: each word's
// box in points from the page's top left corner and the page it is on.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct BoxedWord {
    double xMin, yMin, xMax, yMax;
    std::string text;
    int page;  // from 1
};

inline std::vector<BoxedWord> boxedWords(const std::string& html)
{
    std::vector<BoxedWord> words;
    int page = 0;
    size_t nextPage = html.find("<page ");
    for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        while (nextPage != std::string::npos && nextPage < at) {
            ++page;
            nextPage = html.find("<page ", nextPage + 1);
        }
        BoxedWord w;
        int start = 0;
        if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n", &w.xMin,
                        &w.yMin, &w.xMax, &w.yMax, &start) != 4 || start == 0)
            continue;
        const size_t begin = at + static_cast<size_t>(start);
        w.text = html.substr(begin, html.find("</word>", begin) - begin);
        w.page = page;
        words.push_back(w);
    }
    return words;
}

// Points of a length on the page given in millimetres.
inline double pointsOfMm(double mm)
{
    return mm * 72.0 / 25.4;
}
