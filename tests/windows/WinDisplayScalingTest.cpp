// High-DPI displays: the manifest declares the process DPI-unaware, so that
// Windows scales the game's window to the desktop's scaling. The graphics
// library declares the process DPI-aware when it makes its first window; once
// the manifest has set the awareness, that call and every later one fail.
#include <SFML/Window/Window.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{

const wchar_t* const kChildVariable = L"VELMORA_DPI_CHILD";

// What the fresh process found, as its exit code.
enum ChildResult : DWORD
{
    Unaware = 0,        ///< nothing could change the awareness; the window has its size
    AwarenessOpen = 2,  ///< before any window, the awareness could still be set
    MadeAware = 3,      ///< the library's window made the process system-DPI-aware
    WrongSize = 4       ///< the window is not 640 x 400 in the process's pixels
};

// Runs this test's body in a fresh process of this program, where no window
// of the library has been made yet; returns its exit code (99 when it hung).
DWORD runFreshProcess(const wchar_t* testName)
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --gtest_filter=" + testName;
    SetEnvironmentVariableW(kChildVariable, L"1");
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    const BOOL started =
        CreateProcessW(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableW(kChildVariable, nullptr);
    if (!started)
        return 98;
    DWORD code = 99;
    if (WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(child.hProcess, &code);
    else
        TerminateProcess(child.hProcess, 99);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return code;
}

TEST(WinDisplayScaling, TheManifestKeepsTheGraphicsLibraryFromMakingTheProcessDpiAware)
{
    if (GetEnvironmentVariableW(kChildVariable, nullptr, 0) > 0)
    {
        // Before any window: the manifest has spoken, so no call can change the awareness.
        if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE) ||
            GetLastError() != ERROR_ACCESS_DENIED)
            ExitProcess(AwarenessOpen);
        sf::Window window(sf::VideoMode(640, 400), "Velmora", sf::Style::Titlebar | sf::Style::Close);
        // Windows answers "unaware"; Wine, which scales no window, answers per-monitor for every process.
        if (GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) == DPI_AWARENESS_SYSTEM_AWARE)
            ExitProcess(MadeAware);
        RECT client{};
        if (!GetClientRect(window.getSystemHandle(), &client) || client.right - client.left != 640 ||
            client.bottom - client.top != 400)
            ExitProcess(WrongSize);
        ExitProcess(Unaware);
    }
    EXPECT_EQ(runFreshProcess(L"WinDisplayScaling.TheManifestKeepsTheGraphicsLibraryFromMakingTheProcessDpiAware"),
              static_cast<DWORD>(Unaware));
}

} // namespace
