/*
 * Reads a whole regular file into a string up to a byte limit, reporting missing, unsuitable,
 * oversized and unreadable files apart.
 */
#include "toy/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace toy {

RegularFile::Result RegularFile::read(const std::filesystem::path& file, std::string& text,
                                      std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the file kind could be
    // checked.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Result::Missing : Result::Failed;
    struct stat info {};
    Result result = Result::Read;
    if (::fstat(fd, &info) != 0)
        result = Result::Failed;
    else if (!S_ISREG(info.st_mode))
        result = Result::NotRegular;
    else if (std::size_t(info.st_size) > maxBytes)
        result = Result::TooLarge;
    char buffer[16384];
    // Existing text counts toward maxBytes and is kept; after TooLarge or Failed the string may
    // hold a partial read.
    while (result == Result::Read) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            result = Result::Failed;
        else if (text.size() + std::size_t(got) > maxBytes)
            result = Result::TooLarge;  // it grew while being read
        else
            text.append(buffer, std::size_t(got));
    }
    ::close(fd);
    return result;
}

}  // namespace toy
