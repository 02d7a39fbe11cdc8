#include "platform/TempFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace Platform
{
namespace
{

// Only someone flooding the directory with our names on purpose could make a
// hundred random 48-bit names collide in a row.
constexpr int kNameAttempts = 100;

std::uint64_t randomBits()
{
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits))
        return bits;
    // Without the kernel's generator the names are merely hard to guess; the
    // exclusive create keeps them safe all the same.
    static std::uint64_t counter = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30)
            ^ (static_cast<std::uint64_t>(getpid()) << 44))
        + 0x9E3779B97F4A7C15ull * ++counter;
}

std::string randomName()
{
    char name[32];
    std::snprintf(name, sizeof name, "MIR%012llX.TMP",
                  static_cast<unsigned long long>(randomBits() & 0xFFFFFFFFFFFFull));
    return name;
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::string tempDirectory()
{
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string directory = (fromEnvironment && *fromEnvironment) ? fromEnvironment : "/tmp";
    if (directory.back() != '/')
        directory += '/';
    return directory;
}

CreateResult createExclusiveFile(const std::string& path, const void* data, std::size_t size)
{
    // O_EXCL refuses any existing name, a dangling link included; O_NOFOLLOW
    // says the same again for the last path component.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    bool complete = writeAll(fd, static_cast<const unsigned char*>(data), size);
    // close() can be where a delayed write error shows up; after EINTR the
    // descriptor is gone on Linux and the data was already handed over.
    if (::close(fd) != 0 && errno != EINTR)
        complete = false;
    if (!complete)
    {
        ::unlink(path.c_str());
        return CreateResult::Failed;
    }
    return CreateResult::Created;
}

std::string createTempFile(const std::string& directory, const void* data, std::size_t size)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string path = directory + randomName();
        switch (createExclusiveFile(path, data, size))
        {
        case CreateResult::Created:
            return path;
        case CreateResult::Failed:
            return "";
        case CreateResult::Exists:
            break;
        }
    }
    return "";
}

bool deleteFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

} // namespace Platform
