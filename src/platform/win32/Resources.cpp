/*
 * Reads numbered raw-data resources from the running program's own module, in a chain: an id gives
 * an entry, the entry gives a size and a loaded handle, and the handle gives the bytes. A null
 * from one step comes out of the next as null or zero.
 */
#include "platform/Resources.h"

#include <windows.h>

// The handles of the Windows resource calls pass through the game as the
// platform's opaque ResourceEntry and LoadedResource.
namespace Platform
{
namespace
{
HMODULE executable()
{
    return GetModuleHandleW(nullptr);
}
} // namespace

const ResourceEntry* findResource(int id)
{
    // Only the low 16 bits count: 65537 looks up resource 1.
    const WORD key = static_cast<WORD>(static_cast<unsigned>(id) & 0xFFFFu);
    return reinterpret_cast<const ResourceEntry*>(FindResourceW(executable(), MAKEINTRESOURCEW(key), RT_RCDATA));
}

std::size_t sizeofResource(const ResourceEntry* entry)
{
    if (!entry)
        return 0;
    return SizeofResource(executable(), reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry)));
}

const LoadedResource* loadResource(const ResourceEntry* entry)
{
    if (!entry)
        return nullptr;
    return reinterpret_cast<const LoadedResource*>(
        LoadResource(executable(), reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry))));
}

const unsigned char* lockResource(const LoadedResource* loaded)
{
    if (!loaded)
        return nullptr;
    return static_cast<const unsigned char*>(LockResource(reinterpret_cast<HGLOBAL>(const_cast<LoadedResource*>(loaded))));
}

} // namespace Platform
