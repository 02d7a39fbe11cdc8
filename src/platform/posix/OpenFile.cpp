#include "platform/OpenFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform
{

// File names here are bytes, and UTF-8 ones open as they are.
std::FILE* openForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}

std::FILE* openForWriting(const std::string& path, std::string& error)
{
    // Non-blocking: a plain open of a FIFO waits for a reader, for good if none comes.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
    {
        error = errno == ENXIO ? "a pipe that no program reads" : std::strerror(errno);
        return nullptr;
    }
    // Once open, a line waits for a slow reader as it would for a slow disk,
    // instead of being lost to a full pipe.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* stream = fdopen(fd, "w");
    if (!stream)
    {
        error = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

} // namespace Platform
