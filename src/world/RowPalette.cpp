#include "world/RowPalette.h"

#include <SFML/OpenGL.hpp>

namespace
{

// The palette's pixels are read straight into colours.
static_assert(sizeof(sf::Color) == 4, "a colour is its four bytes");

/// Whether the four corners carry the same colour: the program then gives
/// every pixel of the quad the same colour.
bool oneColour(const sf::Vertex* quad)
{
    return quad[1].color == quad[0].color && quad[2].color == quad[0].color && quad[3].color == quad[0].color;
}

/// The middle of palette pixel `k`.
sf::Vector2f pixelOf(int k)
{
    return sf::Vector2f(static_cast<float>(k % RowPalette::Side) + 0.5f, static_cast<float>(k / RowPalette::Side) + 0.5f);
}

} // namespace

void RowPalette::begin()
{
    points.clear();
    index.clear();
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
        const auto found = index.emplace(keyOf(colour), static_cast<int>(points.size()));
        if (found.second)
        {
            if (points.size() >= static_cast<std::size_t>(Side * Side))
            {
                // Full: this row is drawn with the program after all.
                for (std::size_t k = undo; k < points.size(); ++k)
                    index.erase(keyOf(points[k].color));
                index.erase(found.first);
                points.resize(undo);
                drawn.resize(start);
                return false;
            }
            points.emplace_back(pixelOf(found.first->second), colour);
        }
        const sf::Vector2f texel = pixelOf(found.first->second);
        for (int c = 0; c < 4; ++c)
            drawn.emplace_back(quads[v + c].position, sf::Color::White, texel);
    }
    return true;
}

bool RowPalette::shade(sf::Shader& terrain, const sf::Texture& noise, std::vector<sf::Vertex>& drawn)
{
    if (!m_made && !m_failed)
    {
        m_made = palette.create(Side, Side);
        m_failed = !m_made;
    }
    if (!m_made)
        return false;
    sf::RenderStates states(sf::BlendNone);
    states.shader = &terrain;
    states.texture = &noise;
    palette.draw(points.data(), points.size(), sf::Points, states);
    // The colours come back to the quads' corners: a quad of one vertex
    // colour and no texture costs the rasteriser least of all.
    const int rows = (static_cast<int>(points.size()) + Side - 1) / Side;
    shades.resize(static_cast<std::size_t>(rows * Side));
    if (rows == 0)
        return true;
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
