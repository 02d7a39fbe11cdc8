#include "world/RowPalette.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>

namespace
{

// The palette's pixels are read straight into colours.
static_assert(sizeof(sf::Color) == 4, "a colour is its four bytes");

/// Whether two colours are the same; the library's comparison is not inlined,
/// and the palette compares every corner of every row quad.
bool same(sf::Color a, sf::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// Whether the four corners carry the same colour: the program then gives
/// every pixel of the quad the same colour.
bool oneColour(const sf::Vertex* quad)
{
    return same(quad[1].color, quad[0].color) && same(quad[2].color, quad[0].color) && same(quad[3].color, quad[0].color);
}

/// The middle of palette pixel `k`.
sf::Vector2f pixelOf(int k)
{
    return sf::Vector2f(static_cast<float>(k % RowPalette::Side) + 0.5f, static_cast<float>(k / RowPalette::Side) + 0.5f);
}

/// How many of the latest quads a quad looks back over for one to join.
constexpr int JoinLookBack = 8;

/// An upright rectangle, corners from the top left clockwise, of one colour.
bool flatRectangle(const sf::Vertex* q)
{
    return oneColour(q) && q[0].position.x < q[1].position.x && q[0].position.y < q[3].position.y &&
           q[1].position.y == q[0].position.y && q[2].position.x == q[1].position.x &&
           q[3].position.x == q[0].position.x && q[2].position.y == q[3].position.y;
}

/// Whether the bounds of the two quads share inner points: quads that only
/// touch share no sample, since a sample on a common edge goes to one of them.
bool overlapping(const sf::Vertex* a, const sf::Vertex* b)
{
    const auto low = [](const sf::Vertex* q, float sf::Vector2f::*axis) {
        return std::min(std::min(q[0].position.*axis, q[1].position.*axis), std::min(q[2].position.*axis, q[3].position.*axis));
    };
    const auto high = [](const sf::Vertex* q, float sf::Vector2f::*axis) {
        return std::max(std::max(q[0].position.*axis, q[1].position.*axis), std::max(q[2].position.*axis, q[3].position.*axis));
    };
    return low(a, &sf::Vector2f::x) < high(b, &sf::Vector2f::x) && low(b, &sf::Vector2f::x) < high(a, &sf::Vector2f::x) &&
           low(a, &sf::Vector2f::y) < high(b, &sf::Vector2f::y) && low(b, &sf::Vector2f::y) < high(a, &sf::Vector2f::y);
}

/// Places in the colour table: twice the palette's pixels, a power of two.
constexpr int TableBits = 17;
static_assert((1 << TableBits) >= 2 * RowPalette::Side * RowPalette::Side, "the table stays at most half full");

/// A slot's low bits hold its pixel: up to Side * Side, the one past the
/// last that add names before it finds the palette full. The frame's stamp
/// takes the rest.
constexpr int PixelBits = 17;
static_assert((1 << PixelBits) > RowPalette::Side * RowPalette::Side, "a slot holds every pixel");
static_assert(RowPalette::StampRound == 1u << (32 - PixelBits), "the stamps fill the rest of a slot");
constexpr std::uint32_t PixelMask = (1u << PixelBits) - 1;

} // namespace

void RowPalette::forget()
{
    if (m_slots.empty())
        m_slots.resize(static_cast<std::size_t>(1) << TableBits);
    if (++m_stamp == StampRound)
    {
        // The stamps come round again (some nine minutes of play): the table is emptied.
        for (Slot& slot : m_slots)
            slot.stampAndPixel = 0;
        m_stamp = 1;
    }
}

int RowPalette::pixelFor(std::uint32_t key, int next)
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t k = (key * 0x9E3779B1u) >> (32 - TableBits);; k = (k + 1) & mask)
    {
        Slot& slot = m_slots[k];
        if (slot.stampAndPixel >> PixelBits != m_stamp)
        {
            slot = Slot{key, m_stamp << PixelBits | static_cast<std::uint32_t>(next)};
            return next;
        }
        if (slot.key == key)
            return static_cast<int>(slot.stampAndPixel & PixelMask);
    }
}

void RowPalette::begin()
{
    points.clear();
    forget();
}

std::uint32_t RowPalette::keyOf(sf::Color colour)
{
    if (colour.b == 0)
        colour.r = colour.g = 0;
    return colour.toInteger();
}

bool RowPalette::add(const sf::Vertex* quads, int count, std::vector<sf::Vertex>& drawn)
{
    for (int v = 0; v < count; v += 4)
        if (!oneColour(quads + v))
            return false;
    const std::size_t undo = points.size();
    const std::size_t start = drawn.size();
    for (int v = 0; v < count; v += 4)
    {
        const sf::Color colour = quads[v].color;
        const int next = static_cast<int>(points.size());
        const int pixel = pixelFor(keyOf(colour), next);
        if (pixel == next)
        {
            if (points.size() >= static_cast<std::size_t>(Side * Side))
            {
                // Full: this row is drawn with the program after all, and the
                // table holds the colours of the rows before it again.
                points.resize(undo);
                drawn.resize(start);
                forget();
                for (std::size_t k = 0; k < points.size(); ++k)
                    (void)pixelFor(keyOf(points[k]), static_cast<int>(k));
                return false;
            }
            points.push_back(colour);
        }
        const sf::Vector2f texel = pixelOf(pixel);
        for (int c = 0; c < 4; ++c)
            drawn.emplace_back(quads[v + c].position, sf::Color::White, texel);
    }
    return true;
}

