#include "platform/WindowIcon.h"

#include <windows.h>

namespace Platform
{

// The window's picture is raw data under a name of its own, so the numbered
// resources stay exactly the game's catalogue.
EmbeddedBytes windowIconPng()
{
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(self, L"VELMORA_WINDOW_ICON", RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {nullptr, 0};
    return {static_cast<const unsigned char*>(bytes), static_cast<std::size_t>(SizeofResource(self, found))};
}

} // namespace Platform
