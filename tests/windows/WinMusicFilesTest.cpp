// The music tracks and their temporary files on Windows. Every test points
// TMP at a fresh folder of its own inside the real temporary folder, so it
// sees every file the game leaves; folder names hold non-ASCII characters, as
// the temporary folders of users named "Jörg" or "日本" do.
#include "assets/MusicLibrary.h"
#include "assets/ResourceBytes.h"
#include "platform/TempFile.h"
#include "platform/win32/WideString.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cwctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Checks the music library and the temporary file functions against real files. The fixture gives
// each test a folder and points TMP at it; the tests then list that folder to see which copies
// were made and which are gone. Folder and crash switch travel in environment variables, so a
// child process started by the crash test works in its parent's folder. An unset, empty or
// overlong variable reads as an empty string here.
std::wstring variable(const wchar_t* name)
{
    wchar_t value[4096] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 4096);
    return length > 0 && length < 4096 ? value : L"";
}

// Empties the folder depth first, because RemoveDirectoryW takes only an empty one. A folder that
// does not exist is no error: the search fails and nothing is deleted.
void removeTree(const std::wstring& dir)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring name = found.cFileName;
            // Following these two entries would recurse into the same folder or climb into its
            // parent.
            if (name == L"." || name == L"..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(dir + L"\\" + name);
            else
                DeleteFileW((dir + L"\\" + name).c_str());
        } while (FindNextFileW(search, &found));
        // An open search keeps hold of the folder, so it is closed before the folder is removed.
        FindClose(search);
    }
    RemoveDirectoryW(dir.c_str());
}

class PrivateTempFolder : public testing::Test
{
protected:
    /// Makes the fresh folder "<system temp>velmora <run> <name>" and points TMP at it.
    /// A death test's child process inherits the folders' prefix, so it uses the same ones.
    void use(const std::wstring& name)
    {
        // The prefix is worked out once and kept in the environment. A later use() would otherwise
        // get the current test folder from GetTempPathW, since TMP points there by then, and nest
        // the new folder inside it. Process 1234 gives "velmora 1234 music", and its child keeps
        // 1234 despite having another process id.
        std::wstring prefix = variable(L"VELMORA_TEST_FOLDERS");
        if (prefix.empty())
        {
            wchar_t system[MAX_PATH + 1] = {};
            GetTempPathW(MAX_PATH + 1, system);
            prefix = std::wstring(system) + L"velmora " + std::to_wstring(GetCurrentProcessId()) + L" ";
            SetEnvironmentVariableW(L"VELMORA_TEST_FOLDERS", prefix.c_str());
        }
        dir = prefix + name;
        removeTree(dir);
        // A failed assertion leaves only use(), with TMP still unchanged.
        ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
        SetEnvironmentVariableW(L"TMP", dir.c_str());
    }

    void SetUp() override
    {
        // Must come before use(), which overwrites TMP.
        m_oldTmp = variable(L"TMP");
        use(L"music");
    }

    void TearDown() override
    {
        // A null value removes TMP again when there was none to restore.
        SetEnvironmentVariableW(L"TMP", m_oldTmp.empty() ? nullptr : m_oldTmp.c_str());
        removeTree(dir);
    }

    /// Names of everything in the test folder.
    std::vector<std::wstring> entries() const
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

    std::wstring dir;

private:
    std::wstring m_oldTmp;
};

using WinMusicFiles = PrivateTempFolder;
using WinTempFile = PrivateTempFolder;

