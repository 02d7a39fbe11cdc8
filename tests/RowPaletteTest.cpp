#include "world/RowPalette.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace
{

struct Box
{
    float left, top, right, bottom;
    sf::Color colour;
};

std::vector<sf::Vertex> quadsOf(const std::vector<Box>& boxes)
{
    std::vector<sf::Vertex> quads;
    for (const Box& b : boxes)
    {
        quads.emplace_back(sf::Vector2f(b.left, b.top), b.colour);
        quads.emplace_back(sf::Vector2f(b.right, b.top), b.colour);
        quads.emplace_back(sf::Vector2f(b.right, b.bottom), b.colour);
        quads.emplace_back(sf::Vector2f(b.left, b.bottom), b.colour);
    }
    return quads;
}

sf::Image drawn(sf::RenderTexture& target, const sf::Vertex* quads, int count)
{
    target.clear(sf::Color::Magenta);
    target.draw(quads, static_cast<std::size_t>(count), sf::Quads, sf::RenderStates(sf::BlendNone));
    target.display();
    return target.getTexture().copyToImage();
}

/// The palette pixel, counted row by row, that quad `quad` of `drawn` names.
int paletteIndex(const std::vector<sf::Vertex>& drawn, int quad)
{
    const sf::Vector2f t = drawn[static_cast<std::size_t>(4 * quad)].texCoords;
    return static_cast<int>(t.y) * RowPalette::Side + static_cast<int>(t.x);
}

} // namespace

TEST(RowPalette, JoinsNeighboursOfOneColourOnlyWhereThePixelsStayTheSame)
{
    const sf::Color red = sf::Color::Red, blue = sf::Color::Blue;
    const struct
    {
        const char* name;
        std::vector<Box> boxes;
        int quadsLeft;
    } cases[] = {
        {"touching", {{2.f, 3.f, 10.25f, 20.5f, red}, {10.25f, 3.f, 17.7f, 20.5f, red}}, 1},
        {"overlapping, fractional edges", {{2.3f, 3.1f, 10.6f, 20.5f, red}, {8.2f, 3.1f, 17.7f, 20.5f, red}}, 1},
        {"the same quad twice", {{4.f, 4.f, 9.f, 9.f, red}, {4.f, 4.f, 9.f, 9.f, red}}, 1},
        {"one in the other", {{1.f, 2.f, 20.f, 9.f, red}, {4.f, 2.f, 9.f, 9.f, red}}, 1},
        {"a gap between", {{2.f, 3.f, 10.f, 20.f, red}, {10.5f, 3.f, 17.f, 20.f, red}}, 2},
        {"other colours", {{2.f, 3.f, 10.f, 20.f, red}, {10.f, 3.f, 17.f, 20.f, blue}}, 2},
        {"other tops", {{2.f, 3.f, 10.f, 20.f, red}, {10.f, 3.5f, 17.f, 20.f, red}}, 2},
        // A quad drawn in between over part of the second: joining would bury it.
        {"covered in between",
         {{2.f, 3.f, 10.f, 20.f, red}, {12.f, 5.f, 14.f, 8.f, blue}, {10.f, 3.f, 17.f, 20.f, red}},
         3},
        // In between, beside the second only: the second joins the first.
        {"beside in between",
         {{2.f, 3.f, 10.f, 20.f, red}, {17.f, 5.f, 19.f, 8.f, blue}, {10.f, 3.f, 17.f, 20.f, red}},
         2},
        // The first joins a third, and the grown quad still takes a fourth.
        {"a run",
         {{2.f, 3.f, 6.f, 20.f, red}, {30.f, 1.f, 31.f, 2.f, blue}, {6.f, 3.f, 9.f, 20.f, red},
          {8.f, 3.f, 13.5f, 20.f, red}},
         2},
    };
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(40, 24, sf::ContextSettings(0, 0, 4)));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<sf::Vertex> quads = quadsOf(c.boxes);
        const int count = static_cast<int>(quads.size());
        const sf::Image before = drawn(target, quads.data(), count);
        const int left = RowPalette::join(quads.data(), count);
        EXPECT_EQ(left, 4 * c.quadsLeft);
        const sf::Image after = drawn(target, quads.data(), left);
        int differing = 0;
        for (unsigned y = 0; y < before.getSize().y; ++y)
            for (unsigned x = 0; x < before.getSize().x; ++x)
                differing += before.getPixel(x, y) != after.getPixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST(RowPalette, NamesOnePixelForEachColourAndRefusesTheRowThatOverfillsIt)
{
    // A frame's rows bring ten thousand colours and more; each is shaded once,
    // on the palette pixel named in its quads' texture coordinates.
    const auto row = [](int first, int count) {
        std::vector<Box> boxes;
        for (int k = first; k < first + count; ++k)
            boxes.push_back({1.f, 1.f, 2.f, 2.f, sf::Color(k & 0xFF, (k >> 8) & 0xFF, 1 + (k >> 16), 255)});
        return quadsOf(boxes);
    };
    RowPalette palette;
    for (int frame = 0; frame < 2; ++frame) // the second frame starts afresh
    {
        SCOPED_TRACE(frame);
        palette.begin();
        std::vector<sf::Vertex> drawn;
        const std::vector<sf::Vertex> first = row(0, 10);
        ASSERT_TRUE(palette.add(first.data(), 40, drawn));
        for (int q = 0; q < 10; ++q)
            EXPECT_EQ(paletteIndex(drawn, q), q);

        // One more colour than the palette has room for: nothing is kept of the row.
        const std::vector<sf::Vertex> overfull = row(10, RowPalette::Side * RowPalette::Side - 9);
        EXPECT_FALSE(palette.add(overfull.data(), static_cast<int>(overfull.size()), drawn));
        EXPECT_EQ(drawn.size(), 40u);
        EXPECT_EQ(palette.points.size(), 10u);

        // Colours seen keep their pixels, new ones (the refused row's too) take
        // the next, and walls (blue 0) share one pixel whatever their red and green.
        std::vector<sf::Vertex> next = quadsOf({{1.f, 1.f, 2.f, 2.f, sf::Color(3, 0, 1)},
                                                {1.f, 1.f, 2.f, 2.f, sf::Color(200, 100, 50)},
                                                {1.f, 1.f, 2.f, 2.f, sf::Color(10, 0, 1)},
                                                {1.f, 1.f, 2.f, 2.f, sf::Color(10, 20, 0)},
                                                {1.f, 1.f, 2.f, 2.f, sf::Color(30, 40, 0)},
                                                {1.f, 1.f, 2.f, 2.f, sf::Color(200, 100, 50)}});
        ASSERT_TRUE(palette.add(next.data(), static_cast<int>(next.size()), drawn));
        const int expected[] = {3, 10, 11, 12, 12, 10};
        for (int q = 0; q < 6; ++q)
            EXPECT_EQ(paletteIndex(drawn, 10 + q), expected[q]) << q;
        EXPECT_EQ(palette.points.size(), 13u);

        // A quad of two colours has no single shade: the row is the program's.
        next[1].color = sf::Color::Red;
        EXPECT_FALSE(palette.add(next.data(), static_cast<int>(next.size()), drawn));
        EXPECT_EQ(drawn.size(), 64u);
    }
}

