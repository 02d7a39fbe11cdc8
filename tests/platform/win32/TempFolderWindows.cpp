// The Windows side of TempFolder.h: TMP names the folder (GetTempPathW reads it
// first), and a private file's access list lets in nobody but its owner.
#include "TempFolder.h"

#include "platform/win32/WideString.h"

#include <windows.h>
#include <aclapi.h>

std::optional<std::string> tempFolderVariable()
{
    wchar_t value[4096] = {};
    const DWORD length = GetEnvironmentVariableW(L"TMP", value, 4096);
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
    // Opened sharing everything, as a held temporary file asks of whoever opens it.
    const HANDLE file = CreateFileW(Platform::toWide(path).c_str(), READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD read = GetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                                       nullptr, &descriptor);
    CloseHandle(file);
    if (read != ERROR_SUCCESS)
        return false;
    // The user, and the system, which can open anything anyway (Wine reports
    // its access list from the file's Unix mode: 0600 gives these two).
    unsigned char systemSid[SECURITY_MAX_SID_SIZE] = {};
    DWORD systemSize = sizeof systemSid;
    CreateWellKnownSid(WinLocalSystemSid, nullptr, systemSid, &systemSize);
    bool userAllowed = false;
    bool othersAllowed = acl == nullptr; // no list at all lets everyone in
    for (WORD i = 0; acl && i < acl->AceCount; ++i)
    {
        void* ace = nullptr;
        if (!GetAce(acl, i, &ace))
            return false;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        if (EqualSid(&allowed->SidStart, reinterpret_cast<TOKEN_USER*>(user)->User.Sid))
            userAllowed = true;
        else if (!EqualSid(&allowed->SidStart, systemSid))
            othersAllowed = true;
    }
    LocalFree(descriptor);
    return userAllowed && !othersAllowed;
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
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}
