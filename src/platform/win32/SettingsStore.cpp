// The settings file on Windows: UTF-16 paths; the user's roaming application
// data folder is private to the user already, so the file takes its rights.
#include "platform/SettingsStore.h"

#include "platform/win32/WideString.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>

namespace Platform
{
namespace
{

// Builds "what: reason" from the calling thread's last error, so call it before anything else can
// overwrite that code.
std::string lastError(const std::string& what)
{
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Without a system text the pointer stays null and the reason becomes, say, "error 5";
    // LocalFree accepts the null.
    std::string reason = text ? toUtf8(text) : "error " + std::to_string(code);
    LocalFree(text);
    // System messages end in a full stop and a line break; both go, so that the reason can stand
    // inside a longer line.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return what + ": " + reason;
}

std::wstring withBackslash(std::wstring path)
{
    if (path.empty() || (path.back() != L'\\' && path.back() != L'/'))
        path += L'\\';
    return path;
}

// Makes each prefix of the path that ends just before a backslash, so `folder` needs a closing
// backslash for its last part to be made too.
bool makeFolders(const std::wstring& folder, std::string& error)
{
    // Past the drive ("C:\") or the server's share ("\\server\share\").
    std::size_t start = folder.rfind(L':', 2) != std::wstring::npos ? 3 : 0;
    if (folder.compare(0, 2, L"\\\\") == 0)
    {
        // For "\\server\share\x\" the backslashes found are at 8 and 14, so start is 15 and the
        // first folder made is "\\server\share\x".
        const std::size_t server = folder.find(L'\\', 2);
        start = server == std::wstring::npos ? folder.size() : folder.find(L'\\', server + 1) + 1;
    }
    // "C:\Users\Ann\" starts at 3 and tries "C:\Users", then "C:\Users\Ann"; the drive itself is
    // never created.
    for (std::size_t end = folder.find(L'\\', start); end != std::wstring::npos; end = folder.find(L'\\', end + 1))
    {
        const std::wstring part = folder.substr(0, end);
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        {
            error = lastError("cannot make the folder " + toUtf8(part));
            return false;
        }
    }
    // A plain file with the folder's name also answers ERROR_ALREADY_EXISTS above, so only this
    // check tells the two apart.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        error = toUtf8(folder) + " is not a folder";
        return false;
    }
    return true;
}

} // namespace

std::string settingsFolder()
{
    // The environment variable wins; unset or empty, the shell is asked. An empty result means
    // neither gave a folder.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    std::wstring folder = appData ? appData : L"";
    if (folder.empty())
    {
        wchar_t known[MAX_PATH] = {};
        if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, known) == S_OK)
            folder = known;
    }
    if (folder.empty())
        return "";
    return toUtf8(withBackslash(folder) + L"Velmora\\");
}

// Hands back at most maxBytes bytes; `error` is set only when the result is Failed.
ReadResult readSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error)
{
    bytes.clear();
    const std::wstring wide = toWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return ReadResult::Missing;
        error = lastError("cannot read it");
        return ReadResult::Failed;
    }
    // Opened without backup semantics, a folder would fail with an access error and be reported as
    // Failed instead.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return ReadResult::NotRegular;
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        error = lastError("cannot read it");
        return ReadResult::Failed;
    }
    // Device names such as NUL can be opened like files, yet are no settings file.
    if (GetFileType(file) != FILE_TYPE_DISK)
    {
        CloseHandle(file);
        return ReadResult::NotRegular;
    }
    // The extra byte reveals a longer file: with maxBytes 10, a file of 10 bytes ends at got 10
    // and is Read, while one of 11 or more reaches 11 and is cut to 10 as Truncated.
    bytes.resize(maxBytes + 1);
    std::size_t got = 0;
    while (got < bytes.size())
    {
        DWORD n = 0;
        if (!ReadFile(file, &bytes[got], static_cast<DWORD>(bytes.size() - got), &n, nullptr))
        {
            // The reason is taken before CloseHandle, which may change the last error.
            error = lastError("cannot read it");
            CloseHandle(file);
            bytes.clear();
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        got += n;
    }
    CloseHandle(file);
    const bool truncated = got > maxBytes;
    bytes.resize(truncated ? maxBytes : got);
    return truncated ? ReadResult::Truncated : ReadResult::Read;
}

// Writes the bytes to a ".new" file beside the target and renames it over the target last, so a
// failed write leaves the old settings as they were.
bool replaceFile(const std::string& folder, const std::string& path, const std::string& bytes, std::string& error)
{
    if (!makeFolders(toWide(folder), error))
        return false;
    const std::wstring target = toWide(path);
    const std::wstring fresh = target + L".new";
    // Shared with nobody but the rename, and held until renamed: a second game
    // writing at the same time fails here rather than rename this one's
    // half-written file or have it renamed.
    const HANDLE file = CreateFileW(fresh.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        error = lastError("cannot create " + path + ".new");
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size())
    {
        DWORD written = 0;
        ok = WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) &&
             written > 0;
        done += written;
    }
    // Flushed before the rename, so that the new name does not reach the disk ahead of the
    // contents.
    ok = ok && FlushFileBuffers(file);
    if (!ok)
        error = lastError("cannot write " + path + ".new");
    // Renaming while the handle is still open works because the file was opened with
    // FILE_SHARE_DELETE.
    if (ok && !MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        ok = false;
        error = lastError("cannot replace " + path);
    }
    CloseHandle(file);
    // Reached only by a game that created the file itself; one refused at CreateFileW returned
    // earlier and leaves the other's file alone.
    if (!ok)
        DeleteFileW(fresh.c_str());
    return ok;
}

void removeLeftoverNewFile(const std::string& path)
{
    // Shared with nobody: a game still writing the file holds it open, and
    // then this opening fails and leaves it be.
    const HANDLE file = CreateFileW((toWide(path) + L".new").c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // Closing is what deletes the file, through FILE_FLAG_DELETE_ON_CLOSE.
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

bool isReadOnly(const std::string& path)
{
    // A folder's read-only attribute only marks it as customised in Explorer.
    const DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    // A missing file counts as writable, since replaceFile() can create it.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

const char* defaultLineEnd()
{
    return "\r\n";
}

std::string stateFolder()
{
    // The local folder stays on this machine, while the settings' folder may roam with the user's
    // profile.
    const wchar_t* localAppData = _wgetenv(L"LOCALAPPDATA");
    std::wstring folder = localAppData ? localAppData : L"";
    if (folder.empty())
    {
        wchar_t known[MAX_PATH] = {};
        if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, known) == S_OK)
            folder = known;
    }
    if (folder.empty())
        return "";
    return toUtf8(withBackslash(folder) + L"Velmora\\");
}

bool makeFolder(const std::string& folder, std::string& error)
{
    return makeFolders(toWide(folder), error);
}

std::FILE* createFile(const std::string& path, std::string& error)
{
    // Binary mode, so line ends are written exactly as given; an existing file is emptied.
    std::FILE* file = _wfopen(toWide(path).c_str(), L"wb");
    if (!file)
        error = lastError("cannot make it");
    return file;
}

bool renameFile(const std::string& from, const std::string& to)
{
    // Replaces an existing `to`, but fails across volumes, as copying is not allowed by the flags.
    return MoveFileExW(toWide(from).c_str(), toWide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

} // namespace Platform
