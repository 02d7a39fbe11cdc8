// The picture of a software rasteriser: drawn at 640 x 400, then enlarged.
#pragma once

#include "app/BlockEnlargement.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/System/Vector2.hpp>

/// A rasteriser on the CPU pays for every pixel it fills, many times over in
/// the row quads' overdraw, so at any window size the picture is drawn once
/// at 640 x 400 with its samples into an offscreen target and then enlarged
/// into the window's picture area in one pass.
class PictureEnlarger
{
public:
    /// Makes the 640 x 400 target with `samples` samples, or as many as
    /// OpenGL allows where that is fewer; false when it cannot be made.
    bool create(unsigned samples);
    /// The target for a new picture, which the world's sky and rows cover whole.
    sf::RenderTarget& begin();
    /// Finishes the picture and draws it over `target`'s viewport, black
    /// beside it where the window is not the picture's shape: at its own
    /// size by resolving its samples straight there (the copy through a texture
    /// costs a software rasteriser a pass over every pixel); by a whole
    /// scale each pixel becomes a block of the same colour; by another, the
    /// blocks are as wide as the whole part of the scale with a mixed edge
    /// (`enlarge`, the game's program for it). Enlarged, the picture is
    /// worked out on the CPU and copied into place where OpenGL can blit, and
    /// drawn through the program elsewhere.
    void present(sf::RenderTarget& target, sf::Shader& enlarge);
    /// The same through the program alone: the way a GPU would enlarge it.
    void presentThroughProgram(sf::RenderTarget& target, sf::Shader& enlarge);

    /// Hands what has been drawn of the picture to the rasteriser without
    /// waiting for it, so that it fills the picture while the CPU goes on.
    void startFilling();
    /// True once the picture last handed over is filled, asked without
    /// waiting. False where OpenGL has no fences: it is then never known
    /// without waiting for it whole, as present does.
    bool filled();

    /// The whole part of `scale`, at least 1: the blocks' width in window pixels.
    static sf::Vector2f prescale(sf::Vector2f scale);
    /// Resolves the picture's samples straight into `target`'s framebuffer at
    /// `area`, which is the picture's size; false where OpenGL cannot blit.
    bool resolveInto(sf::RenderTarget& target, const sf::IntRect& area);

    sf::RenderTexture picture; ///< the 640 x 400 picture as drawn

    PictureEnlarger() = default;
    ~PictureEnlarger();
    PictureEnlarger(const PictureEnlarger&) = delete;
    PictureEnlarger& operator=(const PictureEnlarger&) = delete;

private:
    /// Enlarges the finished picture on the CPU and blits it into `area` of
    /// `target`; false where OpenGL cannot read, write or blit it.
    bool enlargeOnCpu(sf::RenderTarget& target, const sf::IntRect& area);
    /// Copies the lowest `size` of `from`'s framebuffer (in OpenGL's count of
    /// rows: its first in memory) into `area` of `target`'s, which is that
    /// size or, multisampled, resolved into it, turned over where
    /// `upsideDown` says `from` holds its top row first; false where OpenGL
    /// cannot blit. A window's rows lie top first in memory: from a picture
    /// turned over, the blit is a plain copy of memory.
    static bool blitInto(sf::RenderTarget& from, sf::Vector2u size, sf::RenderTarget& target, const sf::IntRect& area,
                         bool upsideDown);

    /// Makes the band of `size` the picture is enlarged into, black, for the
    /// picture's `area` of the window (its bars stay black from here on);
    /// false where OpenGL cannot make it.
    bool makeBand(sf::Vector2u size, const sf::IntRect& area);
    static void fillBlack(std::uint8_t* pixels, std::size_t bytes);

    /// The window is filled in this many bands of rows, each enlarged on the
    /// CPU and blitted before the next: a band of a full-screen picture and
    /// its texture take a megabyte where the whole would take sixteen.
    static constexpr unsigned Bands = 8;

    BlockEnlargement m_cpu;
    std::vector<std::uint8_t> m_small;   ///< the picture as read back
    std::vector<std::uint8_t> m_large;   ///< one band of the window's rows: the picture enlarged, black around it
    sf::RenderTexture m_band;            ///< the band where it is blitted from
    sf::IntRect m_area;                  ///< where the picture lies in the window the band was made for
    bool m_bandMade = false;
    void* m_filled = nullptr;            ///< OpenGL's fence after the picture last handed over, or null
};
