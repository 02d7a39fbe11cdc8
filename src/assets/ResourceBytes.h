// The bytes of one embedded resource, with the game's failure messages.
#pragma once

#include <cstddef>

/// Read-only bytes of an embedded resource, valid for the whole process.
struct ResourceBytes
{
    const unsigned char* data = nullptr; ///< first byte
    std::size_t size = 0;                ///< number of bytes
};

/// Looks up resource `id`. Throws std::runtime_error with "Failed to find resource.",
/// "Size of resource is 0." (after showing it in a message box), "Failed to load
/// resource." or "Failed to lock resource." at the first step that yields nothing.
ResourceBytes loadResourceBytes(int id);
