// Reads a message box the way a player sees it, for the checks under Wine:
// waits for a dialog window with the given caption, then prints its caption,
// the lines of its text and its buttons in UTF-8, one "what: text" a line.
// Usage: box_text.exe <caption> <seconds to wait>. Exit 0 when a box was
// found, 1 when none came.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring windowText(HWND window)
{
    wchar_t text[4096] = {};
    GetWindowTextW(window, text, 4096);
    return text;
}

BOOL CALLBACK printChild(HWND child, LPARAM)
{
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (lstrcmpiW(className, L"Button") == 0)
        std::printf("button: %s\n", utf8(windowText(child)).c_str());
    else if (lstrcmpiW(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON)
        std::printf("icon: %s\n", SendMessageW(child, STM_GETICON, 0, 0) ? "yes" : "none");
    else if (lstrcmpiW(className, L"Static") == 0)
    {
        // One printed line for each line of the text.
        std::string text = utf8(windowText(child));
        std::size_t start = 0;
        while (start <= text.size())
        {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::printf("text: %s\n", line.c_str());
            start = end + 1;
        }
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: box_text.exe <caption> <seconds>\n");
        return 2;
    }
    const int tenths = _wtoi(argv[2]) * 10;
    for (int tick = 0; tick <= tenths; ++tick)
    {
        const HWND box = FindWindowW(L"#32770", argv[1]);
        if (box && IsWindowVisible(box))
        {
            std::printf("caption: %s\n", utf8(windowText(box)).c_str());
            EnumChildWindows(box, printChild, 0);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
