// Atomic file writing: the temporary file, the flush to disk, the rename and
// the Finnish messages of everything that can fail on the way.
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "whole_file.h"

std::string systemErrorText(int err)
{
    switch (err) {
    case ENOENT:
        return "tiedostoa tai kansiota ei ole";
    case ENOTDIR:
        return "polun osa ei ole kansio";
    case EISDIR:
        return "se on kansio";
    case EACCES:
    case EPERM:
        return "ei käyttöoikeutta";
    case EROFS:
        return "levy on vain luettavissa";
    case ENOSPC:
        return "levy on täynnä";
    case EDQUOT:
        return "levytilan kiintiö on täynnä";
    case EFBIG:
        return "tiedosto kasvaisi liian suureksi";
    case ENAMETOOLONG:
        return "nimi on liian pitkä";
    case ELOOP:
        return "liian monta symbolista linkkiä";
    case EIO:
        return "levyn luku- tai kirjoitusvirhe";
    default:
        return std::strerror(err);
    }
}

namespace {

std::string failedWriting(const std::string& path, const std::string& what)
{
    return "Tiedostoa " + quoted(path) + " ei voi kirjoittaa: " + what + ".";
}

// Writes all of bytes to fd; errno tells why when it returns false.
bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeStandardOutput(const std::string& bytes, std::string& error)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        error = "Vakiotulosteeseen ei voi kirjoittaa: " + systemErrorText(errno) + ".";
        return false;
    }
    return true;
}

// A device or a pipe takes the bytes as they come: there is nothing to
// rename over it.
bool writeInPlace(const std::string& path, const std::string& bytes, std::string& error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = failedWriting(path, systemErrorText(errno));
        return false;
    }
    const bool written = writeAll(fd, bytes);
    const int writeErrno = errno;
    if (::close(fd) != 0 && written) {
        error = failedWriting(path, "kirjoitus epäonnistui: " + systemErrorText(errno));
        return false;
    }
    if (!written)
        error = failedWriting(path, "kirjoitus epäonnistui: " + systemErrorText(writeErrno));
    return written;
}

// Why the temporary file could not be made in folder dir.
std::string temporaryFailure(const std::string& dir, int err)
{
    switch (err) {
    case ENOENT:
        return "kansiota " + quoted(dir) + " ei ole";
    case ENOTDIR:
        return quoted(dir) + " ei ole kansio";
    case EACCES:
    case EPERM:
        return "kansioon " + quoted(dir) + " ei ole kirjoitusoikeutta";
    default:
        return "väliaikaista tiedostoa ei voi luoda kansioon " + quoted(dir) + ": " +
               systemErrorText(err);
    }
}

// The permissions of the new file: those of the file it replaces, otherwise
// what the umask leaves of read and write for all.
mode_t newFileMode(const struct stat* old)
{
    if (old)
        return old->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error,
                         Flush flush)
{
    if (path == "-")
        return writeStandardOutput(bytes, error);
    if (path.empty()) {
        error = "Tiedoston nimi puuttuu.";
        return false;
    }

    // A symbolic link stays: its target is the file that is replaced.
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        error = failedWriting(path, quoted(path) + " on kansio");
        return false;
    }
    if (exists && !S_ISREG(st.st_mode))
        return writeInPlace(target, bytes, error);

    const size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = dir + "/." + base + ".XXXXXX";
    const int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) {
        error = failedWriting(path, temporaryFailure(dir, errno));
        return false;
    }

    std::string failed;
    if (::fchmod(fd, newFileMode(exists ? &st : nullptr)) != 0)
        failed = "oikeuksien asettaminen epäonnistui: " + systemErrorText(errno);
    else if (!writeAll(fd, bytes))
        failed = "kirjoitus epäonnistui: " + systemErrorText(errno);
    else if (flush == Flush::ToDisk && ::fsync(fd) != 0)
        failed = "tiedoston vienti levylle epäonnistui: " + systemErrorText(errno);
    if (::close(fd) != 0 && failed.empty())
        failed = "kirjoitus epäonnistui: " + systemErrorText(errno);
    if (failed.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
        failed = "väliaikaista tiedostoa ei voi nimetä uudelleen: " + systemErrorText(errno);
    if (!failed.empty()) {
        ::unlink(temporary.c_str());
        error = failedWriting(path, failed);
        return false;
    }

    if (flush != Flush::ToDisk)
        return true;
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
