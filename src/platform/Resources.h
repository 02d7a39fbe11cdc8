// Read-only access to the resources linked into the executable, in the four
// steps of the Windows resource calls. What a found or loaded resource is
// belongs to the platform; callers only pass the handles on.
#pragma once

#include <cstddef>

namespace Platform
{

/// A found resource (opaque).
struct ResourceEntry;
/// A loaded resource (opaque).
struct LoadedResource;

/// The resource `id` (taken modulo 65536), or null when there is none.
const ResourceEntry* findResource(int id);
/// The size in bytes of a found resource.
std::size_t sizeofResource(const ResourceEntry* entry);
/// Makes a found resource available; null when `entry` is null or loading fails.
const LoadedResource* loadResource(const ResourceEntry* entry);
/// The address of the first byte of a loaded resource; null when `loaded` is null.
const unsigned char* lockResource(const LoadedResource* loaded);

} // namespace Platform
