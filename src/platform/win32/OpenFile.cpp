#include "platform/OpenFile.h"

#include "platform/win32/WideString.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace Platform
{

// By wide name: a narrow one would go through the ANSI code page, which cannot
// spell every folder name ("日本" on a Western system, for one). Sharing
// writing and deleting, as files are shared on Linux: a music file is held
// open by its maker, for writing and to be deleted on close, for as long as
// the track reads it.
std::FILE* openForReading(const std::string& path)
{
    const HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (descriptor == -1)
    {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(descriptor, "rb");
    if (!stream)
        _close(descriptor); // closes the handle too
    return stream;
}

// Text mode, as the logs always were here. A pipe without a reader is no
// worry: opening a named pipe that no program serves fails at once.
std::FILE* openForWriting(const std::string& path, std::string& error)
{
    std::FILE* stream = _wfopen(toWide(path).c_str(), L"w");
    if (!stream)
        error = std::strerror(errno);
    return stream;
}

} // namespace Platform
