// The music's temporary files on Windows. A new file is made with CREATE_NEW,
// which fails on any existing name, so nothing already there is ever opened,
// followed or overwritten. It is made delete-on-close and its handle is kept:
// the system deletes the file as the last handle to it closes, which it does
// for a process that ends in any way at all (End task, TerminateProcess, a
// logoff, a crash). Until then the file can be opened by name to read, by
// whoever shares both writing and deleting with that handle; a plain fopen
// shares neither, which is why the tracks read through openForReading.
// GetTempFileNameW only forms the "MIR<hex>.TMP" name from a random number:
// with the number 0 it would create the file itself under a name that follows
// the clock, and we would then have to open that file again by name, trusting
// that nobody swapped it in between.
#define _CRT_RAND_S
#include "platform/TempFile.h"

#include "platform/win32/WideString.h"

#include <windows.h>
#include <sddl.h>

#include <cstdlib>
#include <system_error>

namespace Platform
{
namespace
{

constexpr DWORD kMaxTempPath = 2048;
constexpr DWORD kChunk = 1u << 20;

UINT randomNumber()
{
    unsigned int bits = 0;
    if (rand_s(&bits) != 0)
        bits = GetTickCount() ^ (GetCurrentProcessId() << 16);
    const UINT number = bits & 0xFFFFu;
    return number != 0 ? number : 1; // 0 would ask the system to create the file
}

bool writeAll(HANDLE file, const unsigned char* bytes, std::size_t size)
{
    while (size > 0)
    {
        const DWORD chunk = size < kChunk ? static_cast<DWORD>(size) : kChunk;
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0)
            return false;
        bytes += written;
        size -= written;
    }
    return true;
}

// A security descriptor that lets only the current user in, whatever the
// folder would pass on: TMP may name a folder that others can read.
class OwnerOnly
{
public:
    OwnerOnly()
    {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        unsigned char buffer[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)] = {};
        DWORD length = 0;
        wchar_t* sid = nullptr;
        if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &length)
            && ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid))
        {
            const std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
            ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &m_descriptor, nullptr);
            LocalFree(sid);
        }
        CloseHandle(token);
    }
    ~OwnerOnly() { LocalFree(m_descriptor); }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    /// Attributes for CreateFileW; null (the folder's defaults) when the user is unknown.
    SECURITY_ATTRIBUTES* attributes()
    {
        m_attributes = {sizeof m_attributes, m_descriptor, FALSE};
        return m_descriptor ? &m_attributes : nullptr;
    }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes = {};
};

/// The system's words for error `code`, without the full stop.
std::string systemReason(DWORD code)
{
    std::string text = std::system_category().message(static_cast<int>(code));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

bool somethingAt(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::string tempDirectory()
{
    wchar_t buffer[kMaxTempPath + 1] = {};
    const DWORD length = GetTempPathW(kMaxTempPath, buffer);
    if (length == 0 || length > kMaxTempPath)
        return "";
    return toUtf8(std::wstring(buffer, length));
}

CreateResult TempFile::create(const std::string& path, const void* data, std::size_t size, std::string* reason)
{
    release();
    const std::wstring wide = toWide(path);
    OwnerOnly security;
    // Readers may come and go; nobody else may write or delete it meanwhile.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, security.attributes(), CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || somethingAt(wide);
        if (!taken && reason)
            *reason = systemReason(error);
        return taken ? CreateResult::Exists : CreateResult::Failed;
    }
    m_path = path;
    m_handle = reinterpret_cast<std::intptr_t>(file);
    if (!writeAll(file, static_cast<const unsigned char*>(data), size))
    {
        if (reason)
            *reason = systemReason(GetLastError());
        release();
        return CreateResult::Failed;
    }
    return CreateResult::Created;
}

void TempFile::release()
{
    if (m_handle == -1)
        return;
    // The file goes with the last handle: at once, or when a reader closes its own.
    CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = -1;
    m_path.clear();
}

std::string systemTempDirectory()
{
    wchar_t buffer[kMaxTempPath + 1] = {};
    const UINT length = GetWindowsDirectoryW(buffer, kMaxTempPath);
    if (length == 0 || length > kMaxTempPath)
        return "";
    std::wstring folder(buffer, length);
    if (folder.back() != L'\\')
        folder += L'\\';
    return toUtf8(folder + L"Temp\\");
}

std::string tempFileCandidate(const std::string& directory)
{
    wchar_t name[MAX_PATH] = {};
    if (GetTempFileNameW(toWide(directory).c_str(), L"MIR", randomNumber(), name) == 0)
        return "";
    return toUtf8(name);
}

void sweepTempFiles(const std::string&)
{
    // Every file of ours is delete-on-close, so none outlives its game; only a
    // system that stops without closing handles (power loss) leaves one, under
    // a short name that other programs' temporary files may share.
}

} // namespace Platform
