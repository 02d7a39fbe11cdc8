// Read-only access to the resources linked into the executable: our stand-in
// for the Windows resource calls. The bytes stay valid for the whole process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform
{

/// One entry of a resource table; a table ends with an entry of id 0.
struct ResourceEntry
{
    std::int64_t id;          ///< resource id
    const unsigned char* data; ///< first byte
    std::uint64_t size;       ///< size in bytes
};

/// The entry of resource `id` (taken modulo 65536), or null when there is none.
const ResourceEntry* findResource(int id);
/// The size in bytes of a found resource.
std::size_t sizeofResource(const ResourceEntry* entry);
/// Makes a found resource available; null when `entry` is null.
const ResourceEntry* loadResource(const ResourceEntry* entry);
/// The address of the first byte of a loaded resource; null when `entry` is null.
const unsigned char* lockResource(const ResourceEntry* entry);

/// Installs a table that is searched before the embedded one (null removes it).
/// Lets tests supply resources the game does not ship, such as an empty one.
void setExtraResources(const ResourceEntry* table);

} // namespace Platform
