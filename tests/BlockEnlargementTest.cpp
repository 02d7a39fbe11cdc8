// The picture enlarged on the CPU against its plain twin.
#include "PlainEnlargement.h"
#include "app/BlockEnlargement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{

/// A picture of random pixels: the most contrast between neighbours, where
/// a mix's rounding shows most.
sf::Image randomPicture(sf::Vector2u size, unsigned seed)
{
    // The same seed gives the same picture again within one build, so a failing case can be rerun
    // as it was.
    std::mt19937 random(seed);
    // The distribution runs over int because the standard leaves it undefined for 8-bit types; the
    // casts in setPixel lose nothing, as 0 to 255 fits a byte.
    std::uniform_int_distribution<int> level(0, 255);
    sf::Image picture;
    picture.create(size.x, size.y);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            picture.setPixel(x, y,
                             sf::Color(static_cast<sf::Uint8>(level(random)), static_cast<sf::Uint8>(level(random)),
                                       static_cast<sf::Uint8>(level(random)), static_cast<sf::Uint8>(level(random))));
    return picture;
}

TEST(BlockEnlargement, EqualsItsPlainTwin)
{
    const struct
    {
        const char* name;
        sf::Vector2u source, target;
        // The largest difference allowed in any byte. Whole factors and the same size must match
        // exactly; the other ratios may be off by 1.
        int tolerance; ///< levels per channel
    } cases[] = {
        {"full screen on 1920 x 1080: 2.7 times", {640, 400}, {1728, 1080}, 1},
        {"double: each pixel doubled", {640, 400}, {1280, 800}, 0},
        {"three times", {64, 40}, {192, 120}, 0},
        {"a window stretched by hand: 1.56 and 1.75 times", {640, 400}, {1000, 700}, 1},
        {"blocks of 3 and 2 across and down, one pixel short of whole", {64, 40}, {191, 119}, 1},
        {"the same size", {64, 40}, {64, 40}, 0},
        {"smaller", {64, 40}, {50, 30}, 1},
    };
    // One object serves all the cases, so whatever it keeps from one size must not leak into the
    // next.
    BlockEnlargement enlargement;
    unsigned seed = 1;
    for (const auto& c : cases)
        for (const bool turnOver : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (turnOver ? ", turned over" : ""));
            const sf::Image picture = randomPicture(c.source, seed++);
            // Rows a little apart, as in a window wider than the picture's area:
            // what lies between them stays as it was.
            constexpr std::uint8_t Untouched = 0x55;
            // Three spare pixels end each row: at 1728 wide a row takes 6924 bytes, of which 6912
            // are picture.
            const std::size_t rowBytes = (c.target.x + 3u) * 4u;
            std::vector<std::uint8_t> out(rowBytes * c.target.y, Untouched);
            enlargement.enlarge(picture.getPixelsPtr(), c.source, out.data(), c.target, rowBytes, turnOver);
            const sf::Image expected = PlainEnlargement::enlarge(picture, c.target);
            int largest = 0;
            bool gapsKept = true;
            for (unsigned y = 0; y < c.target.y; ++y)
            {
                // Turned over, the rows come bottom first: of 1080, picture row 0 lies in row 1079
                // of the buffer. Within a row the order stays left to right.
                const unsigned row = turnOver ? c.target.y - 1 - y : y;
                const std::uint8_t* shown = out.data() + row * rowBytes;
                const std::uint8_t* wanted = expected.getPixelsPtr() + static_cast<std::size_t>(y) * c.target.x * 4;
                for (std::size_t k = 0; k < static_cast<std::size_t>(c.target.x) * 4; ++k)
                    largest = std::max(largest, std::abs(shown[k] - wanted[k]));
                for (std::size_t k = static_cast<std::size_t>(c.target.x) * 4; k < rowBytes; ++k)
                    gapsKept = gapsKept && shown[k] == Untouched;
            }
            EXPECT_TRUE(gapsKept);
            EXPECT_LE(largest, c.tolerance);
        }
}

TEST(BlockEnlargement, BandsMakeTheWholePicture)
{
    // Bands of uneven heights, the last one short, each enlarged on its own
    // as the window is filled: their rows are the whole picture's, byte for byte.
    const sf::Vector2u source(64, 40), target(173, 108);
    const sf::Image picture = randomPicture(source, 99);
    const std::size_t rowBytes = (target.x + 3u) * 4u;
    for (const bool turnOver : {false, true})
        for (const unsigned bandRows : {1u, 7u, 50u, 108u})
        {
            SCOPED_TRACE(std::to_string(bandRows) + (turnOver ? " rows a band, turned over" : " rows a band"));
            // Separate objects, so the banded run cannot lean on anything the whole run prepared.
            BlockEnlargement whole, banded;
            // Both buffers and the band start at 0, spare pixels too, so comparing the full
            // vectors also shows a write between the rows.
            std::vector<std::uint8_t> expected(rowBytes * target.y, 0), shown(rowBytes * target.y, 0);
            whole.enlarge(picture.getPixelsPtr(), source, expected.data(), target, rowBytes, turnOver);
            std::vector<std::uint8_t> band(rowBytes * bandRows);
            for (unsigned top = 0; top < target.y; top += bandRows)
            {
                // 108 rows in bands of 50 go as 50, 50 and 8; in bands of 7 as fifteen full ones
                // and 3.
                const unsigned rows = std::min(bandRows, target.y - top);
                banded.enlargeBand(picture.getPixelsPtr(), source, target, top, top + rows, band.data(), rowBytes,
                                   turnOver);
                // Only the rows just made are copied, since after a short band the buffer still
                // ends in rows of the band before. `top` counts buffer rows in both orders, so a
                // turned-over first band holds the picture's bottom rows.
                std::copy_n(band.begin(), rows * rowBytes, shown.begin() + static_cast<std::ptrdiff_t>(top * rowBytes));
            }
            EXPECT_TRUE(shown == expected);
        }
}

} // namespace
