// The picture of a software rasteriser: drawn at 640 x 400, then enlarged.
#pragma once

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
    /// Finishes the picture and draws it over `target`'s viewport: at its own
    /// size by resolving its samples straight there (the copy through a texture
    /// costs a software rasteriser a pass over every pixel); by a whole
    /// scale each pixel becomes a block of the same colour; by another, the
    /// blocks are as wide as the whole part of the scale with a mixed edge
    /// (`enlarge`, the game's program for it).
    void present(sf::RenderTarget& target, sf::Shader& enlarge);

    /// Hands what has been drawn of the picture to the rasteriser without
    /// waiting for it, so that it fills the picture while the CPU goes on.
    void startFilling();

    /// The whole part of `scale`, at least 1: the blocks' width in window pixels.
    static sf::Vector2f prescale(sf::Vector2f scale);
    /// Resolves the picture's samples straight into `target`'s framebuffer at
    /// `area`, which is the picture's size; false where OpenGL cannot blit.
    bool resolveInto(sf::RenderTarget& target, const sf::IntRect& area);

    sf::RenderTexture picture; ///< the 640 x 400 picture as drawn
};
