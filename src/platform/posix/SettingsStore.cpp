// The settings file on Linux: paths as bytes, permissions as modes.
#include "platform/SettingsStore.h"

#include "platform/SignalCleanup.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform
{
namespace
{

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string passwordHome()
{
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return "";
    return found->pw_dir;
}

std::string withSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string systemError(const std::string& what, int code)
{
    return what + ": " + std::strerror(code);
}

/// True when `path` is there and may not be written, by the user or (as root ignores
/// permissions) by anyone.
bool unwritable(const std::string& path)
{
    struct stat st = {};
    if (stat(path.c_str(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

/// Makes every missing folder on the way to `folder`, new ones 0700.
bool makeFolders(const std::string& folder, std::string& error)
{
    for (std::size_t end = folder.find('/', 1); end != std::string::npos; end = folder.find('/', end + 1))
    {
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
        {
            error = systemError("cannot make the folder " + part, errno);
            return false;
        }
    }
    struct stat st = {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    {
        error = folder + " is not a folder";
        return false;
    }
    return true;
}

bool writeAll(int fd, const std::string& bytes, int& code)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            code = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// The folder part of `path`, with its separator.
std::string folderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1);
}

/// The file a link at `path` leads to (a player's dotfiles often are links),
/// even one not made yet, else `path`.
std::string linkTarget(const std::string& path)
{
    // As many links in a row as the system itself follows.
    constexpr int MostLinks = 40;
    std::string at = path;
    for (int i = 0; i < MostLinks; ++i)
    {
        struct stat st = {};
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = readlink(at.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return at;
        const std::string next(target.data(), static_cast<std::size_t>(n));
        at = next[0] == '/' ? next : folderOf(at) + next;
    }
    // A loop of links: the rename replaces the first, as it would any file.
    return path;
}

} // namespace

std::string settingsFolder()
{
    // Relative values are to be ignored, as the base directory rules say.
    const std::string config = variable("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] == '/')
        return withSlash(config) + "velmora/";
    std::string home = variable("HOME");
    if (home.empty())
        home = passwordHome();
    if (home.empty() || home[0] != '/')
        return "";
    return withSlash(home) + ".config/velmora/";
}

ReadResult readSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error)
{
    bytes.clear();
    // Non-blocking, so a pipe planted at the name does not hang the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadResult::Missing;
        if (errno == ENXIO || errno == EISDIR)
            return ReadResult::NotRegular;
        error = std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat st = {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        close(fd);
        return ReadResult::NotRegular;
    }
    bytes.resize(maxBytes + 1);
    std::size_t got = 0;
    while (got < bytes.size())
    {
        const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            error = std::strerror(errno);
            close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    const bool truncated = got > maxBytes;
    bytes.resize(truncated ? maxBytes : got);
    return truncated ? ReadResult::Truncated : ReadResult::Read;
}

bool replaceFile(const std::string& folder, const std::string& linkPath, const std::string& bytes, std::string& error)
{
    if (!makeFolders(folder, error))
        return false;
    // A link stays a link: the file it leads to is the one replaced.
    const std::string path = linkTarget(linkPath);
    // Two games writing at once take turns: neither may rename the other's half-written file.
    const int lock = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    // Under the lock, a new file is one left by a game that died while writing.
    const std::string fresh = path + ".new";
    unlink(fresh.c_str());
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = systemError("cannot create " + fresh, errno);
        if (lock >= 0)
            close(lock);
        return false;
    }
    // A signal while it is written takes the half-written file with the game.
    const bool listed = addSignalCleanup(fresh);
    int code = 0;
    bool ok = writeAll(fd, bytes, code);
    if (!ok)
        error = systemError("cannot write " + fresh, code);
    else if (fsync(fd) != 0)
    {
        ok = false;
        error = systemError("cannot write " + fresh, errno);
    }
    if (close(fd) != 0 && ok)
    {
        ok = false;
        error = systemError("cannot write " + fresh, errno);
    }
    // Off the list before the rename: afterwards the name may be another game's
    // new file. A signal in between leaves this one to the next start.
    if (listed)
        removeSignalCleanup(fresh);
    if (ok && rename(fresh.c_str(), path.c_str()) != 0)
    {
        ok = false;
        error = systemError("cannot replace " + path, errno);
    }
    if (!ok)
        unlink(fresh.c_str());
    if (lock >= 0)
        close(lock);
    return ok;
}

void removeLeftoverNewFile(const std::string& linkPath)
{
    const std::string path = linkTarget(linkPath);
    // A game writing holds the folder's lock for as long as its new file exists.
    const int lock = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0)
        return;
    if (flock(lock, LOCK_EX | LOCK_NB) == 0)
        unlink((path + ".new").c_str());
    close(lock);
}

bool isReadOnly(const std::string& linkPath)
{
    const std::string path = linkTarget(linkPath);
    return unwritable(path) || unwritable(folderOf(path));
}

const char* defaultLineEnd()
{
    return "\n";
}

std::string stateFolder()
{
    const std::string state = variable("XDG_STATE_HOME");
    if (!state.empty() && state[0] == '/')
        return withSlash(state) + "velmora/";
    std::string home = variable("HOME");
    if (home.empty())
        home = passwordHome();
    if (home.empty() || home[0] != '/')
        return "";
    return withSlash(home) + ".local/state/velmora/";
}

bool makeFolder(const std::string& folder, std::string& error)
{
    return makeFolders(folder, error);
}

std::FILE* createFile(const std::string& path, std::string& error)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    std::FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file)
    {
        error = std::strerror(errno);
        if (fd >= 0)
            close(fd);
    }
    return file;
}

bool renameFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace Platform
