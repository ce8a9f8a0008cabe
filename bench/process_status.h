// A figure of this process's /proc/self/status, in KiB: the resident set
// (VmRSS) or its peak (VmHWM), for the benchmarks' memory counters.
#pragma once

#include <cstdio>
#include <cstring>

// The value of `field` ("VmRSS", "VmHWM"), KiB; -1 when it cannot be read.
inline long processStatusKiB(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    const std::size_t n = std::strlen(field);
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':' && std::sscanf(line + n + 1, " %ld kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib;
}
