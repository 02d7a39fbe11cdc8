/*
 * Enlarges a picture one target pixel at a time, and measures how far two pictures differ. For
 * each target pixel, place maps its centre to a reading position on each axis, at fetches the four
 * source pixels around it, and mix blends them channel by channel. The block width is taken from
 * BlockEnlargement, not worked out here.
 */
#include "PlainEnlargement.h"

#include "app/BlockEnlargement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

sf::Image PlainEnlargement::enlarge(const sf::Image& picture, sf::Vector2u size)
{
    const sf::Vector2u source = picture.getSize();
    // The place to read along one axis for target pixel `p`.
    const auto place = [](unsigned p, unsigned length, unsigned from) {
        const double block = BlockEnlargement::blockWidth(static_cast<float>(length) / static_cast<float>(from));
        const double texel = (p + 0.5) * from / length;
        const double offset = texel - std::floor(texel) - 0.5;
        // Offsets within edge of the middle collapse onto it; the rest are stretched by block, so
        // the reading still meets the pixel's border. With block 4, edge is 0.375: offset 0.25
        // reads the middle, 0.45 reads 0.3 past it.
        const double edge = 0.5 - 0.5 / block;
        return std::floor(texel) + (offset - std::clamp(offset, -edge, edge)) * block + 0.5;
    };
    const auto at = [&](int x, int y) {
        return picture.getPixel(static_cast<unsigned>(std::clamp(x, 0, static_cast<int>(source.x) - 1)),
                                static_cast<unsigned>(std::clamp(y, 0, static_cast<int>(source.y) - 1)));
    };
    sf::Image out;
    out.create(size.x, size.y, sf::Color::Black);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
        {
            // Taking off 0.5 puts pixel middles on whole numbers, so the fraction is the far
            // neighbour's weight. At the left border i can be -1, which at clamps to 0.
            const double u = place(x, size.x, source.x) - 0.5;
            const double v = place(y, size.y, source.y) - 0.5;
            const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
            const double a = u - i, b = v - j;
            const sf::Color c00 = at(i, j), c10 = at(i + 1, j), c01 = at(i, j + 1), c11 = at(i + 1, j + 1);
            const auto mix = [&](sf::Uint8 p00, sf::Uint8 p10, sf::Uint8 p01, sf::Uint8 p11) {
                const double top = p00 + a * (p10 - p00), bottom = p01 + a * (p11 - p01);
                return static_cast<sf::Uint8>(std::lround(top + b * (bottom - top)));
            };
            const sf::Color c(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
                              mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a));
            out.setPixel(x, y, c);
        }
    return out;
}

int PlainEnlargement::largestDifference(const sf::Image& a, const sf::Image& b)
{
    if (a.getSize() != b.getSize())
        return 256;
    int largest = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
        {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            // Alpha is not compared.
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}
