// UTF-8 well-formedness of a text read from outside: where the first byte
// that breaks it stands, that place as the line and column a message names,
// and the text made well-formed for printing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The offset of the first byte of the first sequence that is not
// well-formed UTF-8 (an overlong form, a surrogate, a value past U+10FFFF,
// a stray or missing continuation byte); npos when the whole text is.
std::size_t invalidUtf8At(std::string_view text);

inline bool validUtf8(std::string_view text)
{
    return invalidUtf8At(text) == std::string_view::npos;
}

// The text with every byte that starts no well-formed sequence replaced by
// U+FFFD, the rest as it stands: what a page can print of a name from a
// foreign file system.
std::string withReplacementCharacters(std::string_view text);

// "rivillä 3, sarakkeessa 12" of byte `offset` (from 0) of text; the column
// counts bytes from 1.
std::string lineAndColumn(std::string_view text, std::size_t offset);
