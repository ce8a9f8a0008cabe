// The bearing measurement file: CSV in the dialect of csv_dialect.h with a
// station and a bearing (MN/m2) on each row, read into measurement points.
//
// The first line is a header when it holds one of the names below or no
// number: the station is the column named `station_m`, `paalu` or `station`
// and the bearing the one named `bearing_MNm2`, `kantavuus` or `E` (in any
// case).  Without both names the first two columns that hold a number on the
// first row with two numbers are used.  A station is metres ("1250,5") or
// km+m ("1+250,5"); an empty bearing cell is a missing reading, its point
// skipped.  Further columns are ignored.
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
// is not UTF-8, a quote is left open or no point is found.  The lines of
// the points skipped for a missing reading go to `skippedLines` when given.
bool measurementFromText(const std::string& text, const std::string& fileName,
                         std::vector<MeasurementPoint>& points, std::string& error,
                         std::vector<int>* skippedLines = nullptr);

// Reads the measurement file at path (see readWholeFile); false with a
// Finnish message naming the file and what is wrong, `points` untouched.
bool readMeasurementFile(const std::string& path, std::vector<MeasurementPoint>& points, std::string& error,
                         std::vector<int>* skippedLines = nullptr);

// "rivi 4", "rivit 4, 9", "rivit 1, 2, … 10 ja 5 muuta": the first ten
// lines named, the rest counted.
std::string lineNumbersText(const std::vector<int>& lines);

// What the dialog and the command line tell of the points skipped: how many
// and on which lines ("… ohitettiin 2 pistettä, joilta puuttuu kantavuus:
// rivit 4, 9."); empty when none was.
std::string skippedPointsNote(const std::string& fileName, const std::vector<int>& skippedLines);
