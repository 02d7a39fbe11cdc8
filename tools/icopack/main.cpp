// Packs PNG pictures into a Windows icon file, one image per picture in the
// order given: a 32-bit bitmap (BGRA with its alpha, plus the 1-bit mask older
// readers want), or for 256 x 256 the PNG file itself, as Windows keeps its
// large icons (a bitmap of that size would be 256 KiB).
// Usage: velmora-icopack <out.ico> <picture.png>...
#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

void put16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void put32(Bytes& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The image as an icon stores it: a bitmap header that counts the mask in the
// height, the pixels bottom row first, then the mask (set where transparent).
Bytes iconImage(const sf::Image& picture)
{
    const unsigned w = picture.getSize().x;
    const unsigned h = picture.getSize().y;
    const unsigned maskRow = (w + 31) / 32 * 4;
    Bytes out;
    put32(out, 40);
    put32(out, w);
    put32(out, 2 * h);
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, w * h * 4 + maskRow * h);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (unsigned row = h; row-- > 0;)
        for (unsigned x = 0; x < w; ++x)
        {
            const sf::Color c = picture.getPixel(x, row);
            out.insert(out.end(), {c.b, c.g, c.r, c.a});
        }
    for (unsigned row = h; row-- > 0;)
    {
        Bytes bits(maskRow, 0);
        for (unsigned x = 0; x < w; ++x)
            if (picture.getPixel(x, row).a == 0)
                bits[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

/// The bytes of the file at `path`, empty when it cannot be read.
Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: velmora-icopack <out.ico> <picture.png>...\n";
        return 2;
    }
    std::vector<sf::Image> pictures(static_cast<std::size_t>(argc - 2));
    for (int i = 2; i < argc; ++i)
    {
        sf::Image& p = pictures[static_cast<std::size_t>(i - 2)];
        if (!p.loadFromFile(argv[i]) || p.getSize().x > 256 || p.getSize().y > 256)
        {
            std::cerr << "velmora-icopack: " << argv[i] << " is not a picture of at most 256 x 256\n";
            return 1;
        }
    }

    Bytes directory;
    put16(directory, 0);
    put16(directory, 1); // an icon, not a cursor
    put16(directory, static_cast<unsigned>(pictures.size()));
    Bytes images;
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        const sf::Image& p = pictures[i];
        const Bytes image = p.getSize().x == 256 ? fileBytes(argv[i + 2]) : iconImage(p);
        directory.push_back(static_cast<unsigned char>(p.getSize().x & 0xFF)); // 256 is written as 0
        directory.push_back(static_cast<unsigned char>(p.getSize().y & 0xFF));
        directory.push_back(0); // no palette
        directory.push_back(0);
        put16(directory, 1);
        put16(directory, 32);
        put32(directory, static_cast<std::uint32_t>(image.size()));
        put32(directory, offset);
        offset += static_cast<std::uint32_t>(image.size());
        images.insert(images.end(), image.begin(), image.end());
    }

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(directory.data()), static_cast<std::streamsize>(directory.size()));
    out.write(reinterpret_cast<const char*>(images.data()), static_cast<std::streamsize>(images.size()));
    if (!out)
    {
        std::cerr << "velmora-icopack: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
