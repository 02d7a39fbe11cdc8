// Where Windows keeps the settings: %APPDATA%\Velmora\, or the roaming
// application data folder when the variable is missing.
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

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

} // namespace
