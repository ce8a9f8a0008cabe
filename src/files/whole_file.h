// Reading a file from outside whole: a regular file of bounded size that
// holds UTF-8 text, the one way the design files, price lists and
// measurements are read from disk.
#pragma once

#include <cstddef>
#include <string>

// Reads the file at path into text.  False, text untouched, with the reason
// in Finnish (without the file's name, which the caller's message gives):
// "tiedostoa ei ole", "se on kansio", "se ei ole tavallinen tiedosto" (a
// named pipe or a device, never waited on), "se on suurempi kuin N MiB"
// (more than maxSize bytes), a failed read, or "se ei ole UTF-8-tekstiä
// (virheellinen tavu rivillä L, sarakkeessa C)".
bool readWholeFile(const std::string& path, std::size_t maxSize, std::string& text, std::string& reason);

// A file's path or a name as the messages quote it: in straight double quotes.
std::string quoted(const std::string& path);
