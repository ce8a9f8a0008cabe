// The UTF-8 check of texts read from files: every sequence's lead byte
// and the range its continuation bytes may take; a text mended for print.
#include "utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

std::size_t invalidUtf8At(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            // A run of ASCII, eight bytes at a time: a design file is mostly that.
            ++i;
            std::uint64_t word;
            while (s.size() - i >= sizeof word) {
                std::memcpy(&word, s.data() + i, sizeof word);
                if (word & 0x8080808080808080u)
                    break;
                i += sizeof word;
            }
            continue;
        }
        std::size_t more = 0;
        unsigned low = 0x80, high = 0xBF;  // the range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            low = c == 0xE0 ? 0xA0 : low;    // no overlong form
            high = c == 0xED ? 0x9F : high;  // no surrogate
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            low = c == 0xF0 ? 0x90 : low;
            high = c == 0xF4 ? 0x8F : high;  // nothing past U+10FFFF
        } else {
            return i;
        }
        if (more >= s.size() - i)
            return i;
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned b = static_cast<unsigned char>(s[i + k]);
            if (b < (k == 1 ? low : 0x80u) || b > (k == 1 ? high : 0xBFu))
                return i;
        }
        i += more + 1;
    }
    return std::string_view::npos;
}

std::string withReplacementCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t bad = invalidUtf8At(text); bad != std::string_view::npos; bad = invalidUtf8At(text)) {
        out.append(text.substr(0, bad));
        out += "\xEF\xBF\xBD";
        text.remove_prefix(bad + 1);
    }
    out.append(text);
    return out;
}

std::string lineAndColumn(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "rivillä " + std::to_string(line) + ", sarakkeessa " + std::to_string(column);
}
