// The Windows side of TempFolder.h: TMP names the folder (GetTempPathW reads it
// first), and a private file's access list lets in its owner alone.
#include "TempFolder.h"

#include "platform/win32/WideString.h"

#include <windows.h>
#include <aclapi.h>

// Gives tests the TMP variable, an access check and a file's bytes through Win32 calls, taking and
// returning UTF-8 paths and widening them for each call. A failed read or query comes back as no
// value, false or the bytes read so far.
std::optional<std::string> tempFolderVariable()
{
    wchar_t value[4096] = {};
    const DWORD length = GetEnvironmentVariableW(L"TMP", value, 4096);
    // The call returns the length without the terminator when the value fits, else the size it
    // needs. So 4095 characters is the longest value accepted, and an empty TMP counts as unset.
    if (length == 0 || length >= 4096)
        return std::nullopt;
    return Platform::toUtf8(value);
}

void setTempFolderVariable(const std::optional<std::string>& folder)
{
    SetEnvironmentVariableW(L"TMP", folder ? Platform::toWide(*folder).c_str() : nullptr);
}

bool isOwnerOnly(const std::string& path)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    unsigned char user[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)] = {};
    DWORD length = 0;
    const bool known = GetTokenInformation(token, TokenUser, user, sizeof user, &length);
    CloseHandle(token);
    if (!known)
        return false;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(Platform::toWide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &acl, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return false;
    bool ownerOnly = false;
    void* ace = nullptr;
    // A null list grants everyone access, so it fails here, as does a list with a second entry.
    if (acl && acl->AceCount == 1 && GetAce(acl, 0, &ace))
    {
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        ownerOnly = allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE
            && EqualSid(const_cast<DWORD*>(&allowed->SidStart), reinterpret_cast<TOKEN_USER*>(user)->User.Sid);
    }
    // `acl` and `ace` point into this block, so it is freed only after the comparison.
    LocalFree(descriptor);
    return ownerOnly;
}

std::string fileBytes(const std::string& path)
{
    // Sharing everything, as a held temporary file asks of its readers.
    std::string bytes;
    const HANDLE file = CreateFileW(Platform::toWide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[65536];
    DWORD got = 0;
    // A successful read of 0 bytes marks the end of the file.
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}
