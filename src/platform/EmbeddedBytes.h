// A span of bytes carried in the executable: a resource or the window's icon.
#pragma once

#include <cstddef>

namespace Platform
{

/// Read-only bytes embedded in the executable; they stay valid for the whole process.
struct EmbeddedBytes
{
    const unsigned char* data = nullptr; ///< first byte
    std::size_t size = 0;                ///< size in bytes
};

} // namespace Platform