// Sharing read, write and delete lets this open a copy that a track still holds open. A file that
// cannot be opened reads as empty.
std::string fileBytes(const std::wstring& path)
{
    std::string bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

std::string resourceBytes(int id)
{
    const ResourceBytes bytes = loadResourceBytes(id);
    // The explicit size keeps zero bytes, which would otherwise end the string early.
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

// "MIR", hexadecimal digits, ".TMP" in either case: the names GetTempFileNameW forms.
bool isTempName(const std::wstring& name)
{
    // Prefix and ending take 7 characters, so a name needs at least 8 to have a digit. In
    // "MIR1A2B.TMP" the loop checks positions 3 to 6.
    if (name.size() <= 7 || _wcsnicmp(name.c_str(), L"MIR", 3) != 0
        || _wcsicmp(name.c_str() + name.size() - 4, L".TMP") != 0)
        return false;
    for (std::size_t i = 3; i < name.size() - 4; ++i)
        if (!std::iswxdigit(name[i]))
            return false;
    return true;
}

// ---------------------------------------------------------------- MusicLibrary

TEST_F(WinMusicFiles, TracksStreamFromNewCopiesInAFolderOfAnyNameUntilReleased)
{
    // SFML opens files by narrow name, in the ANSI code page: "日本" cannot be
    // spelt there on a Western system, so only our own stream opens it.
    for (const wchar_t* name : {L"plain", L"J\u00f6rg", L"\u65e5\u672c"})
    {
        SCOPED_TRACE(Platform::toUtf8(name));
        use(name);
        MusicLibrary music;
        ASSERT_EQ(errorOf([&] {
                      music.loadTrack(115);
                      music.loadTrack(147);
                  }),
                  "");
        const std::vector<std::wstring> names = entries();
        ASSERT_EQ(names.size(), 2u);
        for (int id : {115, 147})
        {
            SCOPED_TRACE(id);
            const std::wstring path = Platform::toWide(music.tempPaths.at(id));
            // Comparing one character past the folder's name includes the backslash, so a sibling
            // folder whose name merely starts the same does not match.
            EXPECT_EQ(path.substr(0, dir.size() + 1), dir + L"\\");
            EXPECT_TRUE(isTempName(path.substr(dir.size() + 1))) << Platform::toUtf8(path);
            EXPECT_EQ(fileBytes(path), resourceBytes(id));
            const sf::Music& track = music.tracks.at(id);
            EXPECT_TRUE(track.getLoop());
            EXPECT_EQ(track.getSampleRate(), 44100u);
            EXPECT_GE(track.getDuration(), sf::seconds(60.f));
        }
        // Started so that releaseAll() has to delete the copy of a track that is playing.
        music.tracks.at(115).play();
        EXPECT_EQ(music.tracks.at(115).getStatus(), sf::Music::Playing);
        music.releaseAll();
        EXPECT_TRUE(entries().empty());
        // TearDown removes only the folder named by `dir` at the end, so each round clears its
        // own.
        removeTree(dir);
    }
}

TEST_F(WinMusicFiles, ReloadingMakesANewCopyAndDeletesTheOldOne)
{
    // Windows deletes no file that is still open: the old copy goes only
    // because the track let go of it first.
    {
        // The library lives in this inner block, so its destructor has run by the time the folder
        // is checked for leftovers.
        MusicLibrary music;
        music.loadTrack(147);
        const std::string firstPath = music.tempPaths.at(147);
        sf::Music& second = music.loadTrack(147);
        const std::string secondPath = music.tempPaths.at(147);
        EXPECT_NE(firstPath, secondPath);
        const std::vector<std::wstring> names = entries();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(dir + L"\\" + names[0], Platform::toWide(secondPath));
        second.play();
        EXPECT_EQ(second.getStatus(), sf::Music::Playing);
    }
    EXPECT_TRUE(entries().empty());
}

TEST_F(WinMusicFiles, FailuresThrowAndLeaveNoFileBehind)
{
    struct Case
    {
        const char* what;
        int id;
        std::wstring tmp;
        const char* message;
    };
    // Each case has one thing wrong: the bad ids use the working folder, and the bad folders use
    // 115, a track that loads in the tests above.
    const Case cases[] = {
        {"not audio (a shader source)", 111, dir, "Could not open file"},
        {"no such resource", 116, dir, "Failed to find resource."},
        {"missing temporary folder", 115, dir + L"\\missing", "Resource creation failed!"},
        {"temporary folder longer than 2048 characters", 115, dir + L"\\" + std::wstring(3000, L'x'),
         "Resource creation failed!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetEnvironmentVariableW(L"TMP", c.tmp.c_str());
        MusicLibrary music;
        EXPECT_EQ(errorOf([&] { music.loadTrack(c.id); }), c.message);
        EXPECT_EQ(music.tempPaths.count(c.id), 0u);
        EXPECT_TRUE(entries().empty());
    }
}

// Runs this test again in a child process of this program, with VELMORA_CRASH_CHILD
// set; returns the child's exit code, or -1 when it could not run or hung.
DWORD runAsCrashChild(const wchar_t* testName)
{
    // The child copies the environment when it is created, so the switch is set just around that
    // call. Left set, it would make this process take the child's branch too.
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --gtest_filter=" + testName;
    SetEnvironmentVariableW(L"VELMORA_CRASH_CHILD", L"1");
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    // CreateProcessW may write to the command line, so it gets the string's own buffer rather than
    // a constant.
    const BOOL started = CreateProcessW(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &child);
    SetEnvironmentVariableW(L"VELMORA_CRASH_CHILD", nullptr);
    if (!started)
        return static_cast<DWORD>(-1);
    DWORD code = static_cast<DWORD>(-1);
    // After 60 seconds the child is killed. The 99 is only its own exit code; the caller still
    // gets -1.
    if (WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(child.hProcess, &code);
    else
        TerminateProcess(child.hProcess, 99);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return code;
}

TEST_F(WinMusicFiles, CrashDeletesTheCopies)
{
    if (!variable(L"VELMORA_CRASH_CHILD").empty())
    {
        // The child: a game with both tracks open and one playing, then a crash.
        MusicLibrary music;
        music.loadTrack(115);
        music.loadTrack(147);
        music.tracks.at(115).play();
        // Without both copies in place, an empty folder afterwards would prove nothing. Exit code
        // 3 makes the parent's comparison fail.
        if (entries().size() != 2)
            ExitProcess(3);
        // The exception has to end the process unhandled: its code then becomes the exit code the
        // parent expects.
        RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    }
    EXPECT_EQ(runAsCrashChild(L"WinMusicFiles.CrashDeletesTheCopies"), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    // The child's SetUp emptied and remade this same folder, so its copies would show up here.
    EXPECT_TRUE(entries().empty());
}

// ---------------------------------------------------------------- TempFile

TEST_F(WinTempFile, DirectoryIsWhatGetTempPathWGives)
{
    struct Case
    {
        std::wstring tmp;
        std::wstring expected;
    };
    // With or without a trailing backslash in TMP, the result ends in exactly one.
    const Case cases[] = {
        {dir, dir + L"\\"},
        {dir + L"\\", dir + L"\\"},
        {dir + L"\\" + std::wstring(3000, L'x'), L""}, // longer than the game takes: none
    };
    for (const Case& c : cases)
    {
        SetEnvironmentVariableW(L"TMP", c.tmp.c_str());
        // Prints the length on failure, not a path of over 3000 characters.
        EXPECT_EQ(Platform::toWide(Platform::tempDirectory()), c.expected) << c.tmp.size();
    }
}

TEST_F(WinTempFile, NewFileHoldsAllTheBytes)
{
    // 3 MiB, with the block number added so that neighbouring 4096-byte blocks differ: byte 0 is 0
    // and byte 4096 is 1. A swapped or repeated block then breaks the comparison.
    std::string data(3 << 20, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + i / 4096);
    const std::string folder = Platform::toUtf8(dir + L"\\");
    const std::string first = Platform::createTempFile(folder, data.data(), data.size());
    const std::string second = Platform::createTempFile(folder, "x", 1);
    ASSERT_NE(first, "");
    ASSERT_NE(second, "");
    EXPECT_NE(first, second);
    EXPECT_EQ(fileBytes(Platform::toWide(first)), data);
    EXPECT_EQ(fileBytes(Platform::toWide(second)), "x");

    EXPECT_TRUE(Platform::deleteFile(first));
    // The second delete finds no file, and the one entry left is the second file.
    EXPECT_FALSE(Platform::deleteFile(first));
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(WinTempFile, ExclusiveCreateNeverTouchesWhatIsAlreadyThere)
{
    const std::wstring path = dir + L"\\MIRCHOSEN.TMP";
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        bool isFile;
    };
    const Case cases[] = {
        {"a file",
         [&] {
             const HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
             DWORD written = 0;
             WriteFile(f, "old", 3, &written, nullptr);
             // Opened with no sharing, so it must be closed before fileBytes() can read it.
             CloseHandle(f);
         },
         true},
        {"a folder", [&] { CreateDirectoryW(path.c_str(), nullptr); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.plant();
        EXPECT_EQ(Platform::createExclusiveFile(Platform::toUtf8(path), "new", 3), Platform::CreateResult::Exists);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        // The attributes show that a file is still a file and a folder still a folder.
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0, c.isFile);
        if (c.isFile)
        {
            EXPECT_EQ(fileBytes(path), "old");
        }
        // DeleteFileW fails on a folder and RemoveDirectoryW on a file, so one of the two frees
        // the path for the next case.
        DeleteFileW(path.c_str());
        RemoveDirectoryW(path.c_str());
    }
    // A folder that is not there: nothing to create in, and nothing created.
    EXPECT_EQ(Platform::createTempFile(Platform::toUtf8(dir + L"\\missing\\"), "x", 1), "");
    EXPECT_TRUE(entries().empty());
}

} // namespace
