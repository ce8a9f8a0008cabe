// The whole-file reader: opened without waiting (a named pipe would wait for
// a writer), checked to be a regular file no larger than its cap, read in
// chunks with the cap kept while reading, then checked as UTF-8.
#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "atomic_file.h"
#include "utf8_text.h"

namespace {

std::string sizeText(std::size_t bytes)
{
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " tavua";
}

}  // namespace

bool readWholeFile(const std::string& path, std::size_t maxSize, std::string& text, std::string& reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = errno == ENOENT ? "tiedostoa ei ole" : systemErrorText(errno);
        return false;
    }
    const std::string tooLarge = "se on suurempi kuin " + sizeText(maxSize);
    struct stat st {};
    std::string failed;
    if (::fstat(fd, &st) != 0)
        failed = systemErrorText(errno);
    else if (S_ISDIR(st.st_mode))
        failed = "se on kansio";
    else if (!S_ISREG(st.st_mode))
        failed = "se ei ole tavallinen tiedosto";
    else if (static_cast<unsigned long long>(st.st_size) > maxSize)
        failed = tooLarge;
    std::string bytes;
    if (failed.empty())
        bytes.reserve(static_cast<std::size_t>(st.st_size));  // the whole file in one allocation
    char chunk[65536];
    while (failed.empty()) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = systemErrorText(errno);
        else if (static_cast<std::size_t>(n) > maxSize - bytes.size())  // it grew while read
            failed = tooLarge;
        if (n <= 0 || !failed.empty())
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (failed.empty()) {
        const std::size_t bad = invalidUtf8At(bytes);
        if (bad != std::string::npos)
            failed = "se ei ole UTF-8-tekstiä (virheellinen tavu " + lineAndColumn(bytes, bad) + ")";
    }
    if (!failed.empty()) {
        reason = failed;
        return false;
    }
    text = std::move(bytes);
    return true;
}

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
}
