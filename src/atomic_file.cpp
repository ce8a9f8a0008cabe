// Atomic file writing.
#include "atomic_file.h"

// Uses neither path nor content; each call sets error and returns false.
bool writeFileAtomically(const std::string&, const std::string&, std::string& error)
{
    error = "not written";
    return false;
}
