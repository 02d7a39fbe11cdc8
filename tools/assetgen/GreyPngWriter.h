// A minimal PNG writer for 8-bit greyscale pictures. sf::Image only writes
// RGBA, so the few pictures that must be plain grey go through this instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Art
{

/// Writes `grey` (width * height bytes, row by row) as a PNG of colour type 0,
/// bit depth 8, compressed with stored deflate blocks; throws
/// std::runtime_error when the file cannot be written.
void writeGreyPng(const std::string& path, unsigned width, unsigned height, const std::vector<std::uint8_t>& grey);

/// CRC-32 of the PNG chunks (polynomial 0xEDB88320).
std::uint32_t pngCrc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
/// Adler-32 checksum that closes a zlib stream.
std::uint32_t adler32(const std::vector<std::uint8_t>& data);

} // namespace Art
