// Where Windows keeps the settings: %APPDATA%\Velmora\, or the roaming
// application data folder when the variable is missing; and the new file a
// game ended by force leaves.
#include "platform/SettingsStore.h"
#include "platform/win32/WideString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{

std::optional<std::wstring> appData()
{
    const wchar_t* value = _wgetenv(L"APPDATA");
    return value ? std::optional<std::wstring>(value) : std::nullopt;
}

void setAppData(const std::optional<std::wstring>& value)
{
    _wputenv_s(L"APPDATA", value ? value->c_str() : L"");
}

TEST(SettingsFolderWindows, IsTheUsersRoamingApplicationData)
{
    const std::optional<std::wstring> old = appData();
    setAppData(std::wstring(L"C:\\Users\\Jos\u00e9\\AppData\\Roaming"));
    EXPECT_EQ(Platform::settingsFolder(), "C:\\Users\\Jos\xC3\xA9\\AppData\\Roaming\\Velmora\\");
    setAppData(std::wstring(L"D:\\Data\\"));
    EXPECT_EQ(Platform::settingsFolder(), "D:\\Data\\Velmora\\");
    // Unset: the system's own answer.
    setAppData(std::nullopt);
    const std::string fallback = Platform::settingsFolder();
    setAppData(old);
    ASSERT_GT(fallback.size(), std::string("C:\\Velmora\\").size()) << fallback;
    EXPECT_EQ(fallback.substr(1, 2), ":\\");
    EXPECT_EQ(fallback.substr(fallback.size() - 9), "\\Velmora\\");
}

using SettingsStoreWindowsTest = TempFolderTest;

TEST_F(SettingsStoreWindowsTest, OnlyADeadGamesNewFileIsTakenAway)
{
    const std::string path = dir + "settings.ini";
    writeFile(path, "music_volume = 30\r\n");
    writeFile(path + ".new", "music_vol");
    // A running game holds its new file open as it writes it, shared for the rename alone.
    const HANDLE held = CreateFileW(Platform::toWide(path + ".new").c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Platform::removeLeftoverNewFile(path);
    CloseHandle(held);
    EXPECT_EQ(fileBytes(path + ".new"), "music_vol") << "a running game's new file was taken";
    Platform::removeLeftoverNewFile(path);
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

} // namespace
