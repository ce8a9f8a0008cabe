// The design file: a design record as UTF-8 JSON ("format": "ruvelko-design",
// "version": 1), with every text, number, choice, colour, class and lock the
// window shows, so that opening it shows exactly the window that was saved.
#pragma once

#include <cstddef>
#include <string>

struct Design;

// The file name extension of design files.
extern const char* const designFileExtension;  // ".ruvelko"
// A larger file is refused unread.
const std::size_t maxDesignFileSize = 1024 * 1024;

// The design as the text of its file: indented JSON ending in a newline.
// The same design always gives the same bytes.
std::string designToText(const Design& d);

// Reads the text of a design file into d.  False, d untouched, with the
// reason in Finnish (without the file's name) when the text is not a design
// file this program can use.  Unknown keys are ignored.
bool designFromText(const std::string& text, Design& d, std::string& reason);

// Reads the design file at path; false with a Finnish message naming the
// file and the reason.
bool readDesignFile(const std::string& path, Design& d, std::string& error);

// Writes the design file atomically; false with a Finnish message naming
// the file and what failed.
bool writeDesignFile(const std::string& path, const Design& d, std::string& error);
