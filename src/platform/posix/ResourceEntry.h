// The table of resources the build links into the Linux executable, and a
// second table tests can put in front of it.
#pragma once

#include "platform/Resources.h"

#include <cstdint>

namespace Platform
{

/// One entry of a resource table; a table ends with an entry of id 0.
struct ResourceEntry
{
    std::int64_t id;           ///< resource id
    const unsigned char* data; ///< first byte
    std::uint64_t size;        ///< size in bytes
};

/// Installs a table that is searched before the embedded one (null removes it).
/// Lets tests supply resources the game does not ship, such as an empty one.
void setExtraResources(const ResourceEntry* table);

} // namespace Platform
