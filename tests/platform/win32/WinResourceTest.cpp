// The Windows resources as the resource compiler left them in the executable:
// raw data under language 1053, the icon groups, and the message box of an
// empty resource (the tests' executable carries an empty resource, 900).
#include "app/FatalError.h"
#include "assets/ResourceBytes.h"

#include "ErrorOf.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr WORD kSwedish = MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH); // 1053

TEST(WinResources, EveryCatalogueIdIsRawDataUnderLanguage1053)
{
    const HMODULE self = GetModuleHandleW(nullptr);
    for (int id : Res::All)
    {
        SCOPED_TRACE(id);
        const HRSRC found = FindResourceExW(self, RT_RCDATA, MAKEINTRESOURCEW(id), kSwedish);
        ASSERT_NE(found, nullptr);
        // The game's own lookup, which names no language, reaches the same bytes.
        const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
        EXPECT_EQ(LockResource(LoadResource(self, found)), bytes.data);
        EXPECT_EQ(SizeofResource(self, found), bytes.size);
    }
}

#pragma pack(push, 2)
struct GroupIconEntry
{
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD iconId;
};
struct GroupIcon
{
    WORD reserved;
    WORD type;
    WORD count;
    GroupIconEntry entries[1];
};
#pragma pack(pop)

TEST(WinResources, IconGroups107And108Hold256To16PixelImagesIn32BitColour)
{
    const HMODULE self = GetModuleHandleW(nullptr);
    for (int group : {107, 108})
    {
        SCOPED_TRACE(group);
        const HRSRC found = FindResourceExW(self, RT_GROUP_ICON, MAKEINTRESOURCEW(group), kSwedish);
        ASSERT_NE(found, nullptr);
        const auto* icon = static_cast<const GroupIcon*>(LockResource(LoadResource(self, found)));
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->type, 1);
        std::vector<int> sizes;
        for (int i = 0; i < icon->count; ++i)
        {
            const GroupIconEntry& e = icon->entries[i];
            // 256 is written as 0.
            const int size = e.width == 0 ? 256 : e.width;
            sizes.push_back(size);
            EXPECT_EQ(e.height, e.width);
            EXPECT_EQ(e.bitCount, 32);
            // Each image is there, and the system can make an icon of it.
            const HRSRC image = FindResourceW(self, MAKEINTRESOURCEW(e.iconId), RT_ICON);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(SizeofResource(self, image), e.bytes);
            auto* bits = static_cast<BYTE*>(LockResource(LoadResource(self, image)));
            // The large one is a PNG file, as Windows keeps 256-pixel icons; the rest are bitmaps.
            const bool png = e.bytes > 8 && std::memcmp(bits, "\x89PNG\r\n\x1a\n", 8) == 0;
            EXPECT_EQ(png, size == 256);
            const HICON handle = CreateIconFromResourceEx(bits, e.bytes, TRUE, 0x00030000, 0, 0, 0);
            EXPECT_NE(handle, nullptr);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(handle, &info));
            BITMAP colour{};
            GetObjectW(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, size);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(handle);
        }
        EXPECT_EQ(sizes, (std::vector<int>{64, 32, 24, 16, 256, 48}));
    }
}

// What a user would see of one message box: its caption and its text.
struct SeenBox
{
    std::wstring caption;
    std::wstring text;
};

BOOL CALLBACK collectText(HWND child, LPARAM seen)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") == 0)
    {
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        reinterpret_cast<SeenBox*>(seen)->text += text;
    }
    return TRUE;
}

// Waits for the message box captioned "ERROR", notes what it shows and presses OK.
void answerErrorBox(SeenBox& seen, std::atomic<bool>& done)
{
    for (int tick = 0; tick < 300 && !done; ++tick)
    {
        const HWND box = FindWindowW(L"#32770", L"ERROR");
        if (box)
        {
            wchar_t caption[64] = {};
            GetWindowTextW(box, caption, 64);
            seen.caption = caption;
            EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&seen));
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return;
        }
        Sleep(50);
    }
}

TEST(WinResources, EmptyResourceShowsTheErrorBoxThenFails)
{
    SeenBox seen;
    std::atomic<bool> done{false};
    std::thread user(answerErrorBox, std::ref(seen), std::ref(done));
    std::string message;
    try
    {
        loadResourceBytes(EmptyResource);
    }
    catch (const std::runtime_error& e)
    {
        message = e.what();
    }
    done = true;
    user.join();
    EXPECT_EQ(message, "Size of resource is 0.");
    EXPECT_EQ(seen.caption, L"ERROR");
    EXPECT_NE(seen.text.find(L"Size of resource is 0."), std::wstring::npos);
}

// Presses OK on every message box that shows until `done`, noting its caption.
void answerAllBoxes(std::vector<std::wstring>& captions, std::atomic<bool>& done)
{
    while (!done)
    {
        const HWND box = FindWindowW(L"#32770", nullptr);
        if (box && IsWindowVisible(box))
        {
            wchar_t caption[64] = {};
            GetWindowTextW(box, caption, 64);
            captions.push_back(caption);
            SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // One box is one caption, however long it takes to go.
            for (int tick = 0; tick < 100 && IsWindow(box) && IsWindowVisible(box); ++tick)
                Sleep(10);
        }
        Sleep(20);
    }
}

// The player's whole way through an empty resource: its "ERROR" box, then the
// game's last word, which adds no box of its own.
TEST(WinResources, EmptyResourceEndsTheGameWithOneBoxOnly)
{
    std::vector<std::wstring> captions;
    std::atomic<bool> done{false};
    std::thread user(answerAllBoxes, std::ref(captions), std::ref(done));
    const std::string message = errorOf([] { loadResourceBytes(EmptyResource); });
    reportFatalError(message);
    Sleep(500);
    done = true;
    user.join();
    EXPECT_EQ(message, "Size of resource is 0.");
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"ERROR"}));
}

} // namespace
