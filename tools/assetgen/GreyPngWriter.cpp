/*
 * Builds a whole greyscale PNG in memory and then writes it out in one go. The rows are copied
 * with a filter byte in front of each, wrapped as a zlib stream and stored as the one IDAT chunk
 * between IHDR and IEND. Adler-32 covers the rows before wrapping, while CRC-32 covers each
 * finished chunk.
 */
#include "GreyPngWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace Art
{

namespace
{

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void putChunk(std::vector<std::uint8_t>& png, const char type[4], const std::vector<std::uint8_t>& body)
{
    putU32(png, static_cast<std::uint32_t>(body.size()));
    // The CRC covers type and body but not the length. The start is kept as an index because the
    // inserts may reallocate the buffer.
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    putU32(png, pngCrc32(png.data() + typeAt, png.size() - typeAt));
}

// Stored blocks keep the writer tiny; the pictures are small enough that
// compression does not matter.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t at = 0;
    // Runs once even for empty input, since the stream needs a final block. 70000 bytes give
    // blocks of 65535 and 4465, with the last flag only on the second.
    do
    {
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(len & 0xFF));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        z.push_back(static_cast<std::uint8_t>(~len & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~len >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    } while (at < raw.size());
    putU32(z, adler32(raw));
    return z;
}

} // namespace

// Inverting on entry and exit lets an earlier result be passed as crc to continue over the next
// piece of data.
std::uint32_t pngCrc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        // The subtraction yields all ones when the low bit is set, else zero, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data)
    {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void writeGreyPng(const std::string& path, unsigned width, unsigned height, const std::vector<std::uint8_t>& grey)
{
    if (grey.size() != static_cast<std::size_t>(width) * height)
        throw std::runtime_error("grey picture size mismatch for " + path);

    // Every scanline starts with filter type 0 (none).
    std::vector<std::uint8_t> raw;
    raw.reserve((width + 1u) * height);
    for (unsigned y = 0; y < height; ++y)
    {
        raw.push_back(0);
        const auto row = grey.begin() + static_cast<std::ptrdiff_t>(y * width);
        raw.insert(raw.end(), row, row + width);
    }

    std::vector<std::uint8_t> header;
    putU32(header, width);
    putU32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0}); // depth 8, grey, deflate, no filter set, no interlace

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibStored(raw));
    putChunk(png, "IEND", {});

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also leaves the stream in a failed state, so this test covers both opening and
    // writing.
    if (!file)
        throw std::runtime_error("could not write " + path);
}

} // namespace Art
