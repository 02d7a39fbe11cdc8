// The picture the window shows as its icon, carried in the executable next to
// the resources but outside their catalogue.
#pragma once

#include <cstddef>

namespace Platform
{

/// Bytes of an embedded file; they stay valid for the whole process.
struct EmbeddedBytes
{
    const unsigned char* data; ///< first byte
    std::size_t size;          ///< size in bytes
};

/// The window icon as a PNG file (64 x 64, 8-bit RGBA).
EmbeddedBytes windowIconPng();

} // namespace Platform