TEST(RowPalette, NamesThePixelsItsPlainTwinNames)
{
    // The plain form: a colour's pixel is the order in which its key was first
    // seen this frame. Rows of random colours, walls among them and many
    // repeats, over three frames; the third comes when the stamps, which take
    // StampRound - 1 values, have come round to the second's, so nothing of
    // that frame may count as this one's.
    std::mt19937 random(28);
    std::uniform_int_distribution<int> level(0, 255), blue(0, 3), count(1, 300);
    RowPalette palette;
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        if (frame == 2)
            for (std::uint32_t skipped = 2; skipped < RowPalette::StampRound; ++skipped)
                palette.begin();
        palette.begin();
        std::map<std::uint32_t, int> plain;
        std::vector<sf::Vertex> drawn;
        for (int r = 0; r < 200; ++r)
        {
            std::vector<Box> boxes;
            for (int q = count(random); q > 0; --q)
                boxes.push_back({1.f, 1.f, 2.f, 2.f,
                                 sf::Color(level(random) & 0x3F, level(random), blue(random))});
            const std::vector<sf::Vertex> row = quadsOf(boxes);
            const std::size_t first = drawn.size();
            ASSERT_TRUE(palette.add(row.data(), static_cast<int>(row.size()), drawn));
            for (std::size_t q = 0; q < boxes.size(); ++q)
            {
                const int next = static_cast<int>(plain.size());
                const int expected = plain.emplace(RowPalette::keyOf(boxes[q].colour), next).first->second;
                ASSERT_EQ(paletteIndex(drawn, static_cast<int>(first / 4 + q)), expected) << r << " " << q;
            }
        }
        EXPECT_EQ(palette.points.size(), plain.size());
    }
}
