// The design file: a road as UTF-8 JSON ("format": "ruvelko-design",
// "version": 2): its title block, unit prices, VAT rate, bearing measurement
// and sections, each section a whole design record with every text, number,
// choice, colour, class and lock the window shows, so that opening it shows
// exactly the window that was saved.  Version 1 held one design record at
// the top level; it opens as a road of one section.
#pragma once

#include <cstddef>
#include <string>

struct Design;
struct Road;

// The file name extension of design files.
extern const char* const designFileExtension;  // ".ruvelko"
// A larger file is refused unread.
const std::size_t maxDesignFileSize = 16 * 1024 * 1024;

// The road as the text of its file (version 2): indented JSON ending in a
// newline.  The same road always gives the same bytes.
std::string roadToText(const Road& road);

// Reads the text of a design file of either version into road (version 1
// as one section starting at 0 m, the road named as its design).  False,
// road untouched, with the reason in Finnish (without the file's name) when
// the text is not a design file this program can use.  Unknown keys are
// ignored.
bool roadFromText(const std::string& text, Road& road, std::string& reason);

// Reads the road file at path; false with a Finnish message naming the file
// and the reason.
bool readRoadFile(const std::string& path, Road& road, std::string& error);

// Writes the road file atomically; false with a Finnish message naming the
// file and what failed.
bool writeRoadFile(const std::string& path, const Road& road, std::string& error);

// One design as a file of version 1: indented JSON ending in a newline.
// The same design always gives the same bytes.
std::string designToText(const Design& d);

// Reads the text of a design file of either version into d: its first
// section's design, named as the road, as the window shows it.  False, d
// untouched, with the reason as roadFromText gives it.
bool designFromText(const std::string& text, Design& d, std::string& reason);

// Reads the design file at path; false with a Finnish message naming the
// file and the reason.
bool readDesignFile(const std::string& path, Design& d, std::string& error);

// Writes the design file atomically; false with a Finnish message naming
// the file and what failed.
bool writeDesignFile(const std::string& path, const Design& d, std::string& error);
