/*
 * Converts text between UTF-8 and UTF-16, each way in two system calls: one counts the units
 * needed, the next fills them in.
 */
#include "platform/win32/WideString.h"

#include <windows.h>

namespace Platform
{

std::wstring toWide(const std::string& text)
{
    // A length of zero makes the system call fail, so empty text returns first.
    if (text.empty())
        return std::wstring();
    const int length = static_cast<int>(text.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, &wide[0], count);
    return wide;
}

std::string toUtf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    // The explicit length keeps a terminating null out of the count.
    const int count = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &narrow[0], count, nullptr, nullptr);
    return narrow;
}

} // namespace Platform
