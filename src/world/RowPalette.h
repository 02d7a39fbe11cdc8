// The terrain program's colour of each flat row quad, worked out once a quad.
#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cstdint>
#include <vector>

/// The terrain program colours a pixel from its quad's vertex colour alone
/// (and the frame's noise drift), so a quad whose four corners carry one
/// colour comes out as one colour. A rasteriser on the CPU runs the program
/// for every pixel of every quad; here it runs once for each such colour, on
/// one pixel of a palette picture (the colours go in as a picture, so that
/// one quad shades them all), read back, and the quads are drawn in their
/// colour as plain vertex colour, with no texture and no program.
class RowPalette
{
public:
    /// Side of the square palette picture: at most Side * Side colours a frame.
    static const int Side = 256;
    /// Frames after which the colour table's stamps come round and it is emptied.
    static const std::uint32_t StampRound = 1u << 15;

    /// Forgets the last frame's colours.
    void begin();
    /// Appends the `count` vertices of row quads at `quads` to `drawn`, each
    /// naming its colour's palette pixel in its texture coordinates; false, with nothing appended,
    /// when some quad is not one colour or the palette is full.
    bool add(const sf::Vertex* quads, int count, std::vector<sf::Vertex>& drawn);
    /// Runs `program` (reading `noise`, with the frame's uniforms of `terrain`)
    /// on the palette pixel of every colour added since begin and gives each
    /// vertex of `drawn` (as add made them) its palette pixel's colour; false
    /// without a program or when the pictures cannot be made.
    bool shade(const sf::Glsl::Vec2& noisePos, const sf::Glsl::Vec2& noisePos2, const sf::Texture& noise,
               std::vector<sf::Vertex>& drawn);

    /// Joins, in place, the shaded quads of an unblended row that lie side by side
    /// in one colour with the same top and bottom into one wider quad, and gives
    /// the number of vertices left; the row draws the same pixels.
    static int join(sf::Vertex* quads, int count);

    /// The colour a quad of vertex colour `colour` is shaded with: a wall's
    /// (blue 0) is black whatever its place, as the program multiplies by the blue.
    static std::uint32_t keyOf(sf::Color colour);

    sf::Shader* program = nullptr;                 ///< the terrain program reading "colours" (not owned); none: no palette
    sf::RenderTexture palette;                     ///< one pixel a colour, row by row
    sf::Texture colours;                           ///< the vertex colours to shade, one a pixel as in the palette
    std::vector<sf::Color> points;                 ///< the vertex colours added, in palette order
    std::vector<sf::Color> shades;                 ///< the palette's rows in use as shaded, bottom row first

private:
    /// One place of the table from colour key to palette pixel, in eight bytes:
    /// the table is touched all over every frame and stays resident.
    struct Slot
    {
        std::uint32_t key = 0;
        std::uint32_t stampAndPixel = 0; ///< the frame that wrote it (another frame's is empty), then the pixel
    };

    /// The palette pixel of `key`, given the next free pixel when it is new this frame.
    int pixelFor(std::uint32_t key, int next);
    /// Empties the table (in constant time, by a new stamp).
    void forget();

    std::vector<Slot> m_slots; ///< open addressing, at most half full: a frame has ten thousand colours and more
    std::uint32_t m_stamp = 0;
    bool m_made = false;
    bool m_failed = false;
};
