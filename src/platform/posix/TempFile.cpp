// The music's temporary files on Linux. Each file is locked (flock) through the
// descriptor it was created with, for as long as the game holds it, so that the
// sweep of a later game can tell a file in use from one a killed game left.
#include "platform/TempFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{

constexpr std::size_t kHexDigits = 12;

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

// The names tempFileCandidate() makes, and no others: the sweep deletes only these.
bool isOurName(const char* name)
{
    if (std::strlen(name) != 3 + kHexDigits + 4 || std::strncmp(name, "MIR", 3) != 0
        || std::strcmp(name + 3 + kHexDigits, ".TMP") != 0)
        return false;
    for (std::size_t i = 3; i < 3 + kHexDigits; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'A' && name[i] <= 'F')))
            return false;
    return true;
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

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `path` (not followed if a link) still names the file open as `fd`.
bool stillNamed(int fd, const char* path, int directory = AT_FDCWD)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(fd, &open) == 0 && ::fstatat(directory, path, &named, AT_SYMLINK_NOFOLLOW) == 0
        && sameFile(open, named);
}

// Takes the lock without waiting: 0, or why not (EWOULDBLOCK: someone holds it).
int lockNow(int fd)
{
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// Deletes the stale file `name` in `directory` unless it is anything but a
// regular file of ours or a running game holds it.
void sweepOne(int directory, const char* name)
{
    struct stat seen = {};
    if (::fstatat(directory, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode)
        || seen.st_uid != ::geteuid())
        return;
    // Something else may have taken the name since: a link is refused, and a
    // pipe or device must not block or wake up on being opened.
    const int fd = ::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened = {};
    // A running game holds the lock. Once we hold it the file can be checked
    // for still being the one named: the game that made it locks it before it
    // trusts it, and drops it when it finds the name gone.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && lockNow(fd) == 0 && stillNamed(fd, name, directory))
        ::unlinkat(directory, name, 0);
    ::close(fd);
}

} // namespace

CreateResult TempFile::create(const std::string& path, const void* data, std::size_t size, std::string* reason)
{
    release();
    // O_EXCL refuses any existing name, a dangling link included; O_NOFOLLOW
    // says the same again for the last path component.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        if (errno == EEXIST)
            return CreateResult::Exists;
        if (reason)
            *reason = std::strerror(errno);
        return CreateResult::Failed;
    }
    // Between the create and the lock the file is new, empty and unlocked: a
    // sweep may delete it then, or hold its lock for a moment before doing so.
    // Either way the name is no longer ours, and another is taken. On a file
    // system without locks the file stays unlocked, and no sweep, which cannot
    // lock it either, ever deletes it.
    if (lockNow(fd) == EWOULDBLOCK || !stillNamed(fd, path.c_str()))
    {
        ::close(fd);
        return CreateResult::Exists;
    }
    m_path = path;
    m_handle = fd;
    errno = 0;
    if (!writeAll(fd, static_cast<const unsigned char*>(data), size))
    {
        // A write of nothing, without an error, is a full disk as well.
        if (reason)
            *reason = std::strerror(errno != 0 ? errno : ENOSPC);
        release();
        return CreateResult::Failed;
    }
    return CreateResult::Created;
}

void TempFile::release()
{
    if (m_handle < 0)
        return;
    const int fd = static_cast<int>(m_handle);
    // Only while the name is still this file: whatever took it since is not ours.
    if (stillNamed(fd, m_path.c_str()))
        ::unlink(m_path.c_str());
    // After EINTR the descriptor is gone on Linux all the same.
    ::close(fd);
    m_handle = -1;
    m_path.clear();
}

std::string tempDirectory()
{
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string directory = (fromEnvironment && *fromEnvironment) ? fromEnvironment : "/tmp";
    if (directory.back() != '/')
        directory += '/';
    return directory;
}

std::string systemTempDirectory()
{
    return "/tmp/";
}

std::string tempFileCandidate(const std::string& directory)
{
    char name[32];
    std::snprintf(name, sizeof name, "MIR%012llX.TMP",
                  static_cast<unsigned long long>(randomBits() & 0xFFFFFFFFFFFFull));
    return directory + name;
}

void sweepTempFiles(const std::string& directory)
{
    DIR* listing = ::opendir(directory.c_str());
    if (!listing)
        return;
    // Every step works relative to the directory opened here, so a directory
    // swapped by name meanwhile changes nothing.
    while (const dirent* entry = ::readdir(listing))
        if (isOurName(entry->d_name))
            sweepOne(::dirfd(listing), entry->d_name);
    ::closedir(listing);
}

} // namespace Platform
