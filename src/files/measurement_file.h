// The bearing measurement file: CSV in UTF-8 with a station (m) and a
// bearing (MN/m2) on each row, read into measurement points.
//
// The separator is a tab, `;` or `,`, the first of these that the first
// non-empty line holds.  Under a tab or `;` a decimal comma is read as a
// decimal point.  The first non-empty line is a header when it holds one of
// the names below or fewer than two numbers: the station is the column named `station_m`, `paalu` or `station`
// and the bearing the one named `bearing_MNm2`, `kantavuus` or `E` (in any
// case, quotes and spaces around a name ignored).  Without both names the
// first two columns that hold a number on the first data row are used.
// A cell may be quoted ("50,5" is a decimal comma even under `,`).  Further
// columns are ignored; empty lines are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "road.h"

// A larger file is refused unread.
const std::size_t maxMeasurementFileSize = 32 * 1024 * 1024;

// Reads the text of a measurement file named `fileName` (as the messages
// name it).  False, `points` untouched, with a Finnish message naming the
// file and the line when a row has no number where the station or bearing
// should be, a station does not increase, a bearing is not positive, a line
// is not UTF-8 or no point is found.
bool measurementFromText(const std::string& text, const std::string& fileName,
                         std::vector<MeasurementPoint>& points, std::string& error);

// Reads the measurement file at path; false with a Finnish message naming
// the file and what is wrong, `points` untouched.
bool readMeasurementFile(const std::string& path, std::vector<MeasurementPoint>& points,
                         std::string& error);