bool RowPalette::shade(const sf::Glsl::Vec2& noisePos, const sf::Glsl::Vec2& noisePos2, const sf::Texture& noise,
                       std::vector<sf::Vertex>& drawn)
{
    if (!program || program->getNativeHandle() == 0)
        return false;
    if (!m_made && !m_failed)
    {
        m_made = palette.create(Side, Side) && colours.create(Side, Side);
        m_failed = !m_made;
    }
    if (!m_made)
        return false;
    const int rows = (static_cast<int>(points.size()) + Side - 1) / Side;
    if (rows == 0)
        return true;
    const std::size_t count = points.size();
    points.resize(static_cast<std::size_t>(rows * Side), sf::Color::Transparent); // the last row's rest: unused
    colours.update(reinterpret_cast<const sf::Uint8*>(points.data()), Side, static_cast<unsigned>(rows), 0, 0);
    points.resize(count);

    // One quad over the palette's rows in use. Its texture coordinates are
    // given in the noise picture's pixels, which the library scales to the
    // noise's size, so that they come out as the palette's own.
    const float side = static_cast<float>(Side), high = static_cast<float>(rows);
    const sf::Vector2f scale(static_cast<float>(noise.getSize().x) / side, static_cast<float>(noise.getSize().y) / side);
    const sf::Vertex quad[4] = {
        sf::Vertex(sf::Vector2f(0.f, 0.f), sf::Color::White, sf::Vector2f(0.f, 0.f)),
        sf::Vertex(sf::Vector2f(side, 0.f), sf::Color::White, sf::Vector2f(side * scale.x, 0.f)),
        sf::Vertex(sf::Vector2f(side, high), sf::Color::White, sf::Vector2f(side * scale.x, high * scale.y)),
        sf::Vertex(sf::Vector2f(0.f, high), sf::Color::White, sf::Vector2f(0.f, high * scale.y)),
    };
    program->setUniform("noisePos", noisePos);
    program->setUniform("noisePos2", noisePos2);
    program->setUniform("colours", colours);
    sf::RenderStates states(sf::BlendNone);
    states.shader = program;
    states.texture = &noise;
    palette.draw(quad, 4, sf::Quads, states);

    // The colours come back to the quads' corners: a quad of one vertex
    // colour and no texture costs the rasteriser least of all.
    shades.resize(static_cast<std::size_t>(rows * Side));
    if (!palette.setActive(true))
        return false;
    // OpenGL counts the rows from the bottom: palette row j is its row Side - 1 - j.
    glReadPixels(0, Side - rows, Side, rows, GL_RGBA, GL_UNSIGNED_BYTE, shades.data());
    for (sf::Vertex& corner : drawn)
    {
        const int column = static_cast<int>(corner.texCoords.x), row = static_cast<int>(corner.texCoords.y);
        corner.color = shades[static_cast<std::size_t>((rows - 1 - row) * Side + column)];
    }
    return true;
}

int RowPalette::join(sf::Vertex* quads, int count)
{
    // The rasteriser pays for every quad as well as for its pixels, and neighbouring
    // ground often shades to one colour. In an unblended row a pixel shows the last
    // quad over it, so a quad may be drawn earlier, as part of an earlier quad of its
    // colour, top and bottom, when no quad drawn between the two covers any of it:
    // the wider rectangle then covers exactly the samples the two covered.
    int kept = 0;
    for (int v = 0; v < count; v += 4)
    {
        const sf::Vertex* quad = quads + v;
        bool joined = false;
        if (flatRectangle(quad))
        {
            for (int back = kept - 4, seen = 0; back >= 0 && seen < JoinLookBack; back -= 4, ++seen)
            {
                sf::Vertex* earlier = quads + back;
                if (flatRectangle(earlier) && same(earlier[0].color, quad[0].color) &&
                    earlier[0].position.y == quad[0].position.y && earlier[3].position.y == quad[3].position.y &&
                    quad[0].position.x <= earlier[1].position.x && earlier[0].position.x <= quad[1].position.x)
                {
                    const float left = std::min(earlier[0].position.x, quad[0].position.x);
                    const float right = std::max(earlier[1].position.x, quad[1].position.x);
                    earlier[0].position.x = earlier[3].position.x = left;
                    earlier[1].position.x = earlier[2].position.x = right;
                    joined = true;
                    break;
                }
                if (overlapping(earlier, quad))
                    break;
            }
        }
        if (!joined)
        {
            if (kept != v)
                std::copy(quad, quad + 4, quads + kept);
            kept += 4;
        }
    }
    return kept;
}
