// The music's temporary files on Windows: the system deletes them as the game
// ends, however it ends (a crash; TerminateProcess, which is what Task
// Manager's End task and a logoff do; ExitProcess from a library), and nobody
// else may write or delete them while the game holds them. A game is played
// by a child process of this program, as the real game is one.
#include "assets/MusicLibrary.h"
#include "platform/TempFile.h"
#include "platform/win32/WideString.h"
#include "resources/ResourceIds.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

namespace
{

using WinMusicFiles = TempFolderTest;
using WinTempFiles = TempFolderTest;

const wchar_t* const EndingVariable = L"VELMORA_TEST_ENDING";
constexpr DWORD kKilledCode = 9;

struct Ending
{
    const char* name;
    DWORD code;           ///< the exit code the game must end with
    void (*fromInside)(); ///< what the game does to itself; null when ended from outside
};

const Ending endings[] = {
    {"a crash", static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION),
     [] { RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr); }},
    {"TerminateProcess from outside", kKilledCode, nullptr},
    {"ExitProcess from a library", 7, [] { ExitProcess(7); }},
};

std::wstring variable(const wchar_t* name)
{
    wchar_t value[64] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 64);
    return length > 0 && length < 64 ? value : L"";
}

// Runs the test below again as a game in a child process of this program,
// which ends as `ending` says; one ended from outside is terminated once
// `copies` counts both of its files. Returns the child's exit code, or -1
// when it could not run or hung.
DWORD playInChild(const Ending& ending, const std::function<std::size_t()>& copies)
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --gtest_filter=WinMusicFiles.EveryEndDeletesTheCopies";
    const std::wstring child = Platform::toWide(ChildVariable);
    SetEnvironmentVariableW(child.c_str(), L"1");
    SetEnvironmentVariableW(EndingVariable, std::to_wstring(&ending - endings).c_str());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION game = {};
    const BOOL started = CreateProcessW(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &game);
    SetEnvironmentVariableW(child.c_str(), nullptr);
    SetEnvironmentVariableW(EndingVariable, nullptr);
    if (!started)
        return static_cast<DWORD>(-1);
    if (!ending.fromInside)
    {
        for (int tick = 0; tick < 600; ++tick)
        {
            if (copies() == 2)
            {
                TerminateProcess(game.hProcess, kKilledCode);
                break;
            }
            if (WaitForSingleObject(game.hProcess, 50) == WAIT_OBJECT_0)
                break;
        }
    }
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(game.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(game.hProcess, &code);
    else
        TerminateProcess(game.hProcess, 99);
    CloseHandle(game.hThread);
    CloseHandle(game.hProcess);
    return code;
}

TEST_F(WinMusicFiles, EveryEndDeletesTheCopies)
{
    const std::wstring index = variable(EndingVariable);
    if (!index.empty())
    {
        // The game: both tracks open and one playing, then the ending.
        MusicLibrary music;
        music.loadTrack(Res::TitleTheme);
        music.loadTrack(Res::AttemptTheme);
        music.tracks.at(Res::TitleTheme).play();
        if (entries().size() != 2)
            ExitProcess(3);
        const Ending& ending = endings[std::stoi(index)];
        if (ending.fromInside)
            ending.fromInside();
        Sleep(INFINITE);
    }
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        EXPECT_EQ(playInChild(ending, [this] { return entries().size(); }), ending.code);
        EXPECT_TRUE(entries().empty());
    }
}

// ---------------------------------------------------------------- TempFile

TEST_F(WinTempFiles, AHeldFileCanBeReadByNameButNotWrittenOrDeleted)
{
    Platform::TempFile file = Platform::createTempFile(dir, "held", 4);
    ASSERT_NE(file.path(), "");
    const std::wstring path = Platform::toWide(file.path());
    EXPECT_EQ(fileBytes(file.path()), "held");
    const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE)
        CloseHandle(writer);
    EXPECT_FALSE(DeleteFileW(path.c_str()));
    EXPECT_EQ(fileBytes(file.path()), "held");

    // A reader that outlasts the holder keeps the file until it lets go.
    const HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    file.release();
    char bytes[8] = {};
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(reader, bytes, sizeof bytes, &got, nullptr));
    EXPECT_EQ(std::string(bytes, got), "held");
    CloseHandle(reader);
    EXPECT_TRUE(entries().empty());
}

TEST_F(WinTempFiles, DirectoryIsWhatGetTempPathWGives)
{
    struct Case
    {
        std::string tmp;
        std::string expected;
    };
    const std::string bare = dir.substr(0, dir.size() - 1);
    const Case cases[] = {
        {bare, dir},
        {dir, dir},
        {dir + std::string(3000, 'x'), ""}, // longer than the game takes: none
    };
    for (const Case& c : cases)
    {
        setTempFolderVariable(c.tmp);
        EXPECT_EQ(Platform::tempDirectory(), c.expected) << c.tmp.size();
    }
}

} // namespace
