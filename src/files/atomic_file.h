// Writing a file so that it is either wholly there or not changed at all: a
// temporary file beside it, flushed to disk, then renamed over it.
#pragma once

#include <string>

// Whether the new file is flushed to disk before it replaces the old one: a
// design is; a report or CSV, which can be made again from its design, is
// only renamed into place (never seen half-written, but not waited on).
enum class Flush { ToDisk, RenameOnly };

// Writes bytes to path ("-" is standard output).  On failure the old file is
// untouched, no temporary is left behind and error says what failed and
// where, in Finnish.  An existing path that is no regular file (a device, a
// pipe) is written straight into, as nothing can be renamed over it.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error,
                         Flush flush = Flush::ToDisk);

// Why a system call failed (an errno value), in Finnish.
std::string systemErrorText(int err);
